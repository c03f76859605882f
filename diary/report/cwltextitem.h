#pragma once

#include <QFont>
#include <QList>
#include <QString>

// One printed text of a daily report, in the font of its section unless it brings its own.
class CWlTextItem
{
public:
    CWlTextItem() = default;
    explicit CWlTextItem(const QString &text)
        : m_text(text)
    {
    }
    CWlTextItem(const QString &text, const QFont &font)
        : m_text(text)
        , m_font(font)
        , m_hasFont(true)
    {
    }

    const QString &text() const { return m_text; }
    // The same item with another text.
    CWlTextItem withText(const QString &text) const
    {
        CWlTextItem item = *this;
        item.m_text = text;
        return item;
    }
    const QFont &font() const { return m_font; }
    bool hasFont() const { return m_hasFont; }

private:
    QString m_text;
    QFont m_font;
    bool m_hasFont = false;
};

// A cell, or a block laid out in one column: items below one another.
using CWlTextCell = QList<CWlTextItem>;
// The cells of one column, one per row; a single-column section body.
using CWlTextColumn = QList<CWlTextCell>;
