#include "sort/merge_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_environment.h"
#include "platform/fakes/fake_streams.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/open_file_limit.h"
#include "platform/fakes/wrapper_stack.h"
#include "sort/key_compare.h"
#include "sort/merge_plan.h"
#include "sort/record.h"

namespace sort {
namespace {

// Where the first record's length prefix lies in a merge file: right after
// the header.
constexpr std::size_t kFirstRecordLengthAt = kMergeHeaderSize;

constexpr std::size_t kBufferSize = 655'360;

// Merge files written the way the sort phase writes them, merged into a
// string, on the in-memory file system.
class MergePhaseTest : public ::testing::Test {
 protected:
  MergePhaseTest() {
    clock_.SetTimeOfDay(1234);
    use_keyed_lines(1);
  }

  // Lines ended by CR LF, ordered by their first `key_length` characters.
  void use_keyed_lines(std::uint16_t key_length) {
    parameters_.record_format = RecordFormat::kKeyedLines;
    parameters_.newline = kCrLf;
    parameters_.key_fields = {KeyField{0, 0, key_length, KeyType::kAscii, 1, compare_ascii}};
  }

  void use_fixed_length(std::uint16_t length) {
    parameters_.record_format = RecordFormat::kFixedLength;
    parameters_.fixed_length = length;
    parameters_.key_fields = {KeyField{0, 0, 10, KeyType::kAscii, 1, compare_ascii}};
  }

  // Comma-separated fields ended by CR LF, ordered by `keys`.
  void use_delimited(std::vector<KeyField> keys) {
    parameters_.record_format = RecordFormat::kDelimited;
    parameters_.newline = kCrLf;
    parameters_.field_delimiter = Newline(',');
    for (KeyField& key : keys) key.compare = key_compare_for(key.type);
    parameters_.key_fields = std::move(keys);
  }

  // A record as it lies in the buffer and the output: as it was read.
  std::string stored(const std::string& text) const {
    if (parameters_.record_format == RecordFormat::kFixedLength) return text;
    return text + "\r\n";
  }
  std::string external(const std::string& text) const { return stored(text); }

  // Writes merge file `number` holding `texts` (already in order). Its
  // header and run claim `claimed_count` records (-1: the true count).
  MergeRun add_run(int number, const std::vector<std::string>& texts, long claimed_count = -1) {
    std::uint64_t longest = 0;
    std::string body;
    for (const std::string& text : texts) {
      const std::string record = stored(text);
      longest = std::max<std::uint64_t>(longest, record.size());
      const auto prefix = encode_record_length(static_cast<std::uint32_t>(record.size()));
      body.append(prefix.begin(), prefix.end());
      body += record;
    }
    const std::uint64_t count = claimed_count < 0 ? texts.size() : static_cast<std::uint64_t>(claimed_count);
    const auto header = encode_merge_header(longest, count);
    files_.SetFile(work_.work_file_name(number), std::string(header.begin(), header.end()) + body);
    return MergeRun{number, longest, count};
  }

