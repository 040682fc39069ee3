#include "sort/merge_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace sort {
namespace {

using Kind = PassPlan::Kind;

std::vector<std::uint64_t> equal_needs(std::size_t runs, std::uint64_t need) {
  return std::vector<std::uint64_t>(runs, need);
}

TEST(MergePlanTest, ChoosesThePass) {
  struct Case {
    std::string name;
    std::vector<std::uint64_t> needs;
    std::size_t cursor;
    std::size_t open_limit;
    std::uint64_t buffer;
    PassPlan expected;
  };
  const std::vector<Case> cases = {
      {"all open and fitting", equal_needs(10, 100), 0, 10, 1000, {Kind::kFinal, 0, 10}},
      {"two runs at the smallest limit", equal_needs(2, 100), 0, 2, 1000, {Kind::kFinal, 0, 2}},
      // Two over the limit: three runs merge, leaving nine and the new one.
      {"just over the limit", equal_needs(12, 10), 0, 10, 1000, {Kind::kIntermediate, 0, 3}},
      {"far over the limit", equal_needs(30, 10), 0, 10, 1000, {Kind::kIntermediate, 0, 9}},
      {"from the cursor", equal_needs(30, 10), 5, 10, 1000, {Kind::kIntermediate, 5, 9}},
      {"cursor near the end", equal_needs(30, 10), 26, 10, 1000, {Kind::kIntermediate, 26, 4}},
      {"one run beyond the cursor wraps", equal_needs(30, 10), 29, 10, 1000,
       {Kind::kIntermediate, 0, 9}},
      // Every run open, but their longest records do not fit together.
      {"memory limited", equal_needs(5, 300), 0, 10, 1000, {Kind::kIntermediate, 0, 3}},
      {"memory limited to a pair", {600, 400, 300, 10}, 0, 10, 1000, {Kind::kIntermediate, 0, 2}},
      {"memory shortens a long pass", {500, 400, 200, 10, 10, 10}, 0, 4, 1000,
       {Kind::kIntermediate, 0, 2}},
      // The pair at the front would fit, but the two largest never can.
      {"two largest do not fit", {10, 10, 600, 20, 500}, 0, 10, 1000, {Kind::kTooLittleMemory, 0, 0}},
      {"one record larger than the buffer", {1001, 1}, 0, 10, 1000, {Kind::kTooLittleMemory, 0, 0}},
      {"no handle for the output", equal_needs(3, 10), 0, 2, 1000, {Kind::kTooFewHandles, 0, 0}},
      {"no handle at all", equal_needs(3, 10), 0, 0, 1000, {Kind::kTooFewHandles, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PassPlan plan = plan_pass(c.needs, c.cursor, c.open_limit, c.buffer);
    EXPECT_EQ(plan.kind, c.expected.kind);
    EXPECT_EQ(plan.first, c.expected.first);
    EXPECT_EQ(plan.count, c.expected.count);
  }
}

// Plays whole merge phases on figures: every pass must shrink the runs, stay
// within the handles and the buffer, and the phase must end in one final
// pass, never loop. The data must be read about as often as a balanced
// merge tree reads it, not once per pass.
TEST(MergePlanTest, EveryPhaseEndsInOneFinalPass) {
  struct Case {
    std::vector<std::uint64_t> needs;
    std::size_t open_limit;
    std::uint64_t buffer;
    std::size_t expected_passes;
  };
  std::vector<std::uint64_t> mixed;
  for (std::uint64_t i = 0; i < 200; ++i) mixed.push_back(1 + (i * 7919) % 300);
  const std::vector<Case> cases = {
      {equal_needs(2, 10), 16, 1000, 1},
      {equal_needs(16, 10), 16, 1000, 1},
      {equal_needs(17, 10), 16, 1000, 2},
      {equal_needs(12, 10), 10, 1000, 2},
      {equal_needs(30, 10), 10, 1000, 4},
      {equal_needs(1600, 1), 16, 2000, 0},
      {equal_needs(300, 1), 10, 2000, 0},
      {equal_needs(100, 10), 3, 1000, 98},
      {equal_needs(8, 400), 16, 1000, 7},
      {mixed, 16, 620, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.needs.size()) + " runs, limit " + std::to_string(c.open_limit));
    std::vector<std::uint64_t> needs = c.needs;
    std::vector<std::uint64_t> weights(needs.size(), 1);  // input runs in each run
    std::uint64_t runs_read = 0;
    std::size_t cursor = 0;
    std::size_t passes = 0;
    for (;;) {
      ASSERT_LT(passes, c.needs.size()) << "the passes do not end";
      const PassPlan plan = plan_pass(needs, cursor, c.open_limit, c.buffer);
      ++passes;
      ASSERT_TRUE(plan.kind == Kind::kFinal || plan.kind == Kind::kIntermediate);
      const auto begin = needs.begin() + static_cast<std::ptrdiff_t>(plan.first);
      const auto end = begin + static_cast<std::ptrdiff_t>(plan.count);
      EXPECT_LE(std::accumulate(begin, end, std::uint64_t{0}), c.buffer);
      const auto weight_begin = weights.begin() + static_cast<std::ptrdiff_t>(plan.first);
      const auto weight_end = weight_begin + static_cast<std::ptrdiff_t>(plan.count);
      const std::uint64_t weight = std::accumulate(weight_begin, weight_end, std::uint64_t{0});
      runs_read += weight;
      if (plan.kind == Kind::kFinal) {
        EXPECT_EQ(plan.count, needs.size());
        EXPECT_LE(plan.count, c.open_limit);
        break;
      }
      ASSERT_GE(plan.count, 2u);
      ASSERT_LT(plan.count, c.open_limit);
      ASSERT_LE(plan.first + plan.count, needs.size());
      const std::uint64_t merged = *std::max_element(begin, end);
      *begin = merged;
      needs.erase(begin + 1, end);
      *weight_begin = weight;
      weights.erase(weight_begin + 1, weight_end);
      cursor = plan.first + 1;
    }
    if (c.expected_passes != 0) {
      EXPECT_EQ(passes, c.expected_passes);
    }
    // Where memory allows a full set of inputs, the handles alone decide.
    const std::uint64_t total = std::accumulate(c.needs.begin(), c.needs.end(), std::uint64_t{0});
    if (c.open_limit > kFilesForIntermediatePass && total <= c.buffer) {
      const double levels = std::ceil(std::log(static_cast<double>(c.needs.size())) /
                                      std::log(static_cast<double>(c.open_limit - 1)));
      EXPECT_LE(static_cast<double>(runs_read) / static_cast<double>(c.needs.size()), levels + 1);
    }
  }
}

TEST(MergePlanTest, SharesLeaveEveryInputItsNeedAndUseTheBuffer) {
  struct Case {
    std::vector<std::uint64_t> needs;
    std::uint64_t buffer;
    std::vector<std::uint64_t> expected;
  };
  const std::vector<Case> cases = {
      {{10, 20, 30}, 100, {23, 33, 43}},
      {{0, 0}, 655'360, {327'680, 327'680}},
      // Records as long as a fixed length of 65535 with their prefixes: each
      // part still holds whole records.
      {{65'539, 65'539}, 655'360, {327'680, 327'680}},
      {{600, 400}, 1000, {600, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.needs));
    EXPECT_EQ(share_buffer(c.needs, c.buffer), c.expected);
  }
}

}  // namespace
}  // namespace sort
