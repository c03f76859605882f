/*
 * Stores the successor as a name, which is not checked against existing elements here.
 */
#include "diary/scriptprint/print/elements/linkelement.h"

namespace print {
namespace elements {

LinkElement::LinkElement(const QString &next) : m_next(next) {}

LinkElement::~LinkElement() = default;

} // namespace elements
} // namespace print
