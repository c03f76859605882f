#pragma once

#include <QString>

// One block of the headlines or of the footer texts that frame a page: its text and, once laid out, the part of
// it the frame has room for, its size and left edge in device units.
class HeadlineItem
{
public:
    explicit HeadlineItem(const QString &text = QString());

    QString text() const { return m_text; }
    // The length of the text as stored.
    int length() const { return m_length; }
    QString laidOutText() const { return m_laidOutText; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int x() const { return m_x; }
    void setLaidOutText(const QString &text) { m_laidOutText = text; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    void setX(int x) { m_x = x; }

private:
    QString m_text;
    int m_length = 0;
    QString m_laidOutText;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
};
