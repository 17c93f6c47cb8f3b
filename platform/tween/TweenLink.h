#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace sluice {

// Rides on a node that code tweens aim at, so they can tell when the node is gone: the engine
// frees a destroyed node at the end of its frame, and a tween must not touch it after that.
class TweenLink : public Component {
  public:
    TweenLink();
    ~TweenLink() override;

    // The node's flag, adding a link on first use.
    static std::shared_ptr<const bool> For(Node& node);

  private:
    std::shared_ptr<bool> alive;
};

}  // namespace sluice
