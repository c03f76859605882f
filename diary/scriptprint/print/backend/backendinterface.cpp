#include "diary/scriptprint/print/backend/backendinterface.h"

namespace print {
namespace backend {

BackendInterface::~BackendInterface() = default;

} // namespace backend
} // namespace print
