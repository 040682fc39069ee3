/*
 * Checks the full text of the statistics report for several sets of counters. Each report is
 * written through Messages into an in-memory stream and compared byte for byte. The cases cover a
 * sort that fits in memory, one with merge files, empty input, counts beyond 32 bits with a clock
 * read before the start, and a ratio above 3276.7.
 */
#include "sort/statistics_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/fake_streams.h"

namespace sort {
namespace {

// One table row: the counters and clock reading passed to statistics_report, and the exact text
// expected on the stream.
struct ReportCase {
  std::string name;
  SortCounters counters;
  double now_seconds;
  std::string expected;
};

// Builds the counters field by field in the order of its parameters, so each case reads as one
// call. `written` feeds only the average-passes ratio.
SortCounters counters_of(std::uint64_t buffer, std::uint64_t read, std::uint64_t written,
                         std::uint64_t longest, std::uint64_t sort_comparisons,
                         std::uint64_t merge_comparisons, std::uint64_t files,
                         std::uint64_t passes, double start) {
  // Starts from a default SortCounters, and every field the report reads is set below.
  SortCounters counters;
  counters.buffer_size = buffer;
  counters.records_read = read;
  counters.records_written = written;
  counters.longest_record = longest;
  counters.sort_comparisons = sort_comparisons;
  counters.merge_comparisons = merge_comparisons;
  counters.merge_files_created = files;
  counters.merge_passes = passes;
  counters.start_seconds = start;
  return counters;
}

TEST(StatisticsReportTest, WritesEveryFigure) {
  // In the second case, 50,000 records written over 25,000 read give 20 tenths, shown as 2.0, and
  // 190.9 - 5.0 = 185.9 seconds truncate to 3:05. In the large case, 100,000,000,000 comparisons
  // over 3,000,000,000 records give 333 tenths, shown as 33.3.
  const std::vector<ReportCase> cases = {
      {"fits in memory",
       counters_of(655'360, 100, 100, 12, 1'234, 0, 0, 0, 1000.0), 1075.4,
       "\r\n    655360 bytes of buffer space available\r\n"
       "\r\n       100 records sorted\r\n"
       "        12 bytes in longest record\r\n"
       "\r\n      1234 sort phase comparisons\r\n"
       "         0 merge phase comparisons\r\n\r\n"
       "      1234 total comparisons\r\n"
       "      12.3 comparisons per input record\r\n"
       "\r\n         0 temporary merge files created\r\n"
       "         0 merge passes\r\n"
       "       1.0 average passes over data\r\n\r\n"
       "      1:15 elapsed time\r\n"},
      {"two merge files",
       counters_of(655'360, 25'000, 50'000, 47, 290'114, 24'999, 2, 1, 5.0), 190.9,
       "\r\n    655360 bytes of buffer space available\r\n"
       "\r\n     25000 records sorted\r\n"
       "        47 bytes in longest record\r\n"
       "\r\n    290114 sort phase comparisons\r\n"
       "     24999 merge phase comparisons\r\n\r\n"
       "    315113 total comparisons\r\n"
       "      12.6 comparisons per input record\r\n"
       "\r\n         2 temporary merge files created\r\n"
       "         1 merge passes\r\n"
       "       2.0 average passes over data\r\n\r\n"
       "      3:05 elapsed time\r\n"},
      // No record read: the ratios show 0.0 instead of dividing by zero.
      {"empty input", counters_of(655'360, 0, 0, 0, 0, 0, 0, 0, 7.0), 7.0,
       "\r\n    655360 bytes of buffer space available\r\n"
       "\r\n         0 records sorted\r\n"
       "         0 bytes in longest record\r\n"
       "\r\n         0 sort phase comparisons\r\n"
       "         0 merge phase comparisons\r\n\r\n"
       "         0 total comparisons\r\n"
       "       0.0 comparisons per input record\r\n"
       "\r\n         0 temporary merge files created\r\n"
       "         0 merge passes\r\n"
       "       0.0 average passes over data\r\n\r\n"
       "      0:00 elapsed time\r\n"},
      // Counts past 32 bits and ratios past 16 bits are shown whole; a clock
      // read before the start shows no time rather than a huge one.
      {"large counts",
       counters_of(655'360, 3'000'000'000, 9'000'000'000, 70'000, 96'000'000'000, 4'000'000'000,
                   4'700, 4'701, 50.0),
       49.0,
       "\r\n    655360 bytes of buffer space available\r\n"
       "\r\n3000000000 records sorted\r\n"
       "     70000 bytes in longest record\r\n"
       "\r\n96000000000 sort phase comparisons\r\n"
       "4000000000 merge phase comparisons\r\n\r\n"
       "100000000000 total comparisons\r\n"
       "      33.3 comparisons per input record\r\n"
       "\r\n      4700 temporary merge files created\r\n"
       "      4701 merge passes\r\n"
       "       3.0 average passes over data\r\n\r\n"
       "      0:00 elapsed time\r\n"},
      {"ratio beyond 3276.7",
       counters_of(1'000, 10, 10, 3, 40'001, 0, 0, 0, 0.0), 3'600.0,
       "\r\n      1000 bytes of buffer space available\r\n"
       "\r\n        10 records sorted\r\n"
       "         3 bytes in longest record\r\n"
       "\r\n     40001 sort phase comparisons\r\n"
       "         0 merge phase comparisons\r\n\r\n"
       "     40001 total comparisons\r\n"
       "    4000.1 comparisons per input record\r\n"
       "\r\n         0 temporary merge files created\r\n"
       "         0 merge passes\r\n"
       "       1.0 average passes over data\r\n\r\n"
       "     60:00 elapsed time\r\n"},
  };
  // Each case gets a fresh stream and Messages, so output from an earlier case cannot reach the
  // comparison.
  for (const ReportCase& c : cases) {
    // All cases share one test, so the case name is attached to any failure.
    SCOPED_TRACE(c.name);
    platform::StringFile stream;
    Messages messages(&stream, nullptr);
    statistics_report(messages, c.counters, c.now_seconds);
    // The expected text holds every blank line and CRLF ending, so any change in layout fails here
    // as well as a change in a figure.
    EXPECT_EQ(stream.contents(), c.expected);
  }
}

}  // namespace
}  // namespace sort
