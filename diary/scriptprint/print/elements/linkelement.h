#pragma once

#include <QString>

namespace print {
namespace elements {

// The name of the element that follows this one; empty for none.
class LinkElement
{
public:
    explicit LinkElement(const QString &next);
    virtual ~LinkElement();

    const QString &next() const { return m_next; }

private:
    QString m_next;
};

} // namespace elements
} // namespace print
