#pragma once

namespace print {
namespace backend {
class BackendInterface;
}

namespace adapter {

// Reaches the drawing backend of one paint device; the manager asks it whenever it needs the backend.
class PrintAdapter
{
public:
    virtual ~PrintAdapter();

    // Owned by the adapter and valid as long as it lives.
    virtual backend::BackendInterface &backend() = 0;
};

} // namespace adapter
} // namespace print
