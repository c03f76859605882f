/*
 * Decides whether this diary may work on a project file, by reading and writing the owner file at
 * the working set's owned path. Opening goes through a short retry loop that may replace a
 * leftover or ask the user, while a save confirms or renews the ownership without a question. The
 * remaining functions find out who holds a file, from the owner file or from the lock on the
 * working copy, and put that into the boxes. An owner's standing (free, working, silent or ended)
 * steers nearly every branch.
 */
#include "diary/document/projectfileownership.h"

#include "diary/document/projectbackups.h"
#include "diary/document/workingcopy.h"
#include "platform/files/filelocks.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFileInfo>

using platform::files::OwnerFile;
using platform::ui::MessageBox;

namespace {

// Gives way to another diary that made or replaced the owner file at the same moment: so often it is read again.
const int TakeAttempts = 3;

// Hours and days start at two of the unit, and fractions are dropped: 7199 seconds give 119
// minutes, 7200 give 2 hours, 47 and a half hours give 47 hours, and 48 hours give 2 days.
QString ageText(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    if (minutes < 120)
        return ProjectFileOwnership::tr("%1 Minuten").arg(minutes);
    if (minutes < 48 * 60)
        return ProjectFileOwnership::tr("%1 Stunden").arg(minutes / 60);
    return ProjectFileOwnership::tr("%1 Tagen").arg(minutes / (24 * 60));
}

} // namespace

ProjectFileOwnership::Outcome ProjectFileOwnership::take(QWidget *parent, const WorkingCopy &workingSet,
                                                         std::unique_ptr<OwnerFile> *owner, QString *reason,
                                                         const OwnerFile::FileWork &run)
{
    const QString &path = workingSet.ownedPath();
    const QString &named = workingSet.projectFile();
    std::optional<OwnerFile::Owner> other;
    bool replacing = false;
    // The first pass never replaces an owner file. An ended owner, or a silent one the user gave
    // up, sets replacing for the next pass; if the owner file has vanished by then, the standing
    // is free and the pass after that takes it plainly again.
    for (int attempt = 0; attempt < TakeAttempts; ++attempt) {
        *owner = OwnerFile::take(path, &other, reason, replacing, run);
        if (*owner) {
            // A diary that ended before its save was done may have left the newest backup unplaced.
            if (replacing)
                ProjectBackups::placeUnplaced(path, ProjectBackups::keptCount());
            return Taken;
        }
        const OwnerFile::Standing standing = OwnerFile::standingOf(other);
        // Free without replacing means that nobody stands in the way and the owner file still
        // could not be made, so another attempt is pointless. After a replacing pass, free only
        // means that the old owner has gone meanwhile.
        if (standing == OwnerFile::Standing::Free && !replacing)
            return Unowned;
        if (standing == OwnerFile::Standing::Working) {
            showHeld(parent, named, *other);
            return Refused;
        }
        if (standing == OwnerFile::Standing::Silent && !askTakeOverSilent(parent, named, *other))
            return Refused;
        // A crash's leftover, or a silent owner the user let go; gone meanwhile, the file is free again.
        replacing = standing != OwnerFile::Standing::Free;
    }
    // Every attempt was lost to some other diary. The box names the owner read last; with none
    // read, an empty owner shows each part as unknown.
    showHeld(parent, named, other.value_or(OwnerFile::Owner()));
    return Refused;
}

ProjectFileOwnership::Outcome ProjectFileOwnership::hold(QWidget *parent, const WorkingCopy &workingSet,
                                                         std::unique_ptr<OwnerFile> *owner)
{
    const QString &path = workingSet.ownedPath();
    // No owner file is held yet, so this save tries to take one. Only an ended owner is replaced
    // here; a silent one is not asked about, as take() would, but refused with the box.
    if (!*owner) {
        std::optional<OwnerFile::Owner> other;
        *owner = OwnerFile::take(path, &other);
        if (!*owner && OwnerFile::standingOf(other) == OwnerFile::Standing::Ended)
            *owner = OwnerFile::take(path, &other, nullptr, true);
        if (*owner)
            return Taken;
        // With nobody to name, or a leftover that could not be replaced, the answer is Unowned
        // rather than a refusal. Hence the box below always has an owner with a host.
        if (!other || other->host.isEmpty() || OwnerFile::standingOf(other) == OwnerFile::Standing::Ended)
            return Unowned;
        showHeldByBoth(parent, workingSet.projectFile(), OwnerFile::thisProcess(), *other);
        return Refused;
    }
    // An owner returned by stand() is another diary that the owner file names now. The caller's
    // owner object is kept even then, only the save is refused.
    if (const std::optional<OwnerFile::Owner> other = (*owner)->stand()) {
        showHeldByBoth(parent, workingSet.projectFile(), (*owner)->owner(), *other);
        return Refused;
    }
    return Taken;
}

void ProjectFileOwnership::showHeldByBoth(QWidget *parent, const QString &path, const OwnerFile::Owner &own,
                                          const OwnerFile::Owner &other)
{
    MessageBox::warning(parent, tr("Datei-Warnung"),
                        tr("Die Datei %1 ist in diesem Werklog geöffnet: %2,\nund zugleich in einem anderen "
                           "laufenden Werklog: %3.\nDie Datei wird von hier aus nicht gespeichert; das Dokument "
                           "bleibt geöffnet. Speichern Sie es mit 'Speichern unter' unter einem anderen Namen, oder "
                           "schließen Sie die Datei in einem der beiden Werklogs.")
                            .arg(QDir::toNativeSeparators(path), whoAndSince(own), whoAndSince(other)),
                        QMessageBox::Ok);
}

