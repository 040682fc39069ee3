// TMARKSRT: the external sort utility.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sort/entry_sequence.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return sort::RunSort(arguments, platform::DefaultPlatform(argc > 0 ? argv[0] : ""));
}
