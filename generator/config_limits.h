// The fixed shape of TMARK.CFG: its header and the lengths its values may
// take.
#pragma once

#include <cstddef>

namespace generator {

// Header lines of TMARK.CFG: the board name and two reserved lines.
inline constexpr int kConfigHeaderLines = 3;
// Length limits of configuration values.
inline constexpr std::size_t kMinNetworkDescription = 2;
inline constexpr std::size_t kMaxNetworkDescription = 17;
inline constexpr std::size_t kMinConfName = 3;
inline constexpr std::size_t kMaxConfName = 13;
inline constexpr std::size_t kMaxBottomLine = 70;
inline constexpr std::size_t kMaxNetLine = 78;
// A colour code: "@X" and two characters.
inline constexpr std::size_t kColorCodeLength = 4;

}  // namespace generator
