#pragma once

#include "diary/scriptprint/print/adapter/printadapter.h"
#include "diary/scriptprint/print/backend/printqtbackend.h"

class QPaintDevice;

namespace print {
namespace adapter {

// The adapter of the Qt backend: painting on a printer or on one recorded picture at a time.
class PrintQTAdapter : public PrintAdapter
{
public:
    // Painting starts in the backend's begin, which the manager's constructor calls.
    explicit PrintQTAdapter(QPaintDevice &device);

    backend::BackendInterface &backend() override { return m_backend; }

    // Ends painting on the previous device (its recording is complete) and begins on this one.
    void setPaintDevice(QPaintDevice &device);

private:
    backend::PrintQTBackend m_backend;
};

} // namespace adapter
} // namespace print
