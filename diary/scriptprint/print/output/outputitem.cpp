#include "diary/scriptprint/print/output/outputitem.h"

namespace print {
namespace output {

OutputItem::OutputItem(PrintManager &manager) : Reference(manager) {}

} // namespace output
} // namespace print
