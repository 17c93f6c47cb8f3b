/*
 * Turns a list of layered triangle meshes into SDL geometry calls. DrawFrame collects the items
 * from the drawables, clears the target and passes the list to DrawList, which sorts it, maps
 * world vertices to pixels, cuts up triangles whose texture repeats and makes at most one geometry
 * call per item. Textures are uploaded when first needed and cached by name in Impl; the frame
 * counter that ages the run-time ones moves on once per DrawList.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureLibrary.h"

namespace sluice {

namespace {

// Textures made for run-time images (text) are let go after this many frames unused.
constexpr int kDynamicTextureFrames = 120;
// A triangle spanning more texture repeats than this is drawn with its texture clamped.
constexpr int kMaxRepeatCells = 4096;
const Color kNoCameraBackground{0.16f, 0.18f, 0.24f, 1};

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// A corner already in screen pixels, whose u and v still count texture repeats until AddRepeated
// maps them into a cell.
struct V {
    float x, y, u, v;
    Color c;
};

V Mix(const V& a, const V& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t, Color::Lerp(a.c, b.c, t)};
}

// Where an edge crosses a cell line. Worked out from the edge's ends in a fixed order, so the
// two triangles sharing an edge get the very same point and no crack opens between them.
V Cross(const V& a, const V& b, int axis, float bound) {
    bool swap = a.x > b.x || (a.x == b.x && a.y > b.y);
    const V& p = swap ? b : a;
    const V& q = swap ? a : b;
    float pv = axis == 0 ? p.u : p.v, qv = axis == 0 ? q.u : q.v;
    // ClipAxis calls this only for ends on different sides of bound, so qv and pv differ and the
    // divisor isn't zero. With pv 0.5, qv 2.5 and bound 1, t is 0.25. The coordinate is then set
    // to bound itself, as the interpolation may round to either side of it.
    V out = Mix(p, q, (bound - pv) / (qv - pv));
    (axis == 0 ? out.u : out.v) = bound;
    return out;
}

// Keeps the part of a polygon where coordinate axis (0: u, 1: v) compares to bound as asked.
std::vector<V> ClipAxis(const std::vector<V>& in, int axis, float bound, bool keepAbove) {
    std::vector<V> out;
    auto side = [&](const V& p) {
        float value = axis == 0 ? p.u : p.v;
        return keepAbove ? value - bound : bound - value;
    };
    // Walks the closed ring of edges, keeping each starting corner on the wanted side and adding a
    // crossing where an edge changes side. A corner exactly on bound counts as inside. One cut can
    // turn a triangle into a four-cornered piece or leave nothing.
    for (size_t i = 0; i < in.size(); ++i) {
        const V& a = in[i];
        const V& b = in[(i + 1) % in.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) out.push_back(Cross(a, b, axis, bound));
    }
    return out;
}

SDL_Vertex ToSdl(const V& p) {
    return {{p.x, p.y}, {Byte(p.c.r), Byte(p.c.g), Byte(p.c.b), Byte(p.c.a)}, {p.u, p.v}};
}

// SDL's software renderer snaps corners down to whole pixels, so the cells of a repeated
// texture can show hairlines between them where a cell line runs across a mesh. A mesh that
// allows it (opaque, with no grown geometry of its own) has each cell drawn half a pixel larger
// on every side: its neighbours overlap it, which no one can see.
constexpr float kCellGrowthPixels = 0.5f;

// Moves each corner away from the average of the corners, on each axis by itself: a square from 10
// to 20 becomes 9.5 to 20.5. The texture coordinates stay, so the picture stretches slightly. The
// cell must not be empty, which the caller's size check ensures.
void GrowCell(std::vector<V>& cell) {
    float cx = 0, cy = 0;
    for (const V& p : cell) cx += p.x, cy += p.y;
    cx /= static_cast<float>(cell.size()), cy /= static_cast<float>(cell.size());
    for (V& p : cell) {
        p.x += p.x > cx ? kCellGrowthPixels : p.x < cx ? -kCellGrowthPixels : 0;
        p.y += p.y > cy ? kCellGrowthPixels : p.y < cy ? -kCellGrowthPixels : 0;
    }
}

// SDL wants texture coordinates in 0..1: a triangle that runs over several repeats of its
// texture is cut along the cell lines and each piece mapped into its own cell.
void AddRepeated(const V tri[3], bool overlapCells, std::vector<SDL_Vertex>& out) {
    float u0 = std::min({tri[0].u, tri[1].u, tri[2].u}),
          u1 = std::max({tri[0].u, tri[1].u, tri[2].u});
    float v0 = std::min({tri[0].v, tri[1].v, tri[2].v}),
          v1 = std::max({tri[0].v, tri[1].v, tri[2].v});
    // Whole-numbered cells touched by the triangle's range, the end exclusive: u from 0.5 to 2.25
    // gives 0 and 3, so cells 0, 1 and 2.
    int ci0 = static_cast<int>(std::floor(u0)), ci1 = static_cast<int>(std::ceil(u1));
    int cj0 = static_cast<int>(std::floor(v0)), cj1 = static_cast<int>(std::ceil(v1));
    // When all corners share a whole coordinate, say u = 2, floor and ceil agree; without this
    // there would be no cell and the triangle would vanish.
    ci1 = std::max(ci1, ci0 + 1);
    cj1 = std::max(cj1, cj0 + 1);
    // Counts the cells of the bounding range, not those the triangle really covers. A range of 64
    // by 64 is still cut up, 65 by 64 is not.
    if (static_cast<long>(ci1 - ci0) * (cj1 - cj0) > kMaxRepeatCells) {
        for (int k = 0; k < 3; ++k) {
            V p = tri[k];
            p.u = Clamp01(p.u), p.v = Clamp01(p.v);
            out.push_back(ToSdl(p));
        }
        return;
    }
    std::vector<V> whole(tri, tri + 3);
    for (int i = ci0; i < ci1; ++i) {
        // Cutting a column first lets one pair of u cuts serve all its cells.
        std::vector<V> column = ClipAxis(ClipAxis(whole, 0, i, true), 0, i + 1, false);
        if (column.size() < 3) continue;
        for (int j = cj0; j < cj1; ++j) {
            std::vector<V> cell = ClipAxis(ClipAxis(column, 1, j, true), 1, j + 1, false);
            if (cell.size() < 3) continue;
            // Back to 0..1 within the cell: u = 2.25 in cell 2 becomes 0.25. The clamp takes off
            // rounding that strays past the ends.
            for (V& p : cell) p.u = Clamp01(p.u - i), p.v = Clamp01(p.v - j);
            if (overlapCells) GrowCell(cell);
            // A triangle cut by straight lines stays convex, so a fan from its first corner fills
            // it; five corners give three triangles.
            for (size_t k = 1; k + 1 < cell.size(); ++k) {
                out.push_back(ToSdl(cell[0]));
                out.push_back(ToSdl(cell[k]));
                out.push_back(ToSdl(cell[k + 1]));
            }
        }
    }
}

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl;
    struct Cached {
        SDL_Texture* texture = nullptr;
        // Holding the uploaded image keeps its address from being reused, so a differing pointer
        // reliably means a different image.
        std::shared_ptr<const PixelImage> source;
        int lastUsed = 0;
    };
    std::map<std::string, Cached> textures;
    int frame = 0;
    int triangles = 0;

    // Gives the texture for a name, uploading again when the library returns another image object
    // than last time. An image altered in place goes unnoticed, as only pointers are compared.
    // Null for an unknown or zero-sized image or a failed creation; DrawList then skips the item.
    SDL_Texture* Texture(const std::string& name) {
        auto image = TextureLibrary::Find(name);
        if (!image || image->width <= 0 || image->height <= 0) return nullptr;
        Cached& c = textures[name];
        // Marked before the early return, or a texture in steady use would age and be evicted.
        c.lastUsed = frame;
        if (c.texture && c.source == image) return c.texture;
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image->width, image->height);
        c.source = image;
        if (!c.texture) return nullptr;
        SDL_UpdateTexture(c.texture, nullptr, image->rgba.data(), image->width * 4);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        return c.texture;
    }

    // Ages out only names that start with "dynamic:"; the others stay until the destructor. One
    // last used in frame 10 survives frame 130 and goes in frame 131.
    void Evict() {
        for (auto it = textures.begin(); it != textures.end();) {
            bool dynamic = it->first.rfind("dynamic:", 0) == 0;
            if (dynamic && frame - it->second.lastUsed > kDynamicTextureFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : impl(std::make_unique<Impl>()) {
    impl->sdl = sdl;
}

// SDL frees a renderer's textures along with it, so these have to be destroyed while it still
// exists.
Renderer::~Renderer() {
    for (auto& [name, c] : impl->textures)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

int Renderer::LastTriangleCount() const {
    return impl->triangles;
}

void Renderer::Collect(Engine& engine, RenderList& list) {
    auto visit = [&](Scene& scene) {
        scene.ForEachActiveNode([&](Node& n) {
            for (auto& c : n.Components())
                if (Drawable* d = c->AsDrawable(); d && d->IsEnabled()) d->Draw(list);
        });
    };
    // On equal layer and sortingOrder, the persistent scene's items are drawn over the active
    // scene's because they are added later.
    if (engine.HasActiveScene()) visit(engine.GetActiveScene());
    visit(engine.GetPersistentScene());
}

void Renderer::DrawFrame(Engine& engine) {
    RenderList list;
    Collect(engine, list);
    // The active scene's camera wins over one in the persistent scene. With neither, the frame
    // gets the fallback background and only screen items.
    Camera* camera = engine.HasActiveScene() ? Camera::Main(engine.GetActiveScene()) : nullptr;
    if (!camera) camera = Camera::Main(engine.GetPersistentScene());
    Color bg = camera ? camera->backgroundColor : kNoCameraBackground;
    SDL_SetRenderDrawColor(impl->sdl, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderSetClipRect(impl->sdl, nullptr);
    SDL_RenderClear(impl->sdl);
    DrawList(list, camera, engine.ScreenWidth(), engine.ScreenHeight());
}

void Renderer::DrawList(RenderList& list, const Camera* camera, int width, int height) {
    ++impl->frame;
    impl->triangles = 0;
    auto& items = list.Items();
    // Only a stable sort keeps the order of adding for equal keys. The layer comparison relies on
    // World being declared before Screen.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.sortingOrder < b.sortingOrder;
    });

    Vec3 eye = camera ? camera->GetNode().GetPosition() : Vec3{};
    // Pixels per world unit. orthographicSize is half the visible height, so 5 on a screen 600
    // pixels high gives 60. The lower bound keeps a size of zero from dividing by zero.
    float ppu = camera ? height / (2.0f * std::max(camera->orthographicSize, 1e-6f)) : 1.0f;
    float halfW = width * 0.5f, halfH = height * 0.5f;

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    for (auto& item : items) {
        if (item.vertices.empty()) continue;
        bool world = item.layer == RenderList::Layer::World;
        if (world && !camera) continue;
        SDL_Texture* texture = item.texture.empty() ? nullptr : impl->Texture(item.texture);
        if (!item.texture.empty() && !texture) continue;

        auto toScreen = [&](const Vertex2D& v) -> V {
            float x = v.position.x, y = v.position.y;
            // Screen y grows downwards, hence the minus. At 60 pixels per unit on 800 by 600, a
            // point one unit right of and above the eye lands at (460, 240).
            if (world) x = halfW + (x - eye.x) * ppu, y = halfH - (y - eye.y) * ppu;
            return {x, y, v.uv.x, v.uv.y, v.color};
        };
        bool repeats = false;
        if (texture)
            for (const auto& v : item.vertices)
                if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) {
                    // A single vertex outside 0..1 sends the whole item down the slower cutting
                    // path.
                    repeats = true;
                    break;
                }

        verts.clear();
        indices.clear();
        if (repeats) {
            auto corner = [&](size_t k) {
                return item.indices.empty() ? static_cast<int>(k) : item.indices[k];
            };
            size_t n = item.indices.empty() ? item.vertices.size() : item.indices.size();
            // One or two corners left over at the end make no triangle and are ignored.
            for (size_t k = 0; k + 2 < n; k += 3) {
                V tri[3] = {toScreen(item.vertices[corner(k)]),
                            toScreen(item.vertices[corner(k + 1)]),
                            toScreen(item.vertices[corner(k + 2)])};
                // The pieces come out as a plain triangle list, so indices stays empty on this
                // path.
                AddRepeated(tri, item.overlapCells, verts);
            }
        } else {
            for (const auto& v : item.vertices) verts.push_back(ToSdl(toScreen(v)));
            indices = item.indices;
        }
        if (verts.empty()) continue;

        SDL_BlendMode blend =
            item.blend == RenderList::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // otherwise, so both are set. Items sharing a cached texture may blend differently, so it
        // is set anew for each.
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderDrawBlendMode(impl->sdl, blend);
        if (item.clipped) {
            SDL_Rect r{static_cast<int>(std::floor(item.clip.x)),
                       static_cast<int>(std::floor(item.clip.y)),
                       static_cast<int>(std::ceil(item.clip.width)),
                       static_cast<int>(std::ceil(item.clip.height))};
            // An empty rectangle hides the whole item. No clip has been set yet, so there is
            // nothing to undo.
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(impl->sdl, &r);
        }
        SDL_RenderGeometry(impl->sdl, texture, verts.data(), static_cast<int>(verts.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
        if (item.clipped) SDL_RenderSetClipRect(impl->sdl, nullptr);
        // Counts what SDL was given, so one repeating triangle can add many.
        impl->triangles += static_cast<int>((indices.empty() ? verts.size() : indices.size()) / 3);
    }
    // Comes last, when the textures this frame used already carry its number.
    impl->Evict();
}

}  // namespace sluice
