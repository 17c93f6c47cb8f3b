#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sluice {

// One vertex of a filled triangle mesh. World layer: world units (z is depth, ignored by the
// orthographic projection); screen layer: pixels, origin top-left.
struct Vertex2D {
    Vec3 position;
    Color color;
    Vec2 uv;  // 0..1 across the texture, v = 0 at its top row; outside 0..1 the texture repeats
};

// What drawable components hand to the renderer each frame. Items are drawn by layer (world
// first, then screen), then by sortingOrder, then in the order they were added.
class RenderList {
  public:
    enum class Layer { World, Screen };
    enum class Blend { Alpha, Additive };

    // A screen-pixel rectangle outside which an item is not drawn (scroll views).
    struct Clip {
        float x = 0, y = 0, width = 0, height = 0;
    };

    struct Item {
        Layer layer = Layer::World;
        int sortingOrder = 0;
        std::string texture;  // name of a texture the renderer makes (procedural); empty: none
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;  // triangles; empty: vertices are a plain triangle list
        Blend blend = Blend::Alpha;
        bool clipped = false;
        Clip clip;
        // An opaque mesh whose repeated texture's cells may be drawn overlapping, against the
        // software renderer's hairlines between them.
        bool overlapCells = false;
    };

    // Adds an item and returns it to be filled.
    Item& Add(Layer layer, int sortingOrder, std::string texture = {}) {
        Item& item = items.emplace_back();
        if (nextSpare < spare.size()) {
            // Meshes rebuilt every frame keep their buffers instead of allocating afresh.
            item.vertices.swap(spare[nextSpare].vertices);
            item.indices.swap(spare[nextSpare].indices);
            ++nextSpare;
        }
        item.layer = layer;
        item.sortingOrder = sortingOrder;
        item.texture = std::move(texture);
        return item;
    }
    const std::vector<Item>& Items() const { return items; }
    std::vector<Item>& Items() { return items; }
    void Clear() {
        for (Item& item : items) {
            item.vertices.clear();
            item.indices.clear();
        }
        spare.swap(items);
        items.clear();
        nextSpare = 0;
    }

  private:
    std::vector<Item> items;
    std::vector<Item> spare;  // the last frame's items, emptied, for their buffers
    size_t nextSpare = 0;
};

// A component that draws. The renderer visits every active, enabled one once per frame.
class Drawable : public Component {
  public:
    virtual void Draw(RenderList& list) = 0;
    Drawable* AsDrawable() final { return this; }
};

}  // namespace sluice
