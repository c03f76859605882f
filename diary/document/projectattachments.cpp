/*
 * Keeps the documents attached to a project in a folder beside the project file and numbers them
 * through a counter file in that folder. attach reads the counter, copies the document under the
 * next number and only then writes the counter back. fileFor turns a stored name into a path and
 * refuses names that lead out of the folder. copyInto carries documents over to another project's
 * folder under unchanged names and raises that project's counter to match.
 */
#include "diary/document/projectattachments.h"

#include "platform/files/filecopy.h"
#include "platform/files/filewrite.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

using platform::files::FileCopy;

namespace {

// The program writes up to five digits; others may have written anything.
bool isCounterText(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The number of an attached name "<base>_<number>.<suffix>", 0 for a name of another form.
int numberIn(const QString &name)
{
    // For Plan_A_00012.pdf the last underscore leaves 00012, which gives 12. A name without a dot
    // is kept whole, and digits too large for an int count as no number.
    const QString withoutSuffix = name.left(name.lastIndexOf(QLatin1Char('.')));
    const int separator = withoutSuffix.lastIndexOf(QLatin1Char('_'));
    if (separator < 0)
        return 0;
    bool ok = false;
    const int number = withoutSuffix.mid(separator + 1).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

bool haveSameContent(const QString &path, const QString &otherPath)
{
    QFile file(path);
    QFile other(otherPath);
    if (!file.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly) || file.size() != other.size())
        return false;
    while (!file.atEnd()) {
        if (file.read(1 << 20) != other.read(1 << 20))
            return false;
    }
    // Equal blocks prove nothing after a failed read, so both files must also be free of errors.
    return file.error() == QFileDevice::NoError && other.error() == QFileDevice::NoError;
}

} // namespace

ProjectAttachments::ProjectAttachments(const QString &projectPath)
    : m_folder(folderOf(projectPath))
{
}

QString ProjectAttachments::folderOf(const QString &projectPath)
{
    // Only the last suffix is dropped: /work/Plan.A.xyz gives /work/Plan.A_files.
    const QFileInfo project(projectPath);
    return QDir::toNativeSeparators(project.absolutePath()) + QDir::separator() + project.completeBaseName()
           + QStringLiteral("_files");
}

QString ProjectAttachments::counterFile() const
{
    return m_folder + QDir::separator() + QStringLiteral("counter.txt");
}

int ProjectAttachments::readCounter(Outcome *outcome) const
{
    *outcome = Done;
    QFile file(counterFile());
    if (file.open(QIODevice::ReadOnly)) {
        // The first attachment leaves an empty file behind.
        if (file.atEnd())
            return 0;
        QDataStream in(&file);
        // The counter is stored as a serialized QString, not as plain text or an integer;
        // writeCounter has to write the same form.
        QString number;
        in >> number;
        if (in.status() != QDataStream::Ok || !isCounterText(number)) {
            *outcome = CounterInvalid;
            return -1;
        }
        return number.toInt();
    }
    if (file.exists()) {
        *outcome = CounterUnreadable;
        return -1;
    }
    // Creating the file at once shows a folder that cannot be written to before any document is
    // copied; the next read finds it empty and gives 0 as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *outcome = CounterNotMade;
        return -1;
    }
    return 0;
}

bool ProjectAttachments::writeCounter(int number) const
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out << QString::number(number);
    return platform::files::FileWrite::replace(counterFile(), content);
}

ProjectAttachments::Outcome ProjectAttachments::attach(const QString &source, QString *name) const
{
    name->clear();
    if (!QDir(m_folder).exists() && !QDir().mkpath(m_folder))
        return FolderNotMade;
    Outcome outcome = Done;
    const int counter = readCounter(&outcome);
    if (outcome != Done)
        return outcome;
    if (counter >= MaxNumber)
        return CounterFull;
    // With a counter of 11, Plan.A.pdf becomes Plan.A_00012.pdf. A failed copy leaves the counter
    // as it is, so the next try gets the same number.
    const int number = counter + 1;
    const QFileInfo chosen(source);
    const QString attached = QStringLiteral("%1_%2.%3")
                                 .arg(chosen.completeBaseName())
                                 .arg(number, 5, 10, QLatin1Char('0'))
                                 .arg(chosen.suffix());
    if (!FileCopy::copy(source, m_folder + QDir::separator() + attached))
        return CopyFailed;
    *name = attached;
    // The copy is in place by now, so name stays set even when the counter could not be written.
    return writeCounter(number) ? Done : CounterNotWritten;
}

QString ProjectAttachments::fileFor(const QString &name) const
{
    // The name comes from the project file, which others may have written.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QDir::separator())
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // Brought to the form absolutePath gives, with forward slashes, for the comparison below.
    const QString cleanFolder = QDir::cleanPath(QDir::fromNativeSeparators(m_folder));
    const QString file = QDir::cleanPath(cleanFolder + QLatin1Char('/') + name);
    // A link could lead anywhere on the system, and a folder is no document.
    const QFileInfo attached(file);
    if (attached.absolutePath() != cleanFolder || attached.isSymLink() || !attached.isFile())
        return QString();
    return file;
}

QStringList ProjectAttachments::referencedNames(const QSqlDatabase &database, QString *error)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    QStringList names;
    // UNION drops repeated names within and across the tables, and a NULL document fails the <>
    // test too.
    if (!query.exec(QStringLiteral("SELECT document FROM entry_constructionmaterial WHERE document <> '' "
                                   "UNION SELECT document FROM entry_scheduleddelivery WHERE document <> '' "
                                   "ORDER BY 1"))) {
        if (error)
            *error = query.lastError().text();
        return names;
    }
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList ProjectAttachments::copyInto(const ProjectAttachments &target, const QStringList &names,
                                         bool *counterWritten) const
{
    if (counterWritten)
        *counterWritten = true;
    if (names.isEmpty())
        return {};
    if (!QDir(target.folder()).exists() && !QDir().mkpath(target.folder())) {
        if (counterWritten)
            *counterWritten = false;
        return names;
    }
    Outcome outcome = Done;
    // Read only where it stands: this project's folder stays as it is.
    int last = QFile::exists(counterFile()) ? std::max(readCounter(&outcome), 0) : 0;
    // A counter that cannot be read gives -1, which never beats last. The call also resets
    // outcome, so theirsValid speaks of the target's counter alone.
    const int theirs = target.readCounter(&outcome);
    const bool theirsValid = outcome == Done;
    last = std::max(last, theirs);

    QStringList notCopied;
    for (const QString &name : names) {
        const QString file = fileFor(name);
        const QString copy = target.folder() + QDir::separator() + name;
        bool copied = false;
        if (!file.isEmpty()) {
            const QFileInfo present(copy);
            // A file already there is not overwritten: it counts as copied when its content is the
            // same. exists follows links, so a link to nothing is caught only by isSymLink.
            if (present.exists() || present.isSymLink())
                copied = !present.isSymLink() && present.isFile() && haveSameContent(file, copy);
            else
                copied = FileCopy::copy(file, copy);
        }
        // With counters of 7 and 3, copying Plan_00012.pdf raises last to 12, and the target's
        // next attachment gets 13.
        if (copied)
            last = std::max(last, numberIn(name));
        else
            notCopied << name;
    }
    // A number past the largest is refused by the next attachment, as a full counter is.
    last = std::min(last, int(MaxNumber));
    // A valid counter that is already high enough is left untouched; one that could not be read is
    // replaced.
    if (last != theirs || !theirsValid) {
        const bool written = target.writeCounter(last);
        if (counterWritten)
            *counterWritten = written;
    }
    return notCopied;
}
