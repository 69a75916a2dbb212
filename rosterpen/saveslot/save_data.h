#pragma once

#include <string>

namespace rosterpen {

/// The whole selected save file as bytes, changed in place and written back whole.
using SaveData = std::string;

}  // namespace rosterpen
