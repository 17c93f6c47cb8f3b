#pragma once

namespace sluice {

// Something a fade can act on: images, sprites and texts expose their colour's alpha here.
// A component implements it beside its base class; fades find it with GetComponents<Fadeable>.
class Fadeable {
  public:
    virtual ~Fadeable() = default;
    virtual void SetAlpha(float alpha) = 0;  // 0 transparent .. 1 opaque
    virtual float GetAlpha() const = 0;
};

}  // namespace sluice