  // Runs merge_phase; the exit code of the fatal message that ended it, or
  // 0 when it completed.
  int merge(std::vector<MergeRun> runs, std::size_t buffer_size = kBufferSize) {
    EXPECT_TRUE(buffer_.allocate(buffer_size));
    std::fill(buffer_.data(), buffer_.data() + buffer_size, 0xEE);
    RecordComparator compare(parameters_);
    MergeContext context{parameters_, messages_, *faults_, work_, counters_, compare,
                         buffer_, std::move(runs), output_};
    try {
      merge_phase(context);
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return 0;
  }

  // A fresh file system and figures for the next case of a table.
  void reset() {
    work_.remove();
    files_ = platform::MemFileSystem();
    faults_ = std::make_unique<platform::WrapperStack>(files_);
    output_.set_contents("");
    stream_.set_contents("");
    counters_ = SortCounters();
  }

  // The merge files still in the work directory.
  std::vector<std::string> merge_files_left() const {
    std::vector<std::string> left;
    for (const std::string& name : files_.FileNames()) {
      if (name.find(".SRT") != std::string::npos) left.push_back(name);
    }
    return left;
  }

  SortParameters parameters_;
  platform::MemFileSystem files_;
  // The wrappers that inject faults: what the merge sees.
  std::unique_ptr<platform::WrapperStack> faults_ = std::make_unique<platform::WrapperStack>(files_);
  platform::FakeEnvironment environment_;
  platform::FakeClock clock_;
  platform::StringFile stream_;
  Messages messages_{&stream_, nullptr};
  WorkFiles work_{files_, environment_, clock_, messages_};
  SortCounters counters_;
  platform::StringFile output_;
  RecordBuffer buffer_;
};

// Runs of texts "k:run:index" whose key k is one of a few letters, each run
// in key order, so that many records tie and the order among equal keys
// shows whether input order was kept.
std::vector<std::vector<std::string>> random_runs(std::size_t runs, std::size_t most_records,
                                                  unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::vector<std::string>> result(runs);
  for (std::size_t r = 0; r < runs; ++r) {
    const std::size_t count = random() % (most_records + 1);
    for (std::size_t i = 0; i < count; ++i) {
      std::string text(1, static_cast<char>('a' + random() % 5));
      text += std::string(":") + std::to_string(r) + ":" + std::to_string(i);
      text += std::string(random() % 40, 'x');
      result[r].push_back(text);
    }
    std::stable_sort(result[r].begin(), result[r].end(),
                     [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
  }
  return result;
}

TEST_F(MergePhaseTest, MergesInKeyOrderKeepingInputOrderForEqualKeys) {
  struct Case {
    std::string name;
    std::size_t runs;
    std::size_t most_records;
    int open_limit;           // of the file system; -1 for none
    std::size_t buffer_size;  // small ones limit the inputs of a pass
    bool intermediate_passes;
  };
  const std::vector<Case> cases = {
      {"two runs", 2, 30, -1, kBufferSize, false},
      {"runs with empty ones", 6, 3, -1, kBufferSize, false},
      {"as many runs as handles", kMergeFanInCap, 20, -1, kBufferSize, false},
      {"more runs than handles", 3 * kMergeFanInCap + 5, 20, -1, kBufferSize, true},
      {"a low open-file limit", 9, 20, 4, kBufferSize, true},
      {"little memory", 8, 20, -1, 3 * (4 + 50), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    parameters_.report_level = ReportLevel::kRunningStatus;
    if (c.open_limit >= 0) faults_->Push<platform::OpenFileLimit>(c.open_limit);

    const auto texts = random_runs(c.runs, c.most_records, 17);
    std::vector<MergeRun> runs;
    std::vector<std::string> all;
    for (std::size_t r = 0; r < texts.size(); ++r) {
      runs.push_back(add_run(static_cast<int>(r + 1), texts[r]));
      all.insert(all.end(), texts[r].begin(), texts[r].end());
    }
    counters_.merge_files_created = c.runs;
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
    std::string expected;
    for (const std::string& text : all) expected += external(text);

    ASSERT_EQ(merge(runs, c.buffer_size), 0) << stream_.contents();
    EXPECT_EQ(output_.contents(), expected);
    EXPECT_EQ(merge_files_left(), std::vector<std::string>{});

    // One status line per pass: every intermediate one names the merge file
    // it writes, and the last goes to the final output.
    const std::string& status = stream_.contents();
    std::size_t into_merge_files = 0;
    for (std::size_t at = status.find("merge file"); at != std::string::npos;
         at = status.find("merge file", at + 1)) {
      ++into_merge_files;
    }
    EXPECT_EQ(into_merge_files + 1, counters_.merge_passes);
    EXPECT_EQ(counters_.merge_files_created, c.runs + into_merge_files);
    EXPECT_EQ(c.intermediate_passes, into_merge_files > 0);
    const std::string final_line = "into final output file\r\n";
    ASSERT_GE(status.size(), final_line.size());
    EXPECT_EQ(status.substr(status.size() - final_line.size()), final_line);
    EXPECT_EQ(status.find(final_line), status.size() - final_line.size());
  }
}

// Keyed on the third field, then the first descending: the fields each
// record's comparisons use are found when it becomes its input's current
// record, also after the input's part was refilled and moved.
TEST_F(MergePhaseTest, MergesDelimitedRecordsByTheirFields) {
  use_delimited({KeyField{2, 0}, KeyField{0, 0, kOpenLength, KeyType::kAscii, false}});
  // Reference order; a record without a third field sorts first.
  auto before = [](const std::string& a, const std::string& b) {
    auto split = [](const std::string& text) {
      std::vector<std::string> fields(1);
      for (char c : text) {
        if (c == ',') {
          fields.emplace_back();
        } else {
          fields.back() += c;
        }
      }
      return fields;
    };
    const auto fa = split(a), fb = split(b);
    const bool a_has = fa.size() > 2, b_has = fb.size() > 2;
    if (a_has != b_has) return b_has;
    if (a_has && fa[2] != fb[2]) return fa[2] < fb[2];
    return fa[0] > fb[0];
  };
  std::mt19937 random(5);
  auto word = [&random](std::size_t most) {
    std::string text;
    // Byte 1 is data like any other, never a field break.
    for (std::size_t n = 1 + random() % most; n > 0; --n) text += "ab\x01"[random() % 3];
    return text;
  };
  std::vector<std::vector<std::string>> texts(5);
  for (std::size_t r = 0; r < texts.size(); ++r) {
    for (int i = 0; i < 40; ++i) {
      std::string text = word(3);
      if (random() % 8 != 0) text += std::string(",") + word(20) + "," + word(2);
      texts[r].push_back(text);
    }
    std::stable_sort(texts[r].begin(), texts[r].end(), before);
  }
  std::vector<std::string> all;
  for (const auto& run : texts) all.insert(all.end(), run.begin(), run.end());
  std::stable_sort(all.begin(), all.end(), before);
  std::string expected;
  for (const std::string& text : all) expected += external(text);

  // Parts of about three records each make every input refill many times.
  for (const std::size_t buffer_size : {kBufferSize, std::size_t{5 * 3 * (4 + 32)}}) {
    SCOPED_TRACE(buffer_size);
    reset();
    std::vector<MergeRun> runs;
    for (std::size_t r = 0; r < texts.size(); ++r) {
      runs.push_back(add_run(static_cast<int>(r + 1), texts[r]));
    }
    counters_.merge_files_created = runs.size();
    ASSERT_EQ(merge(runs, buffer_size), 0) << stream_.contents();
    EXPECT_EQ(output_.contents(), expected);
  }
}

TEST_F(MergePhaseTest, RunningStatusNamesEveryPass) {
  parameters_.report_level = ReportLevel::kRunningStatus;
  std::vector<MergeRun> runs;
  for (int n = 1; n <= 5; ++n) runs.push_back(add_run(n, {"a" + std::to_string(n), "b"}));
  counters_.merge_files_created = 5;
  // Three merge files open at once: two inputs and an output per pass.
  faults_->Push<platform::OpenFileLimit>(3);

  ASSERT_EQ(merge(runs), 0) << stream_.contents();
  EXPECT_EQ(stream_.contents(),
            "Merging 4 records from files 1 through 2 into merge file 6\r\n"
            "Merging 4 records from files 3 through 4 into merge file 7\r\n"
            "Merging 10 records from files 5 through 7 into final output file\r\n");
  EXPECT_EQ(output_.contents(), "a1\r\na2\r\na3\r\na4\r\na5\r\nb\r\nb\r\nb\r\nb\r\nb\r\n");
  EXPECT_EQ(counters_.merge_passes, 3u);
  EXPECT_EQ(counters_.merge_files_created, 7u);
}

// With a report requested the merge counts its comparisons; without, it
// counts none and says nothing.
TEST_F(MergePhaseTest, CountsComparisonsOnlyForAReport) {
  for (ReportLevel level : {ReportLevel::kNone, ReportLevel::kStatistics}) {
    SCOPED_TRACE(static_cast<int>(level));
    parameters_.report_level = level;
    counters_ = SortCounters();
    output_.set_contents("");
    const std::vector<MergeRun> runs = {add_run(1, {"a", "c", "e"}), add_run(2, {"b", "d"})};
    ASSERT_EQ(merge(runs), 0);
    EXPECT_EQ(output_.contents(), "a\r\nb\r\nc\r\nd\r\ne\r\n");
    // Two inputs: one comparison per record while both have records.
    EXPECT_EQ(counters_.merge_comparisons, level == ReportLevel::kNone ? 0u : 4u);
    EXPECT_EQ(stream_.contents(), "");
  }
}

// Records as long as a fixed length of 65535: each input's part holds at
// least one whole record, so nothing is lost.
TEST_F(MergePhaseTest, RecordsOfTheLongestFixedLengthMerge) {
  use_fixed_length(65'535);
  auto record = [](char key) { return std::string(1, key) + std::string(65'534, key); };
  const std::vector<MergeRun> runs = {add_run(1, {record('b'), record('d')}),
                                      add_run(2, {record('a'), record('c'), record('e')})};
  ASSERT_EQ(merge(runs), 0) << stream_.contents();
  EXPECT_EQ(output_.contents(), record('a') + record('b') + record('c') + record('d') + record('e'));
}

// Records far longer than the whole buffer: it grows until the two longest
// fit together, so every pass goes through.
TEST_F(MergePhaseTest, RecordsLongerThanTheBufferMerge) {
  const std::string long_a = "a" + std::string(5'000, 'x');
  const std::string long_d = "d" + std::string(7'000, 'z');
  const std::string long_e = "e" + std::string(3'000, 'y');
  parameters_.report_level = ReportLevel::kRunningStatus;
  faults_->Push<platform::OpenFileLimit>(3);  // one pass into a merge file, then the final one
  const std::vector<MergeRun> runs = {add_run(1, {long_a, "c", long_e}),
                                      add_run(2, {"b", long_d}), add_run(3, {"f"})};
  counters_.merge_files_created = runs.size();
  ASSERT_EQ(merge(runs, 64), 0) << stream_.contents();
  EXPECT_EQ(output_.contents(), external(long_a) + external("b") + external("c") +
                                    external(long_d) + external(long_e) + external("f"));
  EXPECT_EQ(counters_.merge_passes, 2u);
  EXPECT_EQ(merge_files_left(), std::vector<std::string>{});
}

TEST_F(MergePhaseTest, FaultsStopWithTheirMessageAndLeaveNothingBehind) {
  struct Case {
    std::string name;
    // Sets up the runs and the fault; returns the runs to merge.
    std::function<std::vector<MergeRun>()> set_up;
    std::size_t buffer_size;
    int exit_code;
    std::string message;
  };
  auto plain = [this]() {
    return std::vector<MergeRun>{add_run(1, {"a", "c"}), add_run(2, {"b", "d"})};
  };
  auto many = [this]() {
    std::vector<MergeRun> runs;
    for (int n = 1; n <= static_cast<int>(kMergeFanInCap) + 1; ++n) {
      runs.push_back(add_run(n, {"a", "b"}));
    }
    counters_.merge_files_created = runs.size();
    return runs;
  };
  auto path = [this](int n) { return work_.work_file_name(n); };
  const std::string read_error = "ABORT - Error reading input or merge file\r\n";
  const std::vector<Case> cases = {
      {"header claims more records",
       [this]() {
         return std::vector<MergeRun>{add_run(1, {"a"}), add_run(2, {"b", "c"}, 3)};
       },
       kBufferSize, 4, read_error},
      {"header claims fewer records",
       [this]() {
         return std::vector<MergeRun>{add_run(1, {"a", "d"}), add_run(2, {"b", "c"}, 1)};
       },
       kBufferSize, 4, read_error},
      {"file ends inside a record",
       [&]() {
         auto runs = plain();
         const std::string contents = *files_.FileContents(path(2));
         files_.SetFile(path(2), contents.substr(0, contents.size() - 2));
         return runs;
       },
       kBufferSize, 4, read_error},
      {"file shorter than its header",
       [&]() {
         auto runs = plain();
         files_.SetFile(path(1), "\x03");
         return runs;
       },
       kBufferSize, 4, read_error},
      {"record longer than the run's longest",
       [&]() {
         auto runs = plain();
         std::string contents = *files_.FileContents(path(1));
         contents[kFirstRecordLengthAt] = '\x7F';
         files_.SetFile(path(1), contents);
         return runs;
       },
       // Parts just large enough for the true records.
       2 * (4 + 3), 4, read_error},
      {"read fault",
       [&]() {
         auto runs = plain();
         faults_->Push<platform::NamedFileFaults>().FailReadsOf(path(2), 8);
         return runs;
       },
       kBufferSize, 4, read_error},
      {"merge file cannot be opened",
       [&]() {
         auto runs = plain();
         faults_->Push<platform::NamedFileFaults>().FailOpensOf(path(2),
                                                               platform::StatusCode::kAccessDenied);
         return runs;
       },
       kBufferSize, 2, "ABORT - Unable to open \"" + path(2) + "\" for input\r\n"},
      {"new merge file cannot be created",
       [&]() {
         auto runs = many();
         faults_->Push<platform::NamedFileFaults>().FailOpensOf(
             path(static_cast<int>(runs.size()) + 1), platform::StatusCode::kAccessDenied);
         return runs;
       },
       kBufferSize, 3,
       "ABORT - Unable to create \"" + path(static_cast<int>(kMergeFanInCap) + 2) +
           "\" for output\r\n"},
      {"disk full while writing a merge file",
       [&]() {
         auto runs = many();
         faults_->Push<platform::DiskSpaceLimit>(3);
         return runs;
       },
       kBufferSize, 5, "ABORT - Error writing to merge or output file\r\n"},
      {"two longest records beyond what the buffer may hold",
       [this]() {
         std::vector<MergeRun> runs = {add_run(1, {"a"}), add_run(2, {"b"})};
         for (MergeRun& run : runs) run.longest = kRecordBufferLimit / 2 + 1;
         return runs;
       },
       kBufferSize, 6, "ABORT - Insufficient memory\r\n"},
      {"handles for one input only",
       [&]() {
         auto runs = plain();
         runs.push_back(add_run(3, {"e"}));
         faults_->Push<platform::OpenFileLimit>(2);
         return runs;
       },
       kBufferSize, 2, "ABORT - Unable to open \"" + path(3) + "\" for input\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    std::vector<MergeRun> runs = c.set_up();
    EXPECT_EQ(merge(runs, c.buffer_size), c.exit_code);
    EXPECT_EQ(stream_.contents(), c.message);
    EXPECT_EQ(files_.FileNames(), std::vector<std::string>{});
    EXPECT_EQ(files_.DirNames(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace sort
