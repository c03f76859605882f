/*
 * Hands three fixed strings to QCoreApplication's static setters; a QSettings constructed earlier
 * keeps the store it was opened with.
 */
#include "diary/document/diaryapplicationnames.h"

#include <QCoreApplication>

void setDiaryApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrana - Software"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Werklog"));
}
