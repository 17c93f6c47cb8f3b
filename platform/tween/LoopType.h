#pragma once

#include <string>

#include "platform/engine/FieldCodecFwd.h"

namespace sluice {

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// Content writes "restart" or "yoyo" (any case); the integer value is accepted too.
template <>
struct FieldCodec<LoopType> : PlainCodec<LoopType> {
    static bool Read(const Json& j, LoopType& o, LoadContext& ctx, std::string& e);
    static void Write(const LoopType& o, Json& j, SaveContext& ctx);
};

}  // namespace sluice
