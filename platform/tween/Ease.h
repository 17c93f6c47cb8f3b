#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"

namespace sluice {

// The shape of a tween's progress over one pass: f(0) = 0 and f(1) = 1 exactly; the back and
// elastic curves overshoot in between.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// What a tween uses when none is set, as in the usual tweening libraries.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; t outside is clamped.
float EaseValue(Ease ease, float t);
// Content names are the enumerator names ("OutBack"), matched without regard to case.
const char* EaseName(Ease ease);
bool ParseEase(const std::string& name, Ease& out);

// Content writes an ease by name; its integer value is accepted too.
template <>
struct ValueTypeOf<Ease> {
    static const ValueType& Get();
};

}  // namespace sluice
