/*
 * Registers the compiled-in resources and sets the organization and application names, which a
 * default-constructed QSettings goes by.
 */
#include "tests/diary/document/diarytestsetup.h"

#include <QCoreApplication>

void setUpDiaryApplication()
{
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrana - Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Werklog"));
}
