// tmview: shows a display file as the board's callers see it.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform.h"
#include "viewer/viewer_run.h"

namespace {

// The height of the terminal on standard output; the screen's when it is
// not a terminal or does not say.
int TerminalRows() {
  struct winsize size = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) {
    return platform::kScreenRows;
  }
  return size.ws_row;
}

}  // namespace

int main(int argc, char** argv) {
  viewer::StandardOutput output;
  output.closed = ::fcntl(STDOUT_FILENO, F_GETFD) == -1;
  // Without its standard streams the program has nowhere to show anything.
  if (!platform::PrepareProcess().ok()) return viewer::kExitWriteError;
  output.terminal_rows = TerminalRows();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::Platform& real = platform::DefaultPlatform(
      argc > 0 ? argv[0] : "", platform::NameRules::kDos, platform::TerminalModeOfThisProcess());
  return viewer::RunViewer(arguments, real, output);
}
