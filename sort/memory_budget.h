// The sort utility's memory figures, in one place.
//
// The original machine gave the sort one large block of up to 640 KB for
// record text and whatever was left of its 64 KB default data area for the
// entry array and output buffer. Modelling the free part of that data area
// as a fixed figure makes buffer sizes and statistics the same everywhere.
#pragma once

#include <cstddef>

namespace sort {

// The first request for the record buffer, lowered in steps on failure.
inline constexpr std::size_t kRecordBufferRequest = 655'360;
// The step by which a refused record-buffer request is lowered.
inline constexpr std::size_t kRecordBufferRequestStep = 512;
// Size of the default data area (data, stack and the work area together).
inline constexpr std::size_t kDefaultDataArea = 65'536;
// The largest block the default data area can still give once the
// program's own data and stack are in it: fixed so that every machine
// computes the same work area.
inline constexpr std::size_t kDefaultDataAreaLargestFree = 60'000;

}  // namespace sort
