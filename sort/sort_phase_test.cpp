/*
 * Tests the sort phase through sort_and_merge on in-memory files. sort_text parses arguments,
 * completes and validates the parameters, sorts a string input and collects the output, message
 * text, exit code and counters. Tables cover each record format, key kind and line-end case. Other
 * tests force several fills, merge files, the small-memory layout, a full disk and oversized
 * records, and check the memory arithmetic directly. KeepingFileSystem keeps merge-file contents
 * so the runs themselves can be inspected.
 */
#include "sort/sort_phase.h"
#include "sort/sort_and_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_environment.h"
#include "platform/fakes/fake_streams.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/mem_file_system.h"
#include "sort/argument_parser.h"
#include "sort/key_validation.h"
#include "sort/merge_file.h"
#include "sort/messages.h"
#include "sort/merge_work_files.h"

namespace sort {
namespace {

// A file system that keeps the last contents of every merge file it is
// asked to delete, so that a test can look at what the sort phase wrote.
class KeepingFileSystem : public platform::MemFileSystem {
 public:
  // Merge files are deleted once merged, so their contents are copied into kept just before
  // deletion; names not ending in .SRT pass straight through.
  platform::Status Delete(std::string_view name) override {
    if (name.ends_with(".SRT")) {
      if (auto contents = FileContents(name)) kept[std::string(name)] = *contents;
    }
    return MemFileSystem::Delete(name);
  }
  std::map<std::string, std::string> kept;
};

// An input that fails the test when it is read again after it reported
// its end: on a terminal that read would wait for a second end of file.
class ReadOnceToEnd : public platform::StringFile {
 public:
  using StringFile::StringFile;
  platform::Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    EXPECT_FALSE(ended_) << "input read again after its end";
    platform::Status status = StringFile::Read(buffer, n, got);
    // A zero-byte read marks the end; any further read trips the expectation above.
    if (*got == 0) ended_ = true;
    return status;
  }

