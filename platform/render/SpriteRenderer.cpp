/*
 * Turns a node's sprite settings into one textured world quad, applying the node's transform to
 * the corners here so that the renderer only has to map them through the camera.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Fields.h"
#include "platform/render/Shapes.h"

namespace sluice {

void SpriteRenderer::Draw(RenderList& list) {
    if (sprite.empty() || color.a <= 0) return;
    Node& n = GetNode();
    Vec2 h = size * 0.5f;
    Vec3 corners[4] = {n.TransformPoint({-h.x, h.y, 0}), n.TransformPoint({h.x, h.y, 0}),
                       n.TransformPoint({h.x, -h.y, 0}), n.TransformPoint({-h.x, -h.y, 0})};
    // A flip swaps the texture's ends, not the corners. With flipX, u runs from 1 to 0 and stays
    // within 0..1, so the renderer doesn't treat it as a repeat.
    Vec2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vec2 uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    Shapes::Quad(list.Add(RenderList::Layer::World, sortingOrder, sprite), corners, color, uvMin,
                 uvMax);
}

void SpriteRenderer::Declare(Fields<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size, Within{-1e4, 1e4})
        .Field("sortingOrder", &SpriteRenderer::sortingOrder, Within{-32768, 32767})
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace sluice
