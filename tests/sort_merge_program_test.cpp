// End-to-end runs of the built TMARKSRT on inputs larger than its memory:
// every record format through the merge, against `LC_ALL=C sort -s` or a
// plain stable sort of the records; the reports of /S and /SV; a lowered
// open-file limit; and the work directory gone after every run, however it
// ended.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "sort/expected_messages_test_helpers.h"
#include "sort/merge_plan.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using sort::kMergeFanInCap;

// The record buffer and the entry limit of one fill, as the statistics
// report shows them: 655,360 bytes, and (60,000 - 15 - 8,192) / 4 entries
// of the design's work area.
constexpr std::size_t kFillBytes = 655'360;
constexpr std::size_t kFillEntries = 12'948;

using program_test::ProgramRun;
using program_test::read_file;
using program_test::write_file;

// What a run of TMARKSRT gets besides its arguments; the fixture turns it
// into a program_test::Launch in its scratch directory.
struct Launch {
  std::vector<std::string> arguments;
  std::string input_file;           // standard input from this file of the work directory
  int open_file_limit = 0;          // RLIMIT_NOFILE of the child; 0 leaves it
  std::string output_device;        // standard output on this device instead of a file
  bool output_to_closed_pipe = false;
};

Launch with_arguments(std::vector<std::string> arguments) {
  Launch launch;
  launch.arguments = std::move(arguments);
  return launch;
}

// Standard input from `input_file`, standard output to a device or a pipe
// whose reading end is closed.
Launch from_standard_input(std::string input_file, std::string output_device,
                           bool output_to_closed_pipe) {
  Launch launch;
  launch.input_file = std::move(input_file);
  launch.output_device = std::move(output_device);
  launch.output_to_closed_pipe = output_to_closed_pipe;
  return launch;
}

// A scratch directory: the program runs in `work`, its merge files go to
// `tmp` (TMP), and its standard streams are captured beside them.
class SortMergeProgramTest : public testing::Test {
 protected:
  SortMergeProgramTest() {
    fs::create_directory(work());
    fs::create_directory(tmp());
  }

  fs::path work() const { return root_ / "work"; }
  fs::path tmp() const { return root_ / "tmp"; }

  // Everything left under TMP: the work directory and merge files must be
  // gone after every run.
  std::vector<std::string> left_in_tmp() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(tmp())) {
      left.push_back(entry.path().lexically_relative(tmp()).string());
    }
    return left;
  }

  program_test::Launch InScratch(const Launch& launch) const {
    program_test::Launch full;
    full.argv = {TMARKSRT_PATH};
    full.argv.insert(full.argv.end(), launch.arguments.begin(), launch.arguments.end());
    full.directory = work();
    if (!launch.input_file.empty()) full.input = work() / launch.input_file;
    full.output = launch.output_device.empty() ? root_ / "stdout.bin" : fs::path(launch.output_device);
    full.error = root_ / "stderr.bin";
    full.output_to_closed_pipe = launch.output_to_closed_pipe;
    full.temporary = tmp();
    full.open_file_limit = launch.open_file_limit;
    return full;
  }

  pid_t Start(const Launch& launch) { return program_test::Start(InScratch(launch)); }

  // What the run wrote goes to the scratch files whatever its output was.
  ProgramRun Wait(pid_t child) { return program_test::Wait(child, InScratch({})); }

  ProgramRun Run(const Launch& launch) { return Wait(Start(launch)); }

  // `LC_ALL=C sort -s` with `options` on the CR LF lines of `input` in the
  // work directory. It sorts the lines without their CR, which it would
  // take for data.
  std::string gnu_sort(const std::string& options, const std::string& input) {
    const std::string sorted = (root_ / "gnu.out").string();
    const std::string command = "cd '" + work().string() + "' && sed 's/\\r$//' " + input +
                                " | LC_ALL=C sort -s " + options + " | sed 's/$/\\r/' > '" +
                                sorted + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_file(sorted);
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

// The lines of a message stream, without their line ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\n"); end != std::string::npos;
       start = end + 1, end = text.find("\n", start)) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A figure of the statistics report, or -1 when the line is missing.
