// Merge plan: which merge runs a pass takes, and how the record buffer is
// shared among them.
//
// Pure arithmetic over the runs' memory needs (each run's longest record
// plus its framing), so every rule can be tested on figures alone. The runs
// are kept in the order of the input data; a pass takes a stretch of
// neighbouring runs and its output takes their place, so records that
// compare equal always come out in input order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sort {

// Most merge files open at once, the output merge file included. The
// system may allow fewer (found at the first refused open); never more,
// so that passes and statistics are the same on every machine. Chosen by
// bench/merge_fan_in.sh: fewer inputs add passes over the data, more
// inputs shrink each input's share of the buffer and so every read. The
// benchmark builds other values through TMARKSRT_FAN_IN_CAP.
#ifdef TMARKSRT_FAN_IN_CAP
inline constexpr std::size_t kMergeFanInCap = TMARKSRT_FAN_IN_CAP;
#else
inline constexpr std::size_t kMergeFanInCap = 32;
#endif
// An intermediate pass needs two inputs and its output merge file open.
inline constexpr std::size_t kFilesForIntermediatePass = 3;

struct PassPlan {
  enum class Kind {
    kFinal,            // every remaining run, into the final output
    kIntermediate,     // runs [first, first + count) into a new merge file
    kTooLittleMemory,  // two runs' longest records do not fit together
    kTooFewHandles,    // the open limit leaves no room for two inputs and an output
  };
  Kind kind = Kind::kFinal;
  std::size_t first = 0;
  std::size_t count = 0;
};

// The next pass over runs whose memory needs are `needs` (in data order).
// `cursor` is where the previous intermediate pass left its output plus
// one (0 at the start): passes work along the runs from there, as a queue
// would, and wrap to the front when fewer than two runs lie beyond it.
// `open_limit` is the number of merge files that may be open at once.
//
// A final pass needs every run open and every need within `buffer_size`.
// An intermediate pass takes the fewest runs that leave the next pass a
// full set of inputs (never more than open_limit - 1, since the output
// needs a handle), then fewer while their needs exceed the buffer; it
// always takes at least two, so the number of runs falls with every pass.
// When no two runs fit together no pass can ever finish the sort, and
// that is said at once instead of after passes that cannot help.
PassPlan plan_pass(std::span<const std::uint64_t> needs, std::size_t cursor,
                   std::size_t open_limit, std::uint64_t buffer_size);

// The part of the buffer each input of a pass gets: an even share of what
// the needs leave free, plus the input's own need, so that every part holds
// at least one whole record and all of them refill in large reads.
// REQUIRES: the needs sum to at most buffer_size.
std::vector<std::uint64_t> share_buffer(std::span<const std::uint64_t> needs,
                                        std::uint64_t buffer_size);

}  // namespace sort
