// End-to-end runs of the built TMARKSRT on the files a user of this system
// has: an existing output that a failure must not touch, symbolic and hard
// links, names with ":" and other characters DOS refused, what killed runs
// left behind, many sorts at once on one temporary directory, and a quiet
// message stream.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using program_test::Launch;
using program_test::ProgramRun;
using program_test::read_file;
using program_test::write_file;

// More than one fill of the record buffer, so that the sort goes through
// merge files.
constexpr std::size_t kMergeSizedInput = 2'000'000;
// One line longer than the address space a run is allowed below.
constexpr std::size_t kOverlongLine = 64 << 20;
// The address space of a run that must run out of memory, in KiB: room for
// the program, not for its longest record.
constexpr int kMemoryLimitKib = 32 * 1024;
// The file size limit of a run that must fail writing, in 512-byte blocks.
constexpr int kFileSizeLimitBlocks = 100;

// Random CR LF lines, the same for the same seed.
std::string random_lines(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    const std::size_t length = random() % 60;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
    text += "\r\n";
  }
  return text;
}

// The lines of `text` sorted by byte value, as the sort orders them.
std::string sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 2) {
    end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
  }
  std::stable_sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::set<std::string> entries(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ino_t inode_of(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Holds an exclusive lock on a file or directory, as a living run does.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

// A scratch directory: the program runs in `work`, its merge files go to
// `tmp`, and its standard streams are captured beside them.
class SortFilesProgramTest : public testing::Test {
 protected:
  SortFilesProgramTest() {
    fs::create_directory(work());
    fs::create_directory(tmp());
  }

  fs::path work() const { return root_ / "work"; }
  fs::path tmp() const { return root_ / "tmp"; }

  Launch launch(const std::vector<std::string>& arguments) const {
    Launch launch;
    launch.argv = {TMARKSRT_PATH};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.directory = work();
    launch.output = root_ / "stdout.bin";
    launch.error = root_ / "stderr.bin";
    launch.temporary = tmp();
    return launch;
  }

  ProgramRun Run(const std::vector<std::string>& arguments) {
    return program_test::Run(launch(arguments));
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

// Each way a sort can fail leaves an existing output byte for byte as it
// was, and no work file or directory.
TEST_F(SortFilesProgramTest, EveryFailureKeepsTheExistingOutput) {
  const std::string merge_sized = random_lines(kMergeSizedInput, 1);
  const std::string overlong = std::string(kOverlongLine, 'x') + "\r\nb\r\n";
  enum class Way { kExit, kMemoryLimit, kFileSizeLimit, kMissingTemporary, kSignal, kKill };
  const struct {
    const char* label;
    std::string input;  // in.txt; nothing when empty
    Way way;
    int exit_code;      // or the signal
    std::string error;
  } cases[] = {
      {"input missing", "", Way::kExit, 2, "ABORT - Unable to open \"in.txt\" for input\n"},
      {"record over memory", overlong, Way::kMemoryLimit, 6, "ABORT - Insufficient memory\n"},
      {"full disk", merge_sized, Way::kFileSizeLimit, 5,
       "ABORT - Error writing to merge or output file\n"},
      {"work directory not creatable", merge_sized, Way::kMissingTemporary, 3,
       "ABORT - Unable to create subdirectory for merge files\n"},
      {"SIGTERM", merge_sized, Way::kSignal, 128 + SIGTERM, ""},
      {"kill -9", merge_sized, Way::kKill, -SIGKILL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
#if defined(TIDEMARK_UNDER_ADDRESS_SANITIZER)
    if (c.way == Way::kMemoryLimit) continue;
#endif
    for (const auto& name : entries(work())) fs::remove_all(work() / name);
    for (const auto& name : entries(tmp())) fs::remove_all(tmp() / name);
    if (!c.input.empty()) write_file(work() / "in.txt", c.input);
    write_file(work() / "out.txt", "precious\n");
    ::chmod((work() / "out.txt").c_str(), 0640);

    Launch run_launch = launch({"in.txt", "out.txt"});
    if (c.way == Way::kFileSizeLimit) {
      run_launch.argv.insert(run_launch.argv.begin(),
                             {"/bin/sh", "-c",
                              "ulimit -f " + std::to_string(kFileSizeLimitBlocks) +
                                  " && exec \"$0\" \"$@\""});
    }
    if (c.way == Way::kMemoryLimit) {
      run_launch.argv.insert(run_launch.argv.begin(),
                             {"/bin/sh", "-c",
                              "ulimit -v " + std::to_string(kMemoryLimitKib) +
                                  " && exec \"$0\" \"$@\""});
    }
    if (c.way == Way::kMissingTemporary) run_launch.temporary = root_ / "none-such";
    ProgramRun run;
    if (c.way == Way::kSignal || c.way == Way::kKill) {
      const pid_t child = program_test::Start(run_launch);
      // Killed once it is writing its work files.
      for (int i = 0; i < 2000 && entries(tmp()).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::kill(child, c.way == Way::kSignal ? SIGTERM : SIGKILL);
      run = program_test::Wait(child, run_launch);
      if (run.signal != 0) run.exit_code = -run.signal;
    } else {
      run = program_test::Run(run_launch);
    }
    EXPECT_EQ(run.exit_code, c.exit_code);
    if (c.way != Way::kKill) {
      EXPECT_EQ(run.error, c.error);
    }
    EXPECT_EQ(read_file(work() / "out.txt"), "precious\n");

    if (c.way == Way::kKill) {
      // What the killed run left goes with the next run.
      const ProgramRun next = Run({"in.txt", "out.txt"});
      EXPECT_EQ(next.exit_code, 0) << next.error;
      EXPECT_EQ(read_file(work() / "out.txt"), sorted_lines(c.input));
    }
    std::set<std::string> expected{"out.txt"};
    if (!c.input.empty()) expected.insert("in.txt");
    EXPECT_EQ(entries(work()), expected);
    EXPECT_TRUE(entries(tmp()).empty());
  }
}

// A successful sort into an existing file keeps its permission bits and
// writes nothing to the message stream.
TEST_F(SortFilesProgramTest, ASortWritesNothingButItsOutput) {
  write_file(work() / "in.txt", "b\r\na\r\n");
  write_file(work() / "out.txt", "old\n");
  ::chmod((work() / "out.txt").c_str(), 0600);
  const ProgramRun run = Run({"in.txt", "out.txt"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(read_file(work() / "out.txt"), "a\r\nb\r\n");
  struct stat info;
  ASSERT_EQ(::stat((work() / "out.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(entries(work()), (std::set<std::string>{"in.txt", "out.txt"}));
}

// A link stays a link and every name shows the sorted data; a file with
// two hard links keeps its inode.
TEST_F(SortFilesProgramTest, LinksStayAndEveryNameShowsTheSortedData) {
  const std::string input = "c\r\na\r\nb\r\n";
  const std::string sorted = "a\r\nb\r\nc\r\n";
  const struct {
    const char* label;
    bool symbolic;
    bool in_place;
  } cases[] = {
      {"in place through a symbolic link", true, true},
      {"output through a symbolic link", true, false},
      {"in place with a second hard link", false, true},
      {"output with a second hard link", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& name : entries(work())) fs::remove_all(work() / name);
    fs::create_directory(work() / "real");
    write_file(work() / "in.txt", input);
    write_file(work() / "real" / "target.txt", c.in_place ? input : "old\n");
    if (c.symbolic) {
      fs::create_symlink("real/target.txt", work() / "name.txt");
    } else {
      fs::create_hard_link(work() / "real" / "target.txt", work() / "name.txt");
    }
    const ino_t inode = inode_of(work() / "real" / "target.txt");
    const ProgramRun run =
        c.in_place ? Run({"name.txt"}) : Run({"in.txt", "name.txt"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(fs::is_symlink(work() / "name.txt"), c.symbolic);
    EXPECT_EQ(read_file(work() / "name.txt"), sorted);
    EXPECT_EQ(read_file(work() / "real" / "target.txt"), sorted);
    if (!c.symbolic) {
      EXPECT_EQ(inode_of(work() / "real" / "target.txt"), inode);
    }
    EXPECT_EQ(entries(work()), (std::set<std::string>{"in.txt", "name.txt", "real"}));
    EXPECT_EQ(entries(work() / "real"), std::set<std::string>{"target.txt"});
  }
}

// ":" and the characters DOS refused are ordinary characters of a name.
TEST_F(SortFilesProgramTest, NamesTakeEveryCharacterTheSystemTakes) {
  const struct {
    std::vector<std::string> arguments;
    std::string sorted_into;
  } cases[] = {
      {{"a:b.txt", "x:y.txt"}, "x:y.txt"},
      {{"a:b.txt"}, "a:b.txt"},
      {{"a:b.txt", "w<h>a|t\"*?.txt"}, "w<h>a|t\"*?.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sorted_into);
    for (const auto& name : entries(work())) fs::remove(work() / name);
    write_file(work() / "a:b.txt", "b\r\na\r\n");
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(read_file(work() / c.sorted_into), "a\r\nb\r\n");
    std::set<std::string> expected{"a:b.txt", c.sorted_into};
    EXPECT_EQ(entries(work()), expected);
  }
}

// What killed runs left (work files beside the input, merge directories
// under the temporary directory) goes with the next run; what a living
// run holds stays.
TEST_F(SortFilesProgramTest, WhatKilledRunsLeftIsReclaimedAndLivingRunsKeepTheirs) {
  write_file(work() / "data.txt", "b\r\na\r\n");
  for (const char* name : {"data.$$$", "data.$01", "data.$02"}) {
    write_file(work() / name, "left\r\n");
  }
  for (const char* dir : {"SRT123", "SRT124"}) {
    fs::create_directory(tmp() / dir);
    write_file(tmp() / dir / "1.SRT", "merge data");
  }
  HeldLock living_file(work() / "data.$02");
  HeldLock living_directory(tmp() / "SRT124");
  const ProgramRun run = Run({"data.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.error;
  EXPECT_EQ(read_file(work() / "data.txt"), "a\r\nb\r\n");
  EXPECT_EQ(entries(work()), (std::set<std::string>{"data.$02", "data.txt"}));
  EXPECT_EQ(entries(tmp()), std::set<std::string>{"SRT124"});
}

// However often an in-place sort is killed, the next run leaves the input
// sorted (or as it was) and nothing else.
TEST_F(SortFilesProgramTest, KilledInPlaceSortsLeaveTheInputWholeAndTheNextRunCleansUp) {
  const std::string input = random_lines(kMergeSizedInput, 2);
  const std::string sorted = sorted_lines(input);
  write_file(work() / "data.txt", input);
  for (int delay_ms : {0, 5, 20, 60, 150, 400}) {
    SCOPED_TRACE(delay_ms);
    const Launch run_launch = launch({"data.txt"});
    const pid_t child = program_test::Start(run_launch);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(child, SIGKILL);
    program_test::Wait(child, run_launch);
    const std::string now = read_file(work() / "data.txt");
    EXPECT_TRUE(now == input || now == sorted);
  }
  const ProgramRun run = Run({"data.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.error;
  EXPECT_EQ(read_file(work() / "data.txt"), sorted);
  EXPECT_EQ(entries(work()), std::set<std::string>{"data.txt"});
  EXPECT_TRUE(entries(tmp()).empty());
}

// Sorts started together on one temporary directory each find a work
// directory of their own.
TEST_F(SortFilesProgramTest, SixteenSortsAtOnceOnOneTemporaryDirectory) {
  constexpr int kSorts = 16;
  std::vector<std::string> inputs;
  std::vector<pid_t> children;
  std::vector<Launch> launches;
  for (int i = 0; i < kSorts; ++i) {
    inputs.push_back(random_lines(kMergeSizedInput / 2, 100 + static_cast<unsigned>(i)));
    write_file(work() / ("in" + std::to_string(i)), inputs.back());
    Launch one = launch({"in" + std::to_string(i), "out" + std::to_string(i)});
    one.output = root_ / ("stdout" + std::to_string(i));
    one.error = root_ / ("stderr" + std::to_string(i));
    launches.push_back(one);
  }
  for (const Launch& one : launches) children.push_back(program_test::Start(one));
  for (int i = 0; i < kSorts; ++i) {
    const ProgramRun run = program_test::Wait(children[static_cast<std::size_t>(i)],
                                              launches[static_cast<std::size_t>(i)]);
    EXPECT_EQ(run.exit_code, 0) << i << ": " << run.error;
    EXPECT_EQ(read_file(work() / ("out" + std::to_string(i))),
              sorted_lines(inputs[static_cast<std::size_t>(i)]))
        << i;
  }
  EXPECT_TRUE(entries(tmp()).empty());
}

// TMPDIR is the last place looked at for the work directory; --help and
// --version are answered as on any program of this system.
TEST_F(SortFilesProgramTest, TmpdirHelpAndVersion) {
  write_file(work() / "in.txt", random_lines(kMergeSizedInput, 3));
  Launch with_tmpdir = launch({"in.txt", "out.txt"});
  with_tmpdir.temporary.clear();
  with_tmpdir.argv.insert(with_tmpdir.argv.begin(),
                          {"/usr/bin/env", "-u", "VLTMP", "-u", "TMP", "-u", "TEMP",
                           "TMPDIR=" + (root_ / "none-such").string()});
  const ProgramRun run = program_test::Run(with_tmpdir);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.error, "ABORT - Unable to create subdirectory for merge files\n");

  const ProgramRun help = Run({"--help"});
  EXPECT_EQ(help.exit_code, 1);
  EXPECT_NE(help.error.find("\nusage: VELSA [<in_file> [<out_file>]]"), std::string::npos);
  const ProgramRun version = Run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_TRUE(version.output.starts_with("TMARKSRT ")) << version.output;
  EXPECT_TRUE(version.output.ends_with("\n")) << version.output;
  EXPECT_EQ(version.output.find('\r'), std::string::npos);
  EXPECT_EQ(version.error, "");
}

}  // namespace