 private:
  bool ended_ = false;
};

struct Sorted {
  int exit_code = 0;
  std::string output;
  std::string messages;
  bool eof_mark_seen = false;
  SortCounters counters;
};

Sorted sort_text(const std::vector<std::string>& arguments, const std::string& input,
                 platform::FileSystem& files, const MemoryRequest& request = {}) {
  Sorted sorted;
  SortParameters parameters;
  platform::StringFile log;
  Messages messages(nullptr, {});
  // Messages go only to log, so tests can compare the exact message text.
  messages.set_stream(MessageStream{nullptr, &log, false});
  platform::FakeEnvironment environment;
  platform::FakeClock clock;
  WorkFiles work_files(files, environment, clock, messages);
  // Follows the program's order: each argument is parsed and must not be an error, then
  // complete_parameters and validate_keys finish the parameters before the sort starts.
  ArgumentParser parser(parameters, messages, files);
  for (const std::string& argument : arguments) {
    EXPECT_FALSE(parser.parse_argument(argument).had_error) << argument;
  }
  parser.complete_parameters();
  validate_keys(parameters, messages);
  ReadOnceToEnd in(input);
  platform::StringFile out;
  // A fatal message ends the run by throwing ProgramExit. Its code is recorded, and the output and
  // messages written so far are still collected below.
  try {
    sorted.counters = sort_and_merge(parameters, messages, files, work_files, clock,
                                     SortIo{in, out}, request);
  } catch (const ProgramExit& exit) {
    sorted.exit_code = exit.code;
  }
  sorted.output = out.contents();
  sorted.messages = log.contents();
  sorted.eof_mark_seen = parameters.eof_mark_seen;
  return sorted;
}

Sorted sort_text(const std::vector<std::string>& arguments, const std::string& input) {
  platform::MemFileSystem files;
  return sort_text(arguments, input, files);
}

// Builds a string with an explicit length, so an embedded NUL is kept.
std::string bytes(const char* text, std::size_t n) { return std::string(text, n); }

// Each case is small enough for a single fill and compares the exact bytes. With no /N, the first
// line end decides between CR LF and LF. A missing last line end is added, and a lone CR, or an LF
// in CR LF input, stays data.
TEST(SortFile, EachFormatAndKeyKind) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
  } cases[] = {
      {"whole lines by byte value", {}, "b\r\na\r\nc\r\n", "a\r\nb\r\nc\r\n"},
      {"empty input", {}, "", ""},
      {"ASCII puts upper case first", {}, "apple\r\nBanana\r\n", "Banana\r\napple\r\n"},
      {"lexical folds case", {"/1L"}, "apple\r\nBanana\r\n", "apple\r\nBanana\r\n"},
      {"lexical: upper case first among equals", {"/1L"}, "abc\r\nABC\r\n",
       "ABC\r\nabc\r\n"},
      {"descending key", {"/-1"}, "a\r\nc\r\nb\r\n", "c\r\nb\r\na\r\n"},
      {"/R reverses the whole line", {"/R"}, "a\r\nc\r\nb\r\n", "c\r\nb\r\na\r\n"},
      {"equal keys keep input order", {"/1:1"}, "b2\r\na1\r\nb1\r\na2\r\n",
       "a1\r\na2\r\nb2\r\nb1\r\n"},
      {"equal keys keep input order descending", {"/-1:1"}, "b2\r\na1\r\nb1\r\na2\r\n",
       "b2\r\nb1\r\na1\r\na2\r\n"},
      {"second key breaks ties", {"/1:1", "/-2:1"}, "a1\r\nb1\r\na2\r\n",
       "a2\r\na1\r\nb1\r\n"},
      {"short line without the key column first", {"/3"}, "xyb\r\nz\r\nxxa\r\n",
       "z\r\nxxa\r\nxyb\r\n"},
      {"a line is a prefix of another", {}, "ab\r\na\r\n", "a\r\nab\r\n"},
      {"last line without its line end", {}, "b\r\na", "a\r\nb\r\n"},
      {"one-byte last line is kept", {}, "b\r\nc\r\na", "a\r\nb\r\nc\r\n"},
      {"lone CR inside a CR LF line", {}, "b\rz\r\nb\r\n", "b\r\nb\rz\r\n"},
      {"CR at the very end is data", {}, "b\r\na\r", "a\r\r\nb\r\n"},
      {"NUL inside a line is data", {}, bytes("b\0x\r\nb\r\na\r\n", 11),
       bytes("a\r\nb\r\nb\0x\r\n", 11)},
      {"LF lines by /N", {"/N\\l"}, "b\na\n", "a\nb\n"},
      {"LF lines without /N", {}, "b\na\n", "a\nb\n"},
      {"LF lines: the last line gets an LF", {}, "b\na", "a\nb\n"},
      {"LF lines: an empty first line", {}, "\nb\na\n", "\na\nb\n"},
      {"LF first: a later CR LF is CR as data", {}, "b\na\r\nc\n", "a\r\nb\nc\n"},
      {"CR LF first: a later LF alone is data", {}, "b\r\na\nc\r\n", "a\nc\r\nb\r\n"},
      {"no LF at all: one record with CR LF", {}, "b\ra", "b\ra\r\n"},
      {"/N\\r\\l on LF lines: one record", {"/N\\r\\l"}, "b\na\n", "b\na\n\r\n"},
      {"delimited LF lines", {"/D", "/2.1"}, "x,b\ny,a\nz", "z\ny,a\nx,b\n"},
      {"delimited by newline on LF lines", {"/D2\\n", "/2.1"}, "k\nb\nj\na\n",
       "j\na\nk\nb\n"},
      {"multi-line LF records", {"/T", "/2.1"}, "b\ny\n\na\nz\n\nc\nx", "c\nx\n\nb\ny\n\na\nz\n\n"},
      {"byte 1 in a delimited record is data", {"/D"}, "c\r\na\x01" "b\r\n",
       "a\x01" "b\r\nc\r\n"},
      {"byte 1 splits no delimited field", {"/D", "/2.1"}, "a\x01z,b\r\na\x01y,c\r\n",
       "a\x01z,b\r\na\x01y,c\r\n"},
      {"byte 1 in a multi-line record is data", {"/T"}, "b\x01x\r\n\r\na\x01\r\n\r\n",
       "a\x01\r\n\r\nb\x01x\r\n\r\n"},
      {"byte 1 in plain lines is data", {}, "b\x01\r\na\x01\r\n", "a\x01\r\nb\x01\r\n"},
      {"delimited by comma, missing field first", {"/D", "/2.1"}, "x,b\r\ny,a\r\nz\r\n",
       "z\r\ny,a\r\nx,b\r\n"},
      {"delimited: missing field last descending", {"/D", "/-2.1"},
       "x,b\r\ny,a\r\nz\r\n", "x,b\r\ny,a\r\nz\r\n"},
      {"delimited: last line without line end keeps its fields", {"/D", "/2.1"},
       "x,b\r\ny,c\r\nw,a", "w,a\r\nx,b\r\ny,c\r\n"},
      {"delimited: shorter field first", {"/D;", "/1.1"}, "ab;1\r\na;2\r\n",
       "a;2\r\nab;1\r\n"},
      {"delimited: fields found again for an earlier key", {"/D", "/3.1", "/1.1"},
       "b,x,1\r\na,y,1\r\nc,z,0\r\n", "c,z,0\r\na,y,1\r\nb,x,1\r\n"},
      {"delimited by newline", {"/D2\\n", "/2.1"}, "k\r\nb\r\nj\r\na\r\n",
       "j\r\na\r\nk\r\nb\r\n"},
      {"delimited by newline: short last record", {"/D2\\n", "/2.1"},
       "k\r\nb\r\nj", "j\r\nk\r\nb\r\n"},
      {"multi-line records end at an empty line", {"/T"},
       "b\r\nx\r\n\r\na\r\ny\r\n\r\n", "a\r\ny\r\n\r\nb\r\nx\r\n\r\n"},
      {"multi-line: two empty lines make an empty record", {"/T"},
       "b\r\n\r\n\r\na\r\n\r\n", "\r\na\r\n\r\nb\r\n\r\n"},
      {"multi-line: last record without its empty line", {"/T"},
       "b\r\nx\r\n\r\na\r\ny\r\n", "a\r\ny\r\n\r\nb\r\nx\r\n\r\n"},
      {"multi-line: last record without any line end", {"/T"},
       "b\r\nx\r\n\r\na\r\ny", "a\r\ny\r\n\r\nb\r\nx\r\n\r\n"},
      {"multi-line: key on the second line", {"/T", "/2.1"},
       "a\r\nz\r\n\r\nb\r\ny\r\n\r\n", "b\r\ny\r\n\r\na\r\nz\r\n\r\n"},
      {"multi-line: a lone CR is no line break", {"/T", "/2.1"},
       "c\r\ny\r\n\r\na\rz\r\nb\r\n\r\n", "a\rz\r\nb\r\n\r\nc\r\ny\r\n\r\n"},
      {"multi-line with an end character", {"/T."}, "b\r\nx.\r\na\r\ny.\r\n",
       "a\r\ny.\r\nb\r\nx.\r\n"},
      {"end character anywhere on the line", {"/T."}, "b\r\n.x\r\na\r\nq.y\r\n",
       "a\r\nq.y\r\nb\r\n.x\r\n"},
      {"end character: lines after the last end line are one record", {"/T."},
       "b\r\nx.\r\na\r\ny", "a\r\ny\r\nb\r\nx.\r\n"},
      {"fixed length, trailing bytes follow the records", {"/F3"}, "cccaaabbbzz",
       "aaabbbccczz"},
      {"fixed length by a key column", {"/F3", "/2:1"}, "xbyxaz", "xazxby"},
      {"fixed length: NUL is data", {"/F2"}, bytes("a\1a\0", 4), bytes("a\0a\1", 4)},
      {"fixed length: input shorter than a record", {"/F4"}, "abc", "abc"},
  };
  for (const auto& c : cases) {
    const Sorted sorted = sort_text(c.arguments, c.input);
    EXPECT_EQ(sorted.exit_code, 0) << c.label;
    EXPECT_EQ(sorted.output, c.output) << c.label;
  }
}

