#pragma once

#include <nlohmann/json_fwd.hpp>

namespace sluice {

// Content's documents; headers that only pass them on need no more than this.
using Json = nlohmann::json;

}  // namespace sluice
