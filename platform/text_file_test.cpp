/*
 * Checks the line reader, WriteLine, RecordFile and wildcard matching against in-memory files.
 * ReadLines drives a LineReader over a string and collects its lines. EndlessLine produces a given
 * number of 'z' bytes and then a short final line, and CountingFile adds a tally of the bytes
 * handed out. With these, the long-line tests can show how far a reader read without holding the
 * data in memory.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/fakes/string_file.h"

namespace platform {
namespace {

// Reads until at_end, expecting every call to succeed; the empty line returned with at_end set is
// not kept.
std::vector<std::string> ReadLines(std::string contents, std::size_t max_piece = 0) {
  StringFile file(std::move(contents));
  LineReader reader(file, max_piece);
  std::vector<std::string> lines;
  std::string line;
  bool at_end = false;
  while (true) {
    EXPECT_TRUE(reader.ReadLine(&line, &at_end).ok());
    if (at_end) break;
    lines.push_back(line);
  }
  return lines;
}

TEST(LineReaderTest, ReadsCrLfAndLfLinesAndAFinalLineWithoutEnd) {
  struct Case {
    std::string contents;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"\r\n\n", {"", ""}},
      {"mixed\r\nends\nhere", {"mixed", "ends", "here"}},
  };
  // An empty file gives no lines, each bare CR LF or LF gives an empty line, and a missing final
  // ending still yields its line.
  for (const Case& c : cases) EXPECT_EQ(ReadLines(c.contents), c.lines) << c.contents;
}

TEST(LineReaderTest, CanEndAtACtrlZMark) {
  // In the second content the mark sits inside a line: "b" comes back as a last line without
  // ending, and "c" after the mark is never read.
  for (const char* contents : {"a\r\nb\r\n\x1a", "a\r\nb\x1a\r\nc\r\n"}) {
    StringFile file(contents);
    LineReader reader(file, 0, TextEnd::kEofMark);
    std::string line;
    bool at_end = false;
    std::vector<std::string> lines;
    while (reader.ReadLine(&line, &at_end).ok() && !at_end) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"})) << contents;
    EXPECT_TRUE(reader.AtEnd());
  }
  // Without kEofMark the mark byte is ordinary text of the line it sits in.
  EXPECT_EQ(ReadLines("a\x1a\r\n"), (std::vector<std::string>{"a\x1a"}));  // kept by default
}

TEST(LineReaderTest, LongLinesComeInPieces) {
  // With pieces of 3 the 7-byte line comes back as three lines, and the following line is
  // unaffected.
  EXPECT_EQ(ReadLines("abcdefg\r\nhi\r\n", 3),
            (std::vector<std::string>{"abc", "def", "g", "hi"}));
  // A line of exactly 3 bytes gives no extra empty piece, since its line end is seen before the
  // limit is checked.
  EXPECT_EQ(ReadLines("abc\r\n", 3), (std::vector<std::string>{"abc"}));
}

TEST(LineReaderTest, KeepingDropsTheRestOfALongLine) {
  struct Case {
    std::string contents;
    std::size_t keep;
    std::vector<std::string> lines;
  } const cases[] = {
      {"abcdefg\r\nhi\r\n", 3, {"abc", "hi"}},
      {"abc\r\n", 3, {"abc"}},
      {"ab\rcdef\n\r\n", 3, {"ab\r", ""}},  // a lone CR is text, also when dropped
      {"abcdef", 2, {"ab"}},
      {"xyz\nw\n", 0, {"", ""}},
  };
  // Bytes past keep are dropped up to the line end, a CR not followed by LF counts as one of the
  // kept bytes, a file without line ends keeps its first bytes, and keep 0 yields empty lines.
  for (const Case& c : cases) {
    StringFile file(c.contents);
    LineReader reader(file, 1);  // the piece size plays no part here
    std::vector<std::string> lines;
    std::string line;
    bool at_end = false;
    while (reader.ReadLineKeeping(c.keep, &line, &at_end).ok() && !at_end) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.contents;
  }
}

// Bytes without a line end, as many as asked, then a short last line.
class EndlessLine : public ByteFile {
 public:
  explicit EndlessLine(std::size_t length) : left_(length) {}
  // Fills up to n bytes per call, first the 'z' run and then kTail, and returns zero bytes once
  // both are used up, which the reader takes as the end.
  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    while (*got < n && (left_ > 0 || tail_ < kTail.size())) {
      // The comma expression counts left_ down and yields 'z'.
      buffer[(*got)++] = left_ > 0 ? (--left_, 'z') : kTail[tail_++];
    }
    return Status::Ok();
  }
  Status Write(const char*, std::size_t) override { return Status(StatusCode::kAccessDenied, "read only"); }
  Status Seek(std::uint64_t) override { return Status::Ok(); }
  Status Size(std::uint64_t* size) override { *size = 0; return Status::Ok(); }
  Status Close() override { return Status::Ok(); }

 private:
  static constexpr std::string_view kTail = "\nlast";
  std::size_t left_;
  std::size_t tail_ = 0;
};

TEST(LineReaderTest, KeepingReadsPastAVeryLongLine) {
  // 16 MiB of 'z' before the first line end.
  EndlessLine file(std::size_t{16} << 20);
  LineReader reader(file);
  std::string line;
  bool at_end = false;
  ASSERT_TRUE(reader.ReadLineKeeping(10, &line, &at_end).ok());
  EXPECT_EQ(line, std::string(10, 'z'));
  // The capacity bound shows the dropped bytes were never stored in the line.
  EXPECT_LE(line.capacity(), std::size_t{4096});
  ASSERT_TRUE(reader.ReadLineKeeping(10, &line, &at_end).ok());
  // The tail's "last" has no line end and still counts as a line.
  EXPECT_EQ(line, "last");
  ASSERT_TRUE(reader.ReadLineKeeping(10, &line, &at_end).ok());
  EXPECT_TRUE(at_end);
}

// Counts the bytes taken, so a test can tell how far a reader read.
class CountingFile : public EndlessLine {
 public:
  using EndlessLine::EndlessLine;
  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    Status status = EndlessLine::Read(buffer, n, got);
    // Counts every byte handed to the reader, including bytes it has buffered but not yet
    // consumed.
    taken += *got;
    return status;
  }
  std::size_t taken = 0;
};

TEST(LineReaderTest, ALineAboveTheLimitIsRefusedAtOnce) {
  // 100 MiB with no line end; the refusal has to come right after the limit, not at the end of the
  // line.
  CountingFile file(std::size_t{100} << 20);
  LineReader reader(file);
  std::string line;
  bool at_end = false;
  const Status status = reader.ReadLine(&line, &at_end);
  EXPECT_EQ(status.code(), StatusCode::kLineTooLong);
  EXPECT_EQ(line, std::string(kMaxLineLength, 'z'));
  // One buffer beyond the limit at most: neither the time nor the memory
  // grows with the line.
  EXPECT_LE(file.taken, kMaxLineLength + 4096);

  // A line of exactly the limit, with either line end, is still a line.
  for (const std::string end : {"\n", "\r\n"}) {
    // After kMaxLineLength bytes the line end is the next byte, which the loop checks before the
    // limit, so the line is accepted and the reader goes on to "next".
    StringFile exact(std::string(kMaxLineLength, 'a') + end + "next" + end);
    LineReader exact_reader(exact);
    ASSERT_TRUE(exact_reader.ReadLine(&line, &at_end).ok());
    EXPECT_EQ(line.size(), kMaxLineLength);
    ASSERT_TRUE(exact_reader.ReadLine(&line, &at_end).ok());
    EXPECT_EQ(line, "next");
  }
  // The first CR is not followed by LF, so it is text beyond the limit and the line is refused.
  StringFile one_more(std::string(kMaxLineLength, 'a') + "\r\r\n");
  LineReader one_more_reader(one_more);
  EXPECT_EQ(one_more_reader.ReadLine(&line, &at_end).code(), StatusCode::kLineTooLong);
}

TEST(LineReaderTest, AtEndLooksAheadWithoutConsuming) {
  StringFile file("x\r\n");
  LineReader reader(file);
  // AtEnd fills the buffer without moving position_, so the following ReadLine still gets "x".
  EXPECT_FALSE(reader.AtEnd());
  std::string line;
  bool at_end = false;
  ASSERT_TRUE(reader.ReadLine(&line, &at_end).ok());
  EXPECT_EQ(line, "x");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextFileTest, WriteLineEndsWithCrLf) {
  StringFile file;
  ASSERT_TRUE(WriteLine(file, "one").ok());
  ASSERT_TRUE(WriteLine(file, "").ok());
  // Each call ends with CR LF; an empty text gives just the line end.
  EXPECT_EQ(file.contents(), "one\r\n\r\n");
}

TEST(RecordFileTest, RecordsAreNumberedFromOneAndPadded) {
  StringFile file;
  RecordFile records(file, 4);
  // Record 2 is written first. The file then holds "abcdxy  ": "abcdef" cut to 4 bytes and "xy"
  // padded with two blanks.
  ASSERT_TRUE(records.Write(2, "xy").ok());
  ASSERT_TRUE(records.Write(1, "abcdef").ok());
  EXPECT_EQ(file.contents(), std::string("abcdxy  "));
  std::string record;
  ASSERT_TRUE(records.Read(2, &record).ok());
  EXPECT_EQ(record, "xy  ");
  // Record 3 would start at byte 8, the end of the 8-byte file, so its first read returns nothing
  // and gives kEndOfFile; record 0 fails before any seek.
  EXPECT_EQ(records.Read(3, &record).code(), StatusCode::kEndOfFile);
  EXPECT_FALSE(records.Read(0, &record).ok());
}

TEST(WildcardTest, MatchesDosPatternsWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "1.SRT", true},   {"*.*", "NODOT", true},  {"*.SRT", "12.srt", true},
      {"*.SRT", "12.TXT", false}, {"A?.TXT", "ab.txt", true}, {"A?.TXT", "abc.txt", false},
      {"TEMP", "tempx", false}, {"*", "", true},
  };
  // The cases expect letter case to be ignored, "*.*" to match a name without a dot, "?" to stand
  // for exactly one character, a plain name to need an exact match, and "*" to match an empty
  // name.
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

}  // namespace
}  // namespace platform
