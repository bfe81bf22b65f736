#pragma once

#include "engine/orlo_wrapper.h"
#include "engine/transport_timing.h"

#include <memory>

namespace trevik {

// The base of every object that the host creates through a factory.
class ORLOWrapperHolder {
public:
    virtual ~ORLOWrapperHolder() = default;

protected:
    // Null until a plug-in's init. It stays after a failed one.
    std::unique_ptr<ORLOWrapper> wrapper;
    // Null until an init has succeeded.
    std::unique_ptr<TransportTiming> transportTiming;
};

} // namespace trevik
