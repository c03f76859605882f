#include "diary/scriptprint/print/adapter/printadapter.h"

namespace print {
namespace adapter {

PrintAdapter::~PrintAdapter() = default;

} // namespace adapter
} // namespace print
