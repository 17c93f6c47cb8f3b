/*
 * Folds the physics bodies, liquid particles and sand outlines of a scene into one 64-bit number,
 * so that two states can be compared by their hashes. The values are fed in one by one and their
 * order counts: the same nodes visited in another order give another hash.
 */
#include "game/core/WorldHash.h"

#include <cstring>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice {

namespace {

// 64-bit FNV-1a over the bytes of each value.
class Fnv {
  public:
    template <class T>
    void Add(const T& value) {
        // Hashes the raw bytes, so 0.0 and -0.0 differ although they compare equal. T must be
        // trivially copyable and free of padding, whose bytes are unspecified.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

uint64_t WorldHash::Of(Scene& scene) {
    Fnv fnv;
    scene.ForEachNode([&](Node& node) {
        for (auto* body : node.GetComponents<Rigidbody2D>()) {
            fnv.Add(body->GetPosition());
            fnv.Add(body->GetRotation());
            fnv.Add(body->GetVelocity());
            fnv.Add(body->GetAngularVelocity());
            fnv.Add(body->IsSimulated());
            fnv.Add(body->IsKinematic());
        }
        if (auto* particle = node.GetComponent<LiquidParticle>()) {
            fnv.Add(particle->IsActive());
            fnv.Add(particle->isInsideTruck);
        }
        for (auto* sand : node.GetComponents<SandTerrain>()) {
            fnv.Add(sand->columns);
            fnv.Add(sand->rows);
            for (int row = 0; row < sand->rows; ++row) {
                for (int column = 0; column < sand->columns; ++column) {
                    for (const auto& path : sand->BlockPaths(column, row)) {
                        // The point count marks where a path ends. Without it, paths of 2 and 3
                        // points would feed the same bytes as paths of 3 and 2 over the same
                        // points.
                        fnv.Add(path.size());
                        for (const auto& point : path) {
                            fnv.Add(point.X);
                            fnv.Add(point.Y);
                        }
                    }
                }
            }
        }
    });
    return fnv.hash;
}

std::string WorldHash::Hex(uint64_t hash) {
    static const char* const digits = "0123456789abcdef";
    std::string out(16, '0');
    // The lowest four bits go into the last place first, and leading zeros stay, so the text is 16
    // characters long for any hash.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[i] = digits[hash & 0xf];
    return out;
}

}  // namespace sluice
