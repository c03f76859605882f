/*
 * Passes the paint device on to the owned backend, which keeps only a pointer to it.
 */
#include "diary/scriptprint/print/adapter/printqtadapter.h"

namespace print {
namespace adapter {

PrintQTAdapter::PrintQTAdapter(QPaintDevice &device) : m_backend(device) {}

void PrintQTAdapter::setPaintDevice(QPaintDevice &device)
{
    m_backend.setPaintDevice(device);
}

} // namespace adapter
} // namespace print
