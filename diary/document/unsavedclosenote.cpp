/*
 * Writes a small JSON note naming a working copy and the reason its edits could not be saved, and
 * reads it back at a later open. Both sides turn the working copy's path into an absolute one, so
 * the comparison does not depend on how it was spelled.
 */
#include "diary/document/unsavedclosenote.h"

#include "platform/files/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

using platform::files::FileWrite;

namespace {

const QString WorkingCopyKey = QStringLiteral("workingCopy");
const QString ReasonKey = QStringLiteral("reason");

} // namespace

bool UnsavedCloseNote::leave(const WorkingCopy &workingSet, const QString &workingCopy, const QString &reason)
{
    const QString note = workingSet.unsavedCloseNote();
    const QByteArray content =
        QJsonDocument(QJsonObject{{WorkingCopyKey, QFileInfo(workingCopy).absoluteFilePath()}, {ReasonKey, reason}})
            .toJson();
    QString refusal;
    if (QDir().mkpath(QFileInfo(note).absolutePath()) && FileWrite::replace(note, content, &refusal))
        return true;
    qDebug() << "UnsavedCloseNote::leave:" << note << refusal;
    return false;
}

std::optional<QString> UnsavedCloseNote::takeUp(const WorkingCopy &workingSet)
{
    QFile note(workingSet.unsavedCloseNote());
    if (!note.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject content = QJsonDocument::fromJson(note.readAll()).object();
    note.close();
    // Removed before its content is judged, so a note is read once at most. Text that is not JSON
    // gives an empty object, hence an empty reason, and counts as no note.
    note.remove();
    const QString reason = content.value(ReasonKey).toString();
    if (reason.isEmpty()
        || content.value(WorkingCopyKey).toString() != QFileInfo(workingSet.path()).absoluteFilePath())
        return std::nullopt;
    return reason;
}
