#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// A report template as read from its XML file: SQL data sources, and the page header, the detail band
// (repeated for every row of the main source) and the page footer, each holding static texts and fields
// that name a column of a source. Lengths are millimetres, font sizes points.
//
//   <report pageWidth="210" pageHeight="297" margin="15">
//     <datasource id="projekt">SELECT name FROM vlx</datasource>
//     <pageheader height="20"><text x="0" y="0" width="180" height="8" size="14" bold="true">Titel</text>
//     </pageheader>
//     <detail source="projekt" height="10"><field x="0" y="0" width="90" height="6" column="name"/></detail>
//     <pagefooter height="10"/>
//   </report>
//
// A text with lang="de" shows only in that language; a field without source reads the main source, one with
// parameter="name" instead of a column the value the report was given under that name. An item with
// showIf="col1 col2" shows only where each named column of its row (else the parameter of that name) holds a
// number other than 0 or a text that is not blank; a line of the band whose items all stay hidden takes no room,
// the items below it moving up to its place.
class ReportTemplate
{
public:
    struct Item {
        bool field = false;      // a column's value instead of a static text
        bool parameter = false;  // a field showing the parameter named text
        QString text;            // the static text, or the column's or parameter's name
        QStringList showIf;      // the columns or parameters that must hold a value for the item to show
        QString source;          // a field's data source; empty for the main source
        QString language;        // empty: shown in every language
        QRectF rect;
        QString family;          // empty: the default font
        qreal pointSize = 10;
        bool bold = false;
        int alignment = 0;       // Qt::Alignment
    };

    struct Band {
        qreal height = 0;
        QVector<Item> items;
    };

    struct DataSource {
        QString id;
        QString sql;
    };

    // A template holds texts and queries only; a larger file is refused unread.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // False with a message naming the file when it cannot be read, is larger than MaxFileBytes or is no report
    // template.
    bool read(const QString &path, QString *error);

    QString path;
    QSizeF pageSize = QSizeF(210, 297);
    qreal margin = 15;
    QVector<DataSource> sources;
    QString mainSource;
    Band pageHeader;
    Band detail;
    Band pageFooter;
};
