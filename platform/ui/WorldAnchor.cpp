/*
 * Carries the target's world position through the main camera to screen coordinates, then through
 * the canvas to layout units, and writes the result to the element's anchoredPosition.
 */
#include "platform/ui/WorldAnchor.h"

#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

void WorldAnchor::Declare(Fields<WorldAnchor>& f) {
    f.Field("target", &WorldAnchor::target)
        .Field("offset", &WorldAnchor::offset, Within{-1e4, 1e4});
}

void WorldAnchor::LateUpdate() {
    auto* rt = GetNode().GetComponent<RectTransform>();
    Camera* camera = Camera::Main(GetScene());
    // With any link missing, the element stays where it was last put.
    if (!rt || !camera || !target) return;
    Canvas* canvas = rt->GetCanvas();
    if (!canvas) return;
    Vec3 screen = camera->WorldToScreenPoint(target->GetPosition());
    rt->anchoredPosition = canvas->ScreenToCanvas(screen.XY()) + offset;
}

}  // namespace sluice
