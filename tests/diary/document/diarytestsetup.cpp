#include "tests/diary/document/diarytestsetup.h"

#include <QCoreApplication>

void setUpDiaryApplication()
{
    Q_INIT_RESOURCE(vlxdatabase);
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrana - Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Werklog"));
}
