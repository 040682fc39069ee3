// NameResolver: DOS-style file names to the paths of this system.
//
// Names come from configuration files, command lines and fixed work-file
// names written for a system whose names ignore letter case. The resolver:
//   - drops a leading drive ("C:"), since this system has one tree (not
//     under NameRules::kPosix, where "C:" is an ordinary name);
//   - takes "\" and "/" both as separators;
//   - uses a component that exists as spelled, and otherwise the entry of
//     its directory that matches it without regard to ASCII letter case
//     (the first in byte order when several do), so "TEMPX" finds "tempx";
//   - leaves a component that matches nothing as spelled, so a new file is
//     created under the name as given, and a name that matches an existing
//     file reuses that file.
// Relative names are relative to the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/status.h"

namespace platform {

struct ResolvedName {
  std::string path;  // for the system calls
};

// Whether the DOS device names "CON" (the terminal) and "NUL" (nothing)
// stand for devices. Only opening a file maps them: deleting or renaming
// must never reach a device.
enum class DeviceNames { kAsFiles, kAsDevices };

inline constexpr std::string_view kConsoleDeviceName = "CON";
inline constexpr std::string_view kNullDeviceName = "NUL";
inline constexpr std::string_view kConsoleDevicePath = "/dev/tty";
inline constexpr std::string_view kNullDevicePath = "/dev/null";

// Fails with kBadFileName for an empty name, or one that `rules` refuse
// (under kDos: control characters, < > | " * ?).
Status ResolveName(std::string_view name, ResolvedName* resolved,
                   DeviceNames devices = DeviceNames::kAsFiles,
                   NameRules rules = NameRules::kDos);

// The entry of `directory` whose name equals `name` without regard to ASCII
// letter case, or nothing.
std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 std::string_view name);

}  // namespace platform
