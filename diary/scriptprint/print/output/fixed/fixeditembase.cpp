#include "diary/scriptprint/print/output/fixed/fixeditembase.h"

namespace print {
namespace output {
namespace fixed {

FixedItemBase::~FixedItemBase() = default;

} // namespace fixed
} // namespace output
} // namespace print
