/*
 * Stores the name at construction; with no setter, it stays stable as a registry key.
 */
#include "diary/scriptprint/print/elements/indexelement.h"

namespace print {
namespace elements {

IndexElement::IndexElement(const QString &name) : m_name(name) {}

IndexElement::~IndexElement() = default;

} // namespace elements
} // namespace print
