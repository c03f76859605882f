#pragma once

#include <QString>

namespace print {
namespace elements {

// The name under which an object is registered with the manager or a layout.
class IndexElement
{
public:
    explicit IndexElement(const QString &name);
    virtual ~IndexElement();

    const QString &name() const { return m_name; }

private:
    QString m_name;
};

} // namespace elements
} // namespace print
