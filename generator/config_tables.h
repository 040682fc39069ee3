// NetworkTable and RangeTable: the NDESC= and NETCONF= lines of TMARK.CFG,
// in file order, and how many of each a configuration may hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace generator {

// Capacity of the RangeTable (NETCONF= lines).
inline constexpr std::size_t kMaxRanges = 500;
// Capacity of the NetworkTable (NDESC= lines).
inline constexpr std::size_t kMaxNetworks = 99;

struct NetworkEntry {
  std::string code;
  std::string description;
};

// Entries in file order; entry k of the file is entries[k - 1].
struct NetworkTable {
  std::vector<NetworkEntry> entries;
  std::size_t network_count() const { return entries.size(); }
};

struct ConferenceRange {
  std::string code;
  std::string low;   // the number text as written; compared by NumericValue
  std::string high;  // likewise
  std::string type;  // "P", "R", "S" or "F"
};

// Entries in file order; the first range holding a number wins.
struct RangeTable {
  std::vector<ConferenceRange> entries;
  std::size_t range_count() const { return entries.size(); }
};

}  // namespace generator