QString ProjectFileOwnership::lockHolder(const WorkingCopy &workingSet)
{
    std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(workingSet.ownedPath());
    const OwnerFile::Owner self = OwnerFile::thisProcess();
    // This diary may have written the owner file a moment before the lock refused it.
    if (!owner || owner->host.isEmpty() || (owner->host == self.host && owner->pid == self.pid)
        || OwnerFile::standingOf(owner) == OwnerFile::Standing::Ended) {
        const qint64 holder = platform::files::FileLocks::holderOf(workingSet.path());
        owner = holder > 0 ? OwnerFile::ofProcess(holder) : OwnerFile::Owner();
    }
    return whoAndSince(*owner);
}

bool ProjectFileOwnership::refuseHeld(QWidget *parent, const QString &path, const QString &ownWorkingCopy)
{
    const WorkingCopy workingSet(path);
    // A silent owner is passed over only while no other process locks the working copy. A lock
    // still held shows a running diary, however long its owner file has been silent.
    if (workingSet.verdict(ownWorkingCopy) != WorkingCopy::Verdict::HeldByRunning
        || (OwnerFile::standingOf(OwnerFile::ownerOf(workingSet.ownedPath())) == OwnerFile::Standing::Silent
            && !platform::files::FileLocks::lockedByOtherProcess(workingSet.path())))
        return false;
    showHeldBy(parent, path, lockHolder(workingSet));
    return true;
}

QString ProjectFileOwnership::runningHolder(const QString &path)
{
    const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(path);
    const OwnerFile::Owner self = OwnerFile::thisProcess();
    // Silent and ended owners give an empty string as well, and so does this very process, so a
    // caller may take any text as another diary at work.
    if (OwnerFile::standingOf(owner) != OwnerFile::Standing::Working || owner->host.isEmpty()
        || (owner->host == self.host && owner->pid == self.pid))
        return QString();
    return whoAndSince(*owner);
}

void ProjectFileOwnership::showHeld(QWidget *parent, const QString &path, const OwnerFile::Owner &owner)
{
    showHeldBy(parent, path, whoAndSince(owner));
}

void ProjectFileOwnership::showHeldBy(QWidget *parent, const QString &path, const QString &who)
{
    MessageBox::warning(parent, tr("Datei-Warnung"),
                        tr("Die Datei %1 ist in einem anderen laufenden Werklog geöffnet: %2.\n"
                           "Schließen Sie die Datei dort, bevor Sie sie hier öffnen oder unter ihrem Namen speichern.")
                            .arg(QDir::toNativeSeparators(path), who),
                        QMessageBox::Ok);
}

bool ProjectFileOwnership::askTakeOverSilent(QWidget *parent, const QString &path, const OwnerFile::Owner &owner)
{
    platform::ui::MessageRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Warning;
    request.title = tr("Datei-Warnung");
    request.text = tr("Die Datei %1 ist in einem anderen Werklog geöffnet: %2. Dieses Werklog hat sich seit %3 "
                      "nicht mehr gemeldet; vielleicht wurde es nicht ordnungsgemäß beendet, vielleicht ist nur die "
                      "Verbindung zu seinem Rechner unterbrochen.\n\n"
                      "Übernehmen: Die Datei wird hier geöffnet oder gespeichert. Arbeitet das andere Werklog noch, "
                      "gehen dort Änderungen verloren.\n"
                      "Abbrechen: Es wird nichts verändert.")
                       .arg(QDir::toNativeSeparators(path), whoAndSince(owner), ageText(OwnerFile::silentFor(owner)));
    // Without standard buttons the answer is an index into customButtons: 0 takes over, 1 cancels.
    // Cancelling is the default, and any result but 0 leaves the file to its owner.
    request.buttons = QMessageBox::NoButton;
    request.customButtons = {{tr("Übernehmen"), QMessageBox::AcceptRole}, {tr("Abbrechen"), QMessageBox::RejectRole}};
    request.defaultCustomButton = 1;
    return MessageBox::ask(request).customButton == 0;
}

QString ProjectFileOwnership::whoAndSince(const OwnerFile::Owner &owner)
{
    const QString unknown = tr("unbekannt");
    const QDateTime since = owner.since.toLocalTime();
    // All five values go into one arg() call, which fills the places in a single pass; chained
    // calls would also replace a %2 that happened to stand in a user name. An invalid time makes
    // both date and hour unknown.
    return tr("%1 auf dem Rechner %2 (Prozess %3) seit dem %4 um %5 Uhr")
        .arg(owner.user.isEmpty() ? unknown : owner.user, owner.host.isEmpty() ? unknown : owner.host,
             owner.pid > 0 ? QString::number(owner.pid) : unknown,
             since.isValid() ? since.toString(QStringLiteral("dd.MM.yyyy")) : unknown,
             since.isValid() ? since.toString(QStringLiteral("HH:mm")) : unknown);
}
