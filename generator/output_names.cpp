#include "generator/output_names.h"

#include <array>

#include "generator/work_files.h"
#include "platform/file_system.h"

namespace generator {

namespace {

// Names the old system took for devices, whatever extension follows.
constexpr std::array<std::string_view, 23> device_names = {
    "CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1", "COM2", "COM3",
    "COM4", "COM5", "COM6", "COM7", "COM8",   "COM9", "LPT1", "LPT2",
    "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",   "LPT8", "LPT9"};

constexpr std::string_view path_characters = "\\/:";

bool IsDeviceName(std::string_view name) {
  const std::string_view base = name.substr(0, name.find('.'));
  for (std::string_view device : device_names) {
    if (platform::SameIgnoringCase(base, device)) return true;
  }
  return false;
}

bool HasControlCharacter(std::string_view name) {
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return true;
  }
  return false;
}

// The INPUT= name without leading "." directories, so that ".\LIST.BBS"
// is seen to be LIST.BBS.
std::string_view WithoutCurrentDirectory(std::string_view name) {
  while (name.size() > 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/')) {
    name.remove_prefix(2);
  }
  return name;
}

bool IsReservedName(const GeneratorConfig& config, std::string_view name) {
  if (platform::SameIgnoringCase(name, config_file_name) ||
      platform::SameIgnoringCase(name, WithoutCurrentDirectory(config.input_file))) {
    return true;
  }
  for (const std::string& leftover : LeftoverFileNames()) {
    if (platform::SameIgnoringCase(leftover, name)) return true;
  }
  return false;
}

bool IsUsableListingName(const GeneratorConfig& config, std::string_view name) {
  return IsPlainFileName(name) && !IsReservedName(config, name);
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(path_characters) != std::string_view::npos) return false;
  return !HasControlCharacter(name) && !IsDeviceName(name);
}

std::optional<std::string> FirstBadListingName(const GeneratorConfig& config,
                                               const NetworkTable& networks) {
  if (!IsUsableListingName(config, config.output_file)) return "OUTPUT=" + config.output_file;
  if (!config.separate_files) return std::nullopt;
  for (const NetworkEntry& network : networks.entries) {
    if (!IsUsableListingName(config, network.code) ||
        platform::SameIgnoringCase(network.code, config.output_file)) {
      return "NDESC=" + network.code + ":" + network.description;
    }
  }
  return std::nullopt;
}

}  // namespace generator
