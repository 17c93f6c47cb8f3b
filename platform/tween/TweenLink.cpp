/*
 * Ties a shared flag to a component's lifetime: destruction sets it false, and whoever holds the
 * pointer can still read it.
 */
#include "platform/tween/TweenLink.h"

namespace sluice {

TweenLink::TweenLink() : alive(std::make_shared<bool>(true)) {}

TweenLink::~TweenLink() {
    *alive = false;
}

std::shared_ptr<const bool> TweenLink::For(Node& node) {
    TweenLink* link = node.GetComponent<TweenLink>();
    if (!link) link = node.AddComponent<TweenLink>();
    return link->alive;
}

}  // namespace sluice
