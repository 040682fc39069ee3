// Random argument lists and command files through the whole front end: the
// run must always end with one of the program's exit codes and never throw.
// Out-of-bounds reads and writes are caught by the sanitizer build.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_platform.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/open_file_limit.h"
#include "platform/fakes/wrapper_stack.h"
#include "sort/entry_sequence.h"
#include "sort/run_sort_test_helpers.h"

namespace sort {
namespace {

constexpr int kRuns = 3000;
constexpr int kMaxArguments = 8;
constexpr int kMaxCommandFileTokens = 30;
constexpr int kCommandFiles = 3;
// Open handles the fake allows at once, a limit as small as real systems had,
// so a command file that names itself ends by running out of handles.
constexpr int kOpenFileLimit = 20;
// Space left on the fake disk. "2>>cmd1 @cmd1" appends the parser's
// messages to the command file it is reading; like any self-feeding file,
// that ends only when the disk is full.
constexpr std::size_t kDiskSpace = 256 * 1024;

const std::set<int> kDefinedExitCodes = {0, 1, 2, 3, 4, 5, 6, 255};

const std::vector<std::string> kPieces = {
    "/", "/", "/", "R", "S", "SV", "s", "v", "N", "T", "D", "F", "X", "L", "l", "?",
    "Q", "+", "-", "0", "1", "3", "9", "65535", "65536", "99999999", ".", ":", "A",
    "a", "B", "\\", "\\t", "\\b", "\\f", "\\l", "\\r", "\\n", "\\N", "\\\\", ";", ",",
    "@", "@#", "@@", "2>", "2>>", "2>&-", "2>&", "&", ">", "\x1b", "\"", " ", "in.txt",
    "OUT.TXT", "cmd0", "cmd1", "cmd2",
};

// Arguments that parse cleanly, so that runs also reach the help screen,
// the evaluation report and the key validation.
const std::vector<std::string> kWellFormed = {
    "/?", "/?", "/R", "/S", "/SV", "/F80", "/F1", "/D3\\N", "/D;", "/T", "/T.",
    "/N;", "/N\\l", "/1:5", "/-2.3:4L", "/L5", "/81", "/3.1", "/4.1", "2>err",
    "2>&-", "in.txt", "out.txt", "--", "", "/tmp/in.txt", "/R/S",
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int number(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

  const std::string& pick(const std::vector<std::string>& list) {
    return list[static_cast<std::size_t>(number(0, static_cast<int>(list.size()) - 1))];
  }

  std::string token() {
    std::string text;
    switch (number(0, 11)) {
      case 0:  // raw bytes
        for (int i = number(0, 12); i > 0; --i) text += static_cast<char>(number(0, 255));
        return text;
      case 1:  // longer than any name or command-file piece
        return std::string(static_cast<std::size_t>(number(66, 300)), 'N');
      case 2:
        return "@cmd" + std::to_string(number(0, kCommandFiles - 1));
      case 3:
        return "@#cmd" + std::to_string(number(0, kCommandFiles - 1));
      case 4:
      case 5:
        return pick(kWellFormed);
      default:
        for (int i = number(1, 6); i > 0; --i) {
          text += pick(kPieces);
        }
        return text;
    }
  }

  std::vector<std::string> arguments() {
    std::vector<std::string> list;
    for (int i = number(0, kMaxArguments); i > 0; --i) list.push_back(token());
    return list;
  }

  std::string command_file() {
    static const std::vector<std::string> kSeparators = {" ", "\t", "\r\n", "\n",
                                                         " ;; ", ";", "  "};
    std::string text;
    for (int i = number(0, kMaxCommandFileTokens); i > 0; --i) {
      text += token();
      text += pick(kSeparators);
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

std::string describe(const std::vector<std::string>& arguments) {
  std::string text;
  for (const auto& argument : arguments) text += "[" + argument + "] ";
  return text;
}

TEST(ParserFuzz, EveryRunEndsWithADefinedExitCode) {
  for (int run = 0; run < kRuns; ++run) {
    Generator generate(static_cast<unsigned>(run));
    platform::FakePlatform fake;
    platform::WrapperStack faults(fake.files);
    faults.Push<platform::OpenFileLimit>(kOpenFileLimit);
    fake.streams.SetCharacterDevice(platform::StreamId::kError, generate.number(0, 1) == 1);
    for (int i = 0; i < kCommandFiles; ++i) {
      fake.files.SetFile("cmd" + std::to_string(i), generate.command_file());
    }
    faults.Push<platform::DiskSpaceLimit>(kDiskSpace);
    fake.files.AddDir("/tmp");  // so that some arguments are absolute paths
    if (generate.number(0, 9) == 0) {
      faults.Push<platform::NamedFileFaults>().FailReadsOf(
          "cmd" + std::to_string(generate.number(0, kCommandFiles - 1)),
          static_cast<std::size_t>(generate.number(0, 40)));
    }
    const std::vector<std::string> arguments = generate.arguments();
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);

    int exit_code = -1;
    EXPECT_NO_THROW(exit_code = RunSort(arguments, with_faults))
        << "seed " << run << ": " << describe(arguments);
    EXPECT_TRUE(kDefinedExitCodes.contains(exit_code))
        << "seed " << run << " exit " << exit_code << ": " << describe(arguments);
    if (!arguments.empty() && arguments.front().starts_with('\x1b')) {
      EXPECT_EQ(fake.streams.error(), "") << "seed " << run << ": " << describe(arguments);
    }
  }
}

}  // namespace
}  // namespace sort
