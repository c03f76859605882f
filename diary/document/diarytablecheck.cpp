/*
 * Searches the SQLite catalogue for an object that carries the name of a diary table but is of
 * another kind. The names come from the CREATE TABLE statements of VLXDocument, so the check
 * follows the schema without a list of its own. impostor() gives a translated phrase for the first
 * find, and refusal() sets that phrase into the sentence for the user.
 */
#include "diary/document/diarytablecheck.h"

#include "diary/document/vlxdocument.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The tables a new project file is made with, in lower case: SQLite's names ignore the letter case.
const QSet<QString> &diaryTables()
{
    static const QSet<QString> tables = [] {
        QSet<QString> names;
        // The name must follow CREATE TABLE directly and unquoted: from IF NOT EXISTS the pattern
        // would take "if" as the name.
        const QRegularExpression create(QStringLiteral("^CREATE TABLE\\s+(\\w+)"),
                                        QRegularExpression::CaseInsensitiveOption);
        for (const QString &statement : VLXDocument::schemaStatements()) {
            const QRegularExpressionMatch match = create.match(statement);
            if (match.hasMatch())
                names.insert(match.captured(1).toLower());
        }
        return names;
    }();
    return tables;
}

} // namespace

QString DiaryTableCheck::impostor(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    // A trigger may share a table's name without standing in for it in a query, so triggers are
    // left out.
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE type <> 'trigger'")))
        return QString();
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        if (!diaryTables().contains(name.toLower()))
            continue;
        if (type == QLatin1String("view"))
            return tr("die Sicht „%1“").arg(name);
        if (type == QLatin1String("index"))
            return tr("der Index „%1“").arg(name);
        if (type != QLatin1String("table"))
            return tr("das Objekt „%1“ der Art „%2“").arg(name, type);
        // The catalogue gives a virtual table the type "table" as well; only its SQL text tells
        // the two apart.
        if (query.value(2).toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL TABLE"),
                                                              Qt::CaseInsensitive))
            return tr("die virtuelle Tabelle „%1“").arg(name);
    }
    return QString();
}

QString DiaryTableCheck::refusal(const QString &impostor)
{
    return tr("sie ist kein Werklog-Projekt. An der Stelle einer Tabelle des Bautagebuchs steht %1.").arg(impostor);
}
