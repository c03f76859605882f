#pragma once

#include <QString>

// One block of the headlines or of the footer texts that frame a page: its text and, once laid out, its size
// and left edge in device units.
class HeadlineItem
{
public:
    explicit HeadlineItem(const QString &text = QString());

    QString text() const { return m_text; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int x() const { return m_x; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    void setX(int x) { m_x = x; }

private:
    QString m_text;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
};
