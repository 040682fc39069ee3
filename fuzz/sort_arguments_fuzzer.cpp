// The sort's front end: an argument list and three command files, chosen
// by the fuzzer, through the whole program on the in-memory platform. Every
// run ends with one of the program's exit codes and leaves no file open.
//
// Input: the arguments, one a line; then, after each section mark, the
// command files cmd0, cmd1 and cmd2 that "@cmd0" and the like name.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_platform.h"
#include "platform/fakes/open_file_limit.h"
#include "sort/entry_sequence.h"

namespace {

constexpr std::size_t kCommandFiles = 3;
// As few open handles as the old systems allowed: a command file that
// names itself ends by running out of them.
constexpr int kOpenFileLimit = 20;
// Room on the in-memory disk: "2>>cmd0 @cmd0" feeds the command file the
// parser is reading, which ends only when the disk is full.
constexpr std::size_t kDiskSpace = 256 * 1024;
constexpr char kInput[] = "b,2\r\na,1\r\nc,3\r\n";

const std::set<int> kExitCodes = {0, 1, 2, 3, 4, 5, 6, 255};

std::string Describe(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "] ";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> sections = fuzz::Sections(data, size, 1 + kCommandFiles);
  std::vector<std::string> arguments = fuzz::Split(sections[0], '\n');
  if (!arguments.empty() && arguments.back().empty()) arguments.pop_back();
  // A command line cannot hold a NUL byte: the argument ends there.
  for (std::string& argument : arguments) argument = argument.substr(0, argument.find('\0'));

  platform::FakePlatform fake;
  platform::OpenFileLimit handles(fake.files, kOpenFileLimit);
  platform::DiskSpaceLimit disk(handles, kDiskSpace);
  platform::Platform with_limits = platform::WithFiles(fake.platform, disk);
  fake.files.AddDir("/tmp");
  fake.files.SetFile("in.txt", kInput);
  for (std::size_t i = 0; i < kCommandFiles; ++i) {
    fake.files.SetFile("cmd" + std::to_string(i), sections[1 + i]);
  }

  const int exit_code = sort::RunSort(arguments, with_limits);
  FUZZ_CHECK(kExitCodes.contains(exit_code),
             "exit code " + std::to_string(exit_code) + ": " + Describe(arguments));
  FUZZ_CHECK(fake.files.open_files() == 0, "files left open: " + Describe(arguments));
  return 0;
}