long report_figure(const std::string& report, const std::string& label) {
  for (const std::string& text : lines_of(report)) {
    if (!text.ends_with(" " + label)) continue;
    const std::size_t digits = text.find_first_not_of(' ');
    return std::stol(text.substr(digits, text.size() - label.size() - 1 - digits));
  }
  return -1;
}

// Random printable text of `length` bytes without `avoid`.
std::string random_text(std::mt19937& random, std::size_t length, char avoid = '\0') {
  std::string text;
  while (text.size() < length) {
    const char c = static_cast<char>(' ' + random() % 95);
    if (c != avoid) text += c;
  }
  return text;
}

// One record format: how to make its records, its switches, and the
// expected output for an input.
struct Format {
  std::string name;
  std::vector<std::string> switches;
  std::function<std::string(std::mt19937&)> record;  // as it appears in the input
  // Expected output, or empty to ask GNU sort with `gnu_options`.
  std::function<std::string(const std::vector<std::string>&)> expected;
  std::string gnu_options;
};

std::string line(std::mt19937& random) { return random_text(random, random() % 200) + "\r\n"; }

std::string csv_line(std::mt19937& random) {
  std::string text;
  for (int field = 0; field < 5; ++field) {
    if (field > 0) text += ',';
    // Few values in the third field, so that the first field often decides.
    text += field == 2 ? std::string(1, static_cast<char>('a' + random() % 4))
                       : random_text(random, 1 + random() % 30, ',');
  }
  return text + "\r\n";
}

// One to three lines of text, then the empty line that ends the record.
std::string multi_line_record(std::mt19937& random) {
  std::string text;
  const int lines = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < lines; ++i) text += random_text(random, 1 + random() % 60) + "\r\n";
  return text + "\r\n";
}

std::string fixed_record(std::mt19937& random) { return random_text(random, 20); }

