#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/FieldsFwd.h"

namespace sluice {

using Json = nlohmann::json;

// What a header needs to give a field type its own codec (an enum written by name):
//
//     template <>
//     struct FieldCodec<Ease> : PlainCodec<Ease> {
//         static bool Read(const Json& j, Ease& o, LoadContext& ctx, std::string& e);
//         static void Write(const Ease& o, Json& j, SaveContext& ctx);
//     };
template <class V>
struct PlainCodec {
    static void Copy(const V& src, V& dst, const Remap&) { dst = src; }
};

}  // namespace sluice
