#include "diary/document/completerlists.h"

#include <QLocale>
#include <QSettings>

bool completerListsModified = false;

int languageNumber()
{
    return QSettings().value(QStringLiteral("language"), int(QLocale::system().language())).toInt();
}

QString completerGroupName()
{
    return QStringLiteral("completer_%1").arg(languageNumber());
}

void writeCompleterList(int listIndex, const QString &category, const QString &field, const QStringList &values)
{
    QSettings settings;
    settings.beginGroup(completerGroupName());
    settings.beginGroup(category);
    settings.beginGroup(field.isEmpty() ? QStringLiteral("simple") : field);
    settings.setValue(QStringLiteral("regIdx"), listIndex);
    settings.beginWriteArray(QStringLiteral("values"), values.size());
    for (int i = 0; i < values.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), values.at(i));
    }
    settings.endArray();
    settings.endGroup();
    settings.endGroup();
    settings.endGroup();
    completerListsModified = true;
}
