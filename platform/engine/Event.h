#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sluice {

class Component;
class Node;

// A method of a component that content can bind to an event or a delayed call by name.
struct EventBinding {
    Component* target = nullptr;
    std::string method;
};

// A content-bindable event without arguments (a tween's completion, a button's click).
struct Event {
    std::vector<EventBinding> bindings;
    std::vector<std::function<void()>> listeners;  // added in code
    void AddListener(std::function<void()> f) { listeners.push_back(std::move(f)); }
    void Invoke() const;
};

// A content-bindable event that reports two objects (a particle and what it touched).
struct NodePairEvent {
    std::vector<EventBinding> bindings;
    std::vector<std::function<void(Node&, Node&)>> listeners;
    void AddListener(std::function<void(Node&, Node&)> f) { listeners.push_back(std::move(f)); }
    void Invoke(Node& a, Node& b) const;
    bool Empty() const { return bindings.empty() && listeners.empty(); }
};

}  // namespace sluice
