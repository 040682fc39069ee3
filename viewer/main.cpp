// tmview: shows a display file as the board's callers see it.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "viewer/viewer_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return viewer::RunViewer(arguments, platform::DefaultPlatform(argc > 0 ? argv[0] : ""));
}
