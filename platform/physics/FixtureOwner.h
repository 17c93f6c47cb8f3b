#pragma once

#include <cstddef>
#include <vector>

namespace sluice {

class Collider2D;
class Node;
class PhysicsEventSink;

// What a fixture's user data points at: the node whose components hear its contact and trigger
// events and which is reported to the other side. For the platform kits; game code never sees it.
struct FixtureOwner {
    Node* node = nullptr;
    Node* bodyNode = nullptr;        // also hears the events when the body sits on another node
    Collider2D* collider = nullptr;  // null for a kit's own fixtures
    int kitSlot = -1;                // a kit-moved circle's: its record in CircleMover2D

    // Who listens, refreshed by the world when a node's component count changes.
    size_t seenComponents = static_cast<size_t>(-1);
    size_t seenBodyComponents = static_cast<size_t>(-1);
    bool plainListeners = false;
    std::vector<const PhysicsEventSink*> sinks;
};

}  // namespace sluice
