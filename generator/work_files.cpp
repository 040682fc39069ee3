#include "generator/work_files.h"

#include "generator/generator_config.h"
#include "generator/system_failure.h"

namespace generator {

void DeleteWorkFiles(platform::Platform& platform) {
  for (std::string_view name : work_files) {
    if (platform.files.Exists(name)) {
      StopIfFailed(platform.console, platform.files.Delete(name), name);
    }
  }
}

}  // namespace generator