// A Ctrl-Z after the last line end or ending the last line stops the input and sets eof_mark_seen;
// whatever follows it is dropped.
TEST(SortFile, CtrlZMarkEndsTheInput) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
  } cases[] = {
      {"after the last line end", {}, "b\r\na\r\n\x1a", "a\r\nb\r\n"},
      {"ending the last line", {}, "b\r\na\x1a", "a\r\nb\r\n"},
      {"whatever follows the mark is dropped", {}, "b\r\na\r\n\x1agarbage", "a\r\nb\r\n"},
      {"multi-line records", {"/T"}, "b\r\n\r\na\r\n\x1a", "a\r\n\r\nb\r\n\r\n"},
  };
  for (const auto& c : cases) {
    const Sorted sorted = sort_text(c.arguments, c.input);
    EXPECT_EQ(sorted.output, c.output) << c.label;
    EXPECT_TRUE(sorted.eof_mark_seen) << c.label;
  }
  // Here the Ctrl-Z has more of the line after it, so it stays data and the flag stays false.
  EXPECT_FALSE(sort_text({}, "a\x1a" "b\r\n").eof_mark_seen);  // a Ctrl-Z inside is data
}

// Lines count down from count to 1, zero-padded to width, each with CR LF: numbered_lines(3, 2) is
// "03\r\n02\r\n01\r\n", so every fill arrives in reverse order.
std::string numbered_lines(int count, int width) {
  std::string text;
  for (int i = count; i > 0; --i) {
    std::string number = std::to_string(i);
    text += std::string(static_cast<std::size_t>(width) - number.size(), '0') + number + "\r\n";
  }
  return text;
}

