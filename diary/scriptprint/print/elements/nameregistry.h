#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace print {
namespace elements {

// Objects registered by their name (an IndexElement's), in code-unit order of the names. The first object
// of a name stays registered; a later one of the same name is kept aside, unregistered, so that it still
// has an owner and dies with the registry.
template <class T>
class NameRegistry
{
public:
    using Map = std::map<QString, std::unique_ptr<T>>;

    // Returns the object, registered or not.
    T *add(std::unique_ptr<T> object)
    {
        T *added = object.get();
        const QString name = added->name();
        if (m_registered.count(name))
            m_unregistered.push_back(std::move(object));
        else
            m_registered.emplace(name, std::move(object));
        return added;
    }

    // The registered object of the name, or null.
    T *find(const QString &name) const
    {
        const auto it = m_registered.find(name);
        return it == m_registered.end() ? nullptr : it->second.get();
    }

    const Map &registered() const { return m_registered; }

    void clear()
    {
        m_registered.clear();
        m_unregistered.clear();
    }

private:
    Map m_registered;
    std::vector<std::unique_ptr<T>> m_unregistered;
};

} // namespace elements
} // namespace print
