#include "diary/scriptprint/print/output/flow/flowitembase.h"

namespace print {
namespace output {
namespace flow {

FlowItemBase::~FlowItemBase() = default;

} // namespace flow
} // namespace output
} // namespace print
