#include "platform/reportkit/reportrenderer.h"

#include "platform/reportkit/readonlyguard.h"
#include "platform/reportkit/reporttemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const char ReportConnection[] = "WLGDOC";

using Rows = QVector<QSqlRecord>;

QString translated(const char *text)
{
    return QCoreApplication::translate("ReportRenderer", text);
}

// Places a band whose top lies top millimetres below the paper's edge; fields read row of the main source,
// or the first row of the source they name.
void placeBand(ReportRenderer::Page &page, const ReportTemplate::Band &band, qreal left, qreal top,
               const QString &language, const QSqlRecord &row, const QHash<QString, Rows> &others)
{
    for (const ReportTemplate::Item &item : band.items) {
        if (!item.language.isEmpty() && item.language != language)
            continue;
        ReportRenderer::PlacedText placed;
        placed.text = item.text;
        if (item.field) {
            const Rows rows = item.source.isEmpty() ? Rows{row} : others.value(item.source);
            placed.text = rows.isEmpty() ? QString() : rows.first().value(item.text).toString();
        }
        if (!item.family.isEmpty())
            placed.font.setFamily(item.family);
        placed.font.setPointSizeF(item.pointSize);
        placed.font.setBold(item.bold);
        placed.rect = item.rect.translated(left, top);
        placed.flags = item.alignment | Qt::TextWordWrap;
        page << placed;
    }
}

} // namespace

bool ReportRenderer::layout(const ReportTemplate &report, const QString &language, QVector<Page> *pages,
                            QString *error)
{
    pages->clear();
    const QString name = QDir::toNativeSeparators(report.path);
    QSqlDatabase database = QSqlDatabase::database(QLatin1String(ReportConnection), false);
    if (!database.isValid() || !database.isOpen()) {
        *error = translated("Die Berichtsvorlage %1 kann nicht ausgeführt werden: es ist kein Dokument geöffnet "
                            "(Verbindung \"%2\").")
                     .arg(name, QLatin1String(ReportConnection));
        return false;
    }
    // The sources read the open project, which the template must not change.
    const ReadOnlyGuard readOnly(database);
    if (!readOnly.isActive()) {
        *error = translated("Die Berichtsvorlage %1 kann nicht ausgeführt werden: die Verbindung \"%2\" lässt sich "
                            "nicht auf Lesen beschränken.")
                     .arg(name, QLatin1String(ReportConnection));
        return false;
    }
    QHash<QString, Rows> rows;
    for (const ReportTemplate::DataSource &source : report.sources) {
        QSqlQuery query(database);
        if (!query.exec(source.sql)) {
            *error = translated("Die Datenquelle \"%1\" der Berichtsvorlage %2 konnte nicht gelesen werden:\n%3")
                         .arg(source.id, name, query.lastError().text());
            return false;
        }
        Rows &sourceRows = rows[source.id];
        while (query.next())
            sourceRows << query.record();
    }
    if (!report.mainSource.isEmpty() && !rows.contains(report.mainSource)) {
        *error = translated("Die Berichtsvorlage %1 nennt eine Datenquelle \"%2\", die sie nicht enthält.")
                     .arg(name, report.mainSource);
        return false;
    }

    const Rows details = rows.value(report.mainSource);
    const qreal left = report.margin;
    const qreal detailTop = report.margin + report.pageHeader.height;
    const qreal detailBottom = report.pageSize.height() - report.margin - report.pageFooter.height;
    int next = 0;
    do {
        Page page;
        // Header and footer fields of the main source show the page's first row.
        const QSqlRecord pageRow = next < details.size() ? details.at(next) : QSqlRecord();
        placeBand(page, report.pageHeader, left, report.margin, language, pageRow, rows);
        qreal top = detailTop;
        // At least one row per page, so that a band taller than the page cannot stop the report.
        for (bool first = true; next < details.size() && (first || top + report.detail.height <= detailBottom);
             first = false) {
            placeBand(page, report.detail, left, top, language, details.at(next++), rows);
            top += report.detail.height;
        }
        placeBand(page, report.pageFooter, left, detailBottom, language, pageRow, rows);
        pages->append(page);
    } while (next < details.size());
    return true;
}

void ReportRenderer::paint(QPainter &painter, const Page &page, qreal pixelsPerMillimetre)
{
    for (const PlacedText &placed : page) {
        const QRectF &mm = placed.rect;
        painter.setFont(placed.font);
        painter.drawText(QRectF(mm.x() * pixelsPerMillimetre, mm.y() * pixelsPerMillimetre,
                                mm.width() * pixelsPerMillimetre, mm.height() * pixelsPerMillimetre),
                         placed.flags, placed.text);
    }
}
