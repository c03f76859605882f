#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// Suggestion lists as the settings keep them: the array "values" of "centry" texts under a list path.
namespace completerlistfixture {

void writeList(QSettings &settings, const QString &listPath, const QStringList &entries);
QStringList readList(QSettings &settings, const QString &listPath);

} // namespace completerlistfixture
