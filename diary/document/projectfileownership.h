#pragma once

#include "platform/files/ownerfile.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QWidget;
class WorkingCopy;

// Takes a project file for this diary through its owner file, which every diary sees on every mount of the
// folder, before anything touches the file's working copy; and tells the user which diary holds it otherwise.
class ProjectFileOwnership
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFileOwnership)

public:
    enum Outcome {
        // The owner file names this process now (owner set).
        Taken,
        // No owner file could be written (a folder without write rights, say), for the reason given: an open
        // works on the file as it did before there were owner files, guarded by its locks alone.
        Unowned,
        // Another diary holds the file, or the user left it to a silent one: the box was shown.
        Refused,
    };

    // Takes the file: where its owner file names a working diary, refuses with the box that names it; a diary of this
    // computer that no longer runs left a crash's leftover, which is taken over; a silent one of another computer
    // is offered with its name and age, and kept unless the user takes it over. The owner file is written through
    // run where given (OwnerFile::take).
    // The owner file lies at the working set's owned path; the boxes name its project file, the one the user chose.
    static Outcome take(QWidget *parent, const WorkingCopy &workingSet,
                        std::unique_ptr<platform::files::OwnerFile> *owner, QString *reason = nullptr,
                        const platform::files::OwnerFile::FileWork &run = {});
    // Makes sure the file's owner file names this diary before a save writes it: one gone, naming nobody or an ended
    // diary of this computer is written anew (taken where owner is null, as Unowned may have left it). One that
    // names another working diary is left, the box naming both shown, and Refused.
    static Outcome hold(QWidget *parent, const WorkingCopy &workingSet,
                        std::unique_ptr<platform::files::OwnerFile> *owner);
    // Refuses path where another running diary works on it, by its owner file or its working copy's lock, with the
    // box that names that diary; one that went silent is left to take()'s question. ownWorkingCopy: the working
    // copy of this diary's open document, "" for none.
    static bool refuseHeld(QWidget *parent, const QString &path, const QString &ownWorkingCopy);
    // The box that names the diary holding path.
    static void showHeld(QWidget *parent, const QString &path, const platform::files::OwnerFile::Owner &owner);
    // The box that names both diaries working on path, this one and the other.
    static void showHeldByBoth(QWidget *parent, const QString &path, const platform::files::OwnerFile::Owner &own,
                               const platform::files::OwnerFile::Owner &other);
    // Names the diary whose lock on the working copy refused this one, as the boxes do: by the owner file, else by
    // the process holding the lock where this computer can tell it.
    static QString lockHolder(const WorkingCopy &workingSet);
    // Names another running diary whose owner file stands beside path, as the boxes do; "" for none.
    static QString runningHolder(const QString &path);

private:
    // who: as whoAndSince() gives it.
    static void showHeldBy(QWidget *parent, const QString &path, const QString &who);
    static bool askTakeOverSilent(QWidget *parent, const QString &path, const platform::files::OwnerFile::Owner &owner);
    // "Benutzer auf dem Rechner Rechner am Datum um Uhrzeit Uhr" for the box texts.
    static QString whoAndSince(const platform::files::OwnerFile::Owner &owner);
};