// Records in a stable order by `key`.
std::string stable_sorted(std::vector<std::string> records,
                          const std::function<std::string(const std::string&)>& key) {
  std::stable_sort(records.begin(), records.end(),
                   [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  std::string out;
  for (const std::string& record : records) out += record;
  return out;
}

// A multi-line record's first line: every line of such a record, the last
// one too, ends in an inner line mark, so first lines compare as they are.
std::string first_line_key(const std::string& record) {
  return record.substr(0, record.find("\r\n"));
}

std::vector<Format> formats() {
  return {
      {"plain lines", {}, line, nullptr, ""},
      {"keyed lines", {"/20:5", "/-1:3"}, line, nullptr, "-t '\x01' -k1.20,1.24 -k1.1,1.3r"},
      {"delimited", {"/D", "/3.", "/-1."}, csv_line, nullptr, "-t, -k3,3 -k1,1r"},
      {"multi-line", {"/T", "/1."}, multi_line_record,
       [](const std::vector<std::string>& records) {
         return stable_sorted(records, first_line_key);
       },
       ""},
      {"fixed length", {"/F20"}, fixed_record,
       [](const std::vector<std::string>& records) {
         return stable_sorted(records, [](const std::string& r) { return r; });
       },
       ""},
  };
}

// Inputs of every size that matters to the merge, in every format: sorted,
// a permutation of the input, the expected number of merge files, and
// nothing left under TMP.
TEST_F(SortMergeProgramTest, EveryFormatAndSizeComesOutSorted) {
  struct Size {
    std::string name;
    std::size_t bytes;      // stop before the input grows past this
    std::size_t records;    // or holds this many records
    bool merges;            // merge files are expected
    bool intermediate;      // more runs than one pass can take
  };
  const std::vector<Size> sizes = {
      {"empty", 0, 0, false, false},
      {"one record", kFillBytes, 1, false, false},
      {"just under one fill", kFillBytes - 300, kFillEntries - 1, false, false},
      {"just over one fill", kFillBytes + 2'000, kFillEntries + 200, true, false},
      {"more runs than one pass takes", (kMergeFanInCap + 3) * kFillBytes,
       (kMergeFanInCap + 3) * kFillEntries, true, true},
  };
  std::mt19937 random(2026);
  for (const Format& format : formats()) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(format.name + ", " + size.name);
      std::vector<std::string> records;
      std::string input;
      while (records.size() < size.records) {
        std::string record = format.record(random);
        if (input.size() + record.size() > size.bytes) break;
        input += record;
        records.push_back(std::move(record));
      }
      write_file(work() / "in.txt", input);
      std::vector<std::string> arguments = {"in.txt", "out.txt", "/S"};
      arguments.insert(arguments.end(), format.switches.begin(), format.switches.end());

      const ProgramRun run = Run(with_arguments(arguments));
      ASSERT_EQ(run.exit_code, 0) << run.error;
      const std::string expected =
          format.expected ? format.expected(records) : gnu_sort(format.gnu_options, "in.txt");
      EXPECT_TRUE(read_file(work() / "out.txt") == expected);
      EXPECT_EQ(report_figure(run.error, "records sorted"), static_cast<long>(records.size()));
      const long merge_files = report_figure(run.error, "temporary merge files created");
      const long passes = report_figure(run.error, "merge passes");
      EXPECT_EQ(merge_files >= 2, size.merges) << merge_files;
      EXPECT_EQ(passes > 1, size.intermediate) << passes;
      EXPECT_EQ(left_in_tmp(), std::vector<std::string>{});
    }
  }
}

// Strips what differs from machine to machine and from one comparison
// scheme to another: comparison counts and the elapsed seconds.
std::string without_counts(const std::string& report) {
  const struct {
    std::string label;
    std::string mask;
  } masked[] = {
      {"sort phase comparisons", "#"},   {"merge phase comparisons", "#"},
      {"total comparisons", "#"},        {"comparisons per input record", "#.#"},
      {"elapsed time", "#:##"},
  };
  std::string text;
  for (std::string line : lines_of(report)) {
    for (const auto& m : masked) {
      if (line.ends_with(" " + m.label)) line = m.mask + " " + m.label;
    }
    text += line + "\n";
  }
  return text;
}

std::string statistics(long records, long longest, long merge_files, long passes,
                       const std::string& average_passes) {
  auto figure = [](long value) {
    std::string text = std::to_string(value);
    return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
  };
  return std::string("\n") + figure(kFillBytes) + " bytes of buffer space available\n" +
         "\n" + figure(records) + " records sorted\n" +
         figure(longest) + " bytes in longest record\n" +
         "\n# sort phase comparisons\n" +
         "# merge phase comparisons\n\n" +
         "# total comparisons\n" +
         "#.# comparisons per input record\n" +
         "\n" + figure(merge_files) + " temporary merge files created\n" +
         figure(passes) + " merge passes\n" +
         "       " + average_passes + " average passes over data\n\n" +
         "#:## elapsed time\n";
}

TEST_F(SortMergeProgramTest, ReportsOfASortInMemoryAndOfOneWithTwoMergeFiles) {
  // Records of 100 bytes: 6,553 fit into the first fill, the rest into a
  // second one.
  std::string two_fills;
  for (int i = 0; i < 7'000; ++i) {
    const std::string number = std::to_string((i * 7'919) % 7'000);
    two_fills += std::string(98 - number.size(), 'r') + number + "\r\n";
  }
  const struct {
    std::string name;
    std::string input;
    std::string level;
    std::string expected;
  } cases[] = {
      {"in memory, /S", "delta\r\nalpha\r\ncharlie\r\n", "/S",
       statistics(3, 9, 0, 0, "1.0")},
      {"in memory, /SV", "delta\r\nalpha\r\ncharlie\r\n", "/SV",
       "Begin sort phase\nSorting 3 records to final output file\n"
       "No merge phase necessary\n" + statistics(3, 9, 0, 0, "1.0")},
      {"two merge files, /SV", two_fills, "/SV",
       "Begin sort phase\n"
       "Sorting 6553 records to merge file 1\n"
       "Sorting 447 records to merge file 2\n"
       "Begin merge phase\n"
       "Merging 7000 records from files 1 through 2 into final output file\n" +
           statistics(7'000, 100, 2, 1, "2.0")},
      {"empty input, /S", "", "/S", statistics(0, 0, 0, 0, "0.0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(work() / "in.txt", c.input);
    const ProgramRun run = Run(with_arguments({"in.txt", "out.txt", c.level}));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(without_counts(run.error), c.expected);
    EXPECT_EQ(read_file(work() / "out.txt"), gnu_sort("", "in.txt"));
  }
}

// With few handles the merge needs intermediate passes; the running status
// shows one line naming a merge file for each, before the final one. The
// handles that /X holds count against the limit too.
TEST_F(SortMergeProgramTest, FewHandlesBringIntermediatePasses) {
  std::mt19937 random(9);
  std::string input;
  while (input.size() < 9 * kFillBytes) input += line(random);
  write_file(work() / "in.txt", input);
  write_file(work() / "TMARKSRT.C", "held open by /X");
  // Beside the merge files: the standard streams, the input, the output
  // and the locks on the output's work file and the work directory.
  const struct {
    std::string name;
    int open_file_limit;
    std::vector<std::string> extra;
    bool intermediate;
  } cases[] = {
      {"five merge files", 12, {}, true},
      {"twenty merge files", 27, {}, false},
      {"twenty, less fifteen held by /X", 27, {"/X15"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch = with_arguments({"in.txt", "out.txt", "/SV"});
    launch.arguments.insert(launch.arguments.end(), c.extra.begin(), c.extra.end());
    launch.open_file_limit = c.open_file_limit;
    const ProgramRun run = Run(launch);
    ASSERT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(read_file(work() / "out.txt"), gnu_sort("", "in.txt"));

    // What each "Merging ... into" line names as its output.
    std::vector<std::string> targets;
    for (const std::string& text : lines_of(run.error)) {
      const std::size_t into = text.find(" into ");
      if (text.starts_with("Merging ") && into != std::string::npos) {
        targets.push_back(text.substr(into + 6));
      }
    }
    ASSERT_FALSE(targets.empty()) << run.error;
    EXPECT_EQ(targets.size() > 1, c.intermediate) << run.error;
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
      EXPECT_TRUE(targets[i].starts_with("merge file ")) << targets[i];
    }
    EXPECT_EQ(targets.back(), "final output file");
    EXPECT_EQ(report_figure(run.error, "merge passes"), static_cast<long>(targets.size()));
    EXPECT_EQ(left_in_tmp(), std::vector<std::string>{});
  }
}

// However a sort with merge files ends, nothing stays under TMP.
TEST_F(SortMergeProgramTest, NothingIsLeftAfterAWriteFailureOrAClosedPipe) {
  std::mt19937 random(4);
  std::string input;
  while (input.size() < 3 * kFillBytes) input += line(random);
  write_file(work() / "in.txt", input);
  const struct {
    std::string name;
    Launch launch;
    int exit_code;
  } cases[] = {
      {"full device", from_standard_input("in.txt", "/dev/full", false), 5},
      {"closed pipe", from_standard_input("in.txt", "", true), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = Run(c.launch);
    EXPECT_EQ(run.exit_code, c.exit_code) << "signal " << run.signal;
    EXPECT_EQ(run.error, "ABORT - Error writing to merge or output file\n");
    EXPECT_EQ(left_in_tmp(), std::vector<std::string>{});
    EXPECT_EQ(read_file(work() / "in.txt"), input);
  }
}

TEST_F(SortMergeProgramTest, NothingIsLeftAfterASignal) {
  std::mt19937 random(5);
  std::string input;
  while (input.size() < 30 * kFillBytes) input += line(random);
  write_file(work() / "in.txt", input);
  const struct {
    int signal;
    std::vector<std::string> arguments;
  } cases[] = {
      {SIGINT, {"in.txt", "out.txt"}},
      {SIGTERM, {"in.txt", "out.txt"}},
      {SIGHUP, {"in.txt", "out.txt"}},
      {SIGTERM, {"in.txt"}},  // in place: the input stays as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    const pid_t child = Start(with_arguments(c.arguments));
    // Wait for the first merge file, so the signal meets a sort that has
    // something to clean up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (left_in_tmp().size() < 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, c.signal);
    const ProgramRun run = Wait(child);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(left_in_tmp(), std::vector<std::string>{});
    EXPECT_EQ(read_file(work() / "in.txt"), input);
    EXPECT_FALSE(fs::exists(work() / "in.$$$"));
  }
}

}  // namespace