TEST(SortFile, LongRecordsUpToTheBuffer) {
  const std::string long_b(100'000, 'b');
  const std::string long_a = std::string(100'000, 'b') + "a";
  const Sorted sorted = sort_text({}, long_a + "\r\n" + long_b + "\r\n");
  EXPECT_EQ(sorted.exit_code, 0);
  EXPECT_EQ(sorted.output, long_b + "\r\n" + long_a + "\r\n");
  // 100,001 bytes plus the CR LF: the longest stored record includes its line end.
  EXPECT_EQ(sorted.counters.longest_record, 100'003u);
}

// A record longer than the record buffer: the buffer grows for it, in the
// first fill or a later one, and the record goes through the merge files
// like any other. The first line end of an LF file may lie beyond the
// first fill too.
TEST(SortFile, RecordsLongerThanTheBufferSortInTheirPlace) {
  // The normal layout's entry limit for default memory; twice that many lines needs at least two
  // fills, so merge files are used.
  const std::size_t entry_limit =
      plan_memory(work_area_size(kDefaultDataAreaLargestFree),
                  kRecordBufferRequest)->entry_limit;
  const std::string many = numbered_lines(static_cast<int>(entry_limit) * 2, 6);
  // Both long records exceed the default buffer request, one twice over and one three times over.
  const std::string too_long = std::string("5") + std::string(kRecordBufferRequest * 2, 'x');
  const std::string longer = std::string("7") + std::string(kRecordBufferRequest * 3, 'y');
  const struct {
    const char* label;
    std::string input;
    std::string newline;
  } cases[] = {
      {"CR LF, in the first fill", too_long + "\r\n" + many + longer + "\r\n", "\r\n"},
      {"LF, its line end beyond the first fill", too_long + "\n" + longer + "\n" + "0\n", "\n"},
      {"the last record, without a line end", many + longer, "\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    // The expected output is the input split at the newline, the last piece kept even without one,
    // sorted by byte value, with the newline added to each piece.
    for (std::size_t at = 0; at < c.input.size();) {
      const std::size_t end = std::min(c.input.find(c.newline, at), c.input.size());
      lines.push_back(c.input.substr(at, end - at));
      at = end + c.newline.size();
    }
    std::sort(lines.begin(), lines.end());
    std::string expected;
    for (const std::string& line : lines) expected += line + c.newline;

    KeepingFileSystem files;
    const Sorted sorted = sort_text({"/S"}, c.input, files);
    ASSERT_EQ(sorted.exit_code, 0) << c.label << ": " << sorted.messages;
    EXPECT_EQ(sorted.output, expected) << c.label;
    EXPECT_EQ(sorted.counters.records_read, lines.size()) << c.label;
    // No directory left means the work directory was removed after the merge.
    EXPECT_TRUE(files.DirNames().empty()) << c.label;
  }
}

// Bytes after the last whole fixed-length record come after the sorted
// records as they were read, through the merge phase too, and the message
// stream says how many there were.
TEST(SortFile, FixedLengthTrailingBytesAreCarriedOver) {
  // Eight bytes under /F3 make two records and 2 trailing bytes.
  const Sorted one_fill = sort_text({"/F3"}, "bbbaaacc");
  EXPECT_EQ(one_fill.output, "aaabbbcc");
  EXPECT_EQ(one_fill.messages, "2 trailing bytes carried over after the sorted records\r\n");

  std::string records;
  // 1,500 four-byte records from 2,500 down to 1,001, so both fills arrive reversed.
  for (int i = 1'500; i > 0; --i) records += std::to_string(1'000 + i);
  // A refused record buffer leaves the small layout: 1,024 entries a fill.
  const Sorted merged = sort_text({"/F4"}, records + "\x1a" "z!", *std::make_unique<KeepingFileSystem>(),
                                  MemoryRequest{0, kDefaultDataAreaLargestFree});
  ASSERT_EQ(merged.exit_code, 0) << merged.messages;
  // 1,500 records over 1,024 entries a fill make two fills, hence two merge files.
  EXPECT_EQ(merged.counters.merge_files_created, 2u);
  std::string expected;
  for (int i = 1; i <= 1'500; ++i) expected += std::to_string(1'000 + i);
  // The Ctrl-Z and "z!" are the 3 bytes left after the last whole 4-byte record, and they come out
  // unchanged after the merged records.
  EXPECT_EQ(merged.output, expected + "\x1a" "z!");
  EXPECT_EQ(merged.messages, "3 trailing bytes carried over after the sorted records\r\n");

  // No leftover bytes means no message at all.
  EXPECT_EQ(sort_text({"/F3"}, "bbbaaa").messages, "");
}

// Reads a merge file: its header and its records' in-buffer bytes.
struct MergeFileContents {
  MergeHeader header{};
  std::vector<std::string> records;
};

// Walks the layout that write_run produces: the header, then length-prefixed records. It stops
// when too few bytes remain for another prefix, and the final check requires every byte to be
// used.
MergeFileContents read_merge_file(const std::string& contents) {
  MergeFileContents file;
  const auto* data = reinterpret_cast<const unsigned char*>(contents.data());
  EXPECT_GE(contents.size(), kMergeHeaderSize);
  file.header = decode_merge_header(data);
  std::size_t at = kMergeHeaderSize;
  while (at + kMergeLengthPrefixSize <= contents.size()) {
    const std::uint32_t length = decode_record_length(data + at);
    at += kMergeLengthPrefixSize;
    EXPECT_LE(at + length, contents.size());
    file.records.push_back(contents.substr(at, length));
    at += length;
  }
  EXPECT_EQ(at, contents.size());
  return file;
}

TEST(SortFile, InputBeyondOneFillGoesThroughMergeFiles) {
  // One more record than the entries of one fill; the first fill's records
  // go to merge file 1, the rest to merge file 2.
  const std::size_t entry_limit =
      plan_memory(work_area_size(kDefaultDataAreaLargestFree),
                  kRecordBufferRequest)->entry_limit;
  // count is entry_limit + 3 numbered lines plus "zz,9". The first fill takes lines count down to
  // 4; the second takes 3, 2, 1 and "zz,9", whose /1.1 key "zz" sorts after the digits.
  const int count = static_cast<int>(entry_limit) + 3;
  const std::string input = numbered_lines(count, 6);
  KeepingFileSystem files;
  const Sorted sorted = sort_text({"/D", "/1.1"}, input + "zz,9", files);
  ASSERT_EQ(sorted.exit_code, 0) << sorted.messages;

  std::string expected;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    expected += std::string(6 - number.size(), '0') + number + "\r\n";
  }
  EXPECT_EQ(sorted.output, expected + "zz,9\r\n");
  EXPECT_TRUE(files.DirNames().empty()) << "work directory left behind";
  EXPECT_EQ(sorted.counters.merge_files_created, 2u);

  // kept is a map ordered by file name; its first entry is taken as merge file 1 and its last as
  // merge file 2.
  ASSERT_EQ(files.kept.size(), 2u);
  const MergeFileContents first = read_merge_file(files.kept.begin()->second);
  const MergeFileContents second = read_merge_file(files.kept.rbegin()->second);
  EXPECT_EQ(first.header.count, entry_limit);
  EXPECT_EQ(first.records.size(), entry_limit);
  EXPECT_EQ(first.header.longest, 8);  // six digits and the CR LF
  EXPECT_TRUE(std::is_sorted(first.records.begin(), first.records.end()));
  // Records as they were read, the last one with the CR LF it lacked.
  EXPECT_EQ(first.records.front(), "000004\r\n");
  EXPECT_EQ(second.header.count, 4u);
  EXPECT_EQ(second.records, (std::vector<std::string>{"000001\r\n", "000002\r\n",
                                                      "000003\r\n", "zz,9\r\n"}));
}

TEST(SortFile, FatalErrorMidSortLeavesNoWorkDirectory) {
  const std::size_t entry_limit =
      plan_memory(work_area_size(kDefaultDataAreaLargestFree),
                  kRecordBufferRequest)->entry_limit;
  const std::string input = numbered_lines(static_cast<int>(entry_limit) * 2, 6);
  KeepingFileSystem files;
  // The second merge file cannot be written.
  platform::DiskSpaceLimit full_disk(files, input.size() / 2);
  const Sorted sorted = sort_text({}, input, full_disk);
  EXPECT_EQ(sorted.exit_code, 5);
  EXPECT_EQ(sorted.messages, "ABORT - Error writing to merge or output file\r\n");
  // After the write failure the fatal path still deletes the merge files and the work directory,
  // so both name lists are empty.
  EXPECT_TRUE(files.DirNames().empty());
  EXPECT_TRUE(files.FileNames().empty());
}

TEST(SortFile, RunningStatusForOneFill) {
  const Sorted sorted = sort_text({"/SV"}, "b\r\na\r\n");
  // 655,360 is the record buffer obtained by default, reported as buffer space. Comparisons are
  // counted because /SV sets a report level.
  EXPECT_TRUE(sorted.messages.starts_with(
      "Begin sort phase\r\nSorting 2 records to final output file\r\n"
      "No merge phase necessary\r\n\r\n    655360 bytes of buffer space available\r\n"
      "\r\n         2 records sorted\r\n"))
      << sorted.messages;
  EXPECT_EQ(sorted.counters.records_read, 2u);
  EXPECT_EQ(sorted.counters.records_written, 2u);
  EXPECT_GT(sorted.counters.sort_comparisons, 0u);
}

// Each row calls plan_memory directly. 59,984 is what work_area_size gives for 60,000, as checked
// at the end. 16,384 is the smallest work area the small layout accepts, giving 8,190 buffer
// bytes; 16,382 fits neither layout.
TEST(PlanMemory, NormalAndSmallLayouts) {
  const struct {
    std::size_t work_area, obtained;
    bool fits, small;
    std::size_t buffer_size, entry_limit;
  } cases[] = {
      {59'984, 655'360, true, false, 655'360, 12'948},  // the usual case
      {59'984, 29'992, true, false, 29'992, 12'948},    // exactly half the work area
      {59'984, 29'991, true, true, 51'790, 1'024},      // below half: small layout
      {59'984, 0, true, true, 51'790, 1'024},           // no record buffer at all
      {16'384, 0, true, true, 8'190, 1'024},
      {16'382, 0, false, false, 0, 0},                  // too little for either
  };
  for (const auto& c : cases) {
    const std::optional<MemoryLayout> layout = plan_memory(c.work_area, c.obtained);
    ASSERT_EQ(layout.has_value(), c.fits) << c.work_area << " " << c.obtained;
    if (!layout) continue;
    EXPECT_EQ(layout->small, c.small) << c.obtained;
    EXPECT_EQ(layout->buffer_size, c.buffer_size) << c.obtained;
    EXPECT_EQ(layout->entry_limit, c.entry_limit) << c.obtained;
  }
  EXPECT_EQ(work_area_size(60'000), 59'984u);
}

TEST(SortFile, SmallMemoryLayoutStillSorts) {
  // A refused record buffer leaves the small layout: 1,024 entries a fill.
  const std::string input = numbered_lines(1'500, 4);
  const Sorted sorted = sort_text({}, input, *std::make_unique<platform::MemFileSystem>(),
                                  MemoryRequest{0, kDefaultDataAreaLargestFree});
  ASSERT_EQ(sorted.exit_code, 0) << sorted.messages;
  // 51,790 is the small-layout buffer for the 59,984-byte work area that the default largest free
  // block gives.
  EXPECT_EQ(sorted.counters.buffer_size, 51'790u);
  EXPECT_EQ(sorted.counters.merge_files_created, 2u);
  std::vector<std::string> lines;
  // Every line is four digits and a CR LF, so the output splits into 6-byte pieces.
  for (std::size_t at = 0; at < sorted.output.size(); at += 6) lines.push_back(sorted.output.substr(at, 6));
  EXPECT_EQ(lines.size(), 1'500u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
}

}  // namespace
}  // namespace sort
