#pragma once

namespace sluice {

// Kit components that hear physics events only sometimes (pooled particles, terrain, the
// bodies and colliders themselves) say so, so the world queues no event that nobody hears.
// A component without this interface is assumed to listen.
class PhysicsEventSink {
  public:
    virtual ~PhysicsEventSink() = default;
    virtual bool WantsPhysicsEvents() const = 0;
};

}  // namespace sluice
