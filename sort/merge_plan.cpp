#include "sort/merge_plan.h"

#include <algorithm>
#include <numeric>

namespace sort {
namespace {

std::uint64_t sum_of(std::span<const std::uint64_t> needs) {
  return std::accumulate(needs.begin(), needs.end(), std::uint64_t{0});
}

// Every pass merges some runs, so in the end the run holding the largest
// need meets the run holding the second largest in one pass: when those two
// do not fit together, nothing will.
bool two_largest_fit(std::span<const std::uint64_t> needs, std::uint64_t buffer_size) {
  std::uint64_t largest = 0;
  std::uint64_t second = 0;
  for (std::uint64_t need : needs) {
    if (need > largest) {
      second = largest;
      largest = need;
    } else if (need > second) {
      second = need;
    }
  }
  return largest <= buffer_size && second <= buffer_size - largest;
}

}  // namespace

PassPlan plan_pass(std::span<const std::uint64_t> needs, std::size_t cursor,
                   std::size_t open_limit, std::uint64_t buffer_size) {
  const std::size_t runs = needs.size();
  if (!two_largest_fit(needs, buffer_size)) return {PassPlan::Kind::kTooLittleMemory, 0, 0};
  if (runs <= open_limit && sum_of(needs) <= buffer_size) {
    return {PassPlan::Kind::kFinal, 0, runs};
  }
  if (open_limit < kFilesForIntermediatePass) return {PassPlan::Kind::kTooFewHandles, 0, 0};

  // With more runs than handles, take just enough that the runs left plus
  // the new one make a full final set; with few runs but too little memory,
  // take as many as fit.
  std::size_t count = runs > open_limit ? std::min(open_limit - 1, runs - open_limit + 1)
                                        : std::min(open_limit - 1, runs - 1);
  const std::size_t first = cursor + 2 <= runs ? cursor : 0;
  count = std::min(count, runs - first);
  while (count > 2 && sum_of(needs.subspan(first, count)) > buffer_size) --count;
  return {PassPlan::Kind::kIntermediate, first, count};
}

std::vector<std::uint64_t> share_buffer(std::span<const std::uint64_t> needs,
                                        std::uint64_t buffer_size) {
  std::vector<std::uint64_t> parts(needs.begin(), needs.end());
  if (needs.empty()) return parts;
  const std::uint64_t spare = (buffer_size - sum_of(needs)) / needs.size();
  for (std::uint64_t& part : parts) part += spare;
  return parts;
}

}  // namespace sort
