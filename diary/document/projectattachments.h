#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

// The documents attached to a project's rows. They lie in the folder "<complete base name>_files" beside the
// project file, each under a numbered name "<base>_<number>.<suffix>"; "counter.txt" there holds the last number
// given out, as a data stream of one string. A row stores the attached file's name without any folder.
class ProjectAttachments
{
public:
    explicit ProjectAttachments(const QString &projectPath);

    // The attachment folder of a project file, in native separators.
    static QString folderOf(const QString &projectPath);
    const QString &folder() const { return m_folder; }
    QString counterFile() const;

    // The outcome of an attachment, of a counter read or write.
    enum Outcome {
        Done,
        FolderNotMade,
        CounterUnreadable, // stands, but cannot be read
        CounterInvalid,    // holds no number of up to five digits
        CounterNotMade,    // missing, and cannot be made
        CounterFull,       // the last number is given out
        CopyFailed,        // the name is taken, or the source cannot be copied
        CounterNotWritten, // attached all the same
    };
    // The largest number an attached name carries.
    static constexpr int MaxNumber = 99999;

    // The last number given out: 0 for an empty counter and for a missing one, which is then made empty.
    int readCounter(Outcome *outcome) const;
    bool writeCounter(int number) const;

    // Copies source into the folder, which is made where missing, under the next number, and advances the counter.
    // The name attached is kept in `name` (also when the counter could not be written).
    Outcome attach(const QString &source, QString *name) const;

    // The attached file a row's stored name stands for: a plain file directly inside the folder, not a link nor a
    // path that leads elsewhere; empty otherwise.
    QString fileFor(const QString &name) const;

    // The names the rows of the project open on database store, sorted, each once. Empty (with the driver's words
    // in `error`) where they cannot be read.
    static QStringList referencedNames(const QSqlDatabase &database, QString *error = nullptr);

    // Copies the attached files of `names` into target's folder under the same names, so that the rows refer to
    // them there as well, and sets target's counter past every number given out here or there. A name that is
    // already there with the same content counts as copied; one with other content is left as it is and not
    // copied. Returns the names not copied; `counterWritten` says whether target's counter could be set.
    QStringList copyInto(const ProjectAttachments &target, const QStringList &names,
                         bool *counterWritten = nullptr) const;

private:
    QString m_folder;
};
