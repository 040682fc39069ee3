/*
 * Turns a DOS-style name into a path of this system. The drive is dropped and the name checked
 * first. CON and NUL may then become device paths; otherwise the name is rebuilt component by
 * component. Each component is kept as spelled when an entry of exactly that name exists, and is
 * otherwise replaced by the case-insensitive match that FindEntryIgnoringCase reports in the
 * directory built so far. Once a directory along the way is missing, the remaining components are
 * appended unchanged.
 */
#include "platform/posix/name_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace platform {

namespace {

// Compares the whole name, so "nul" maps but "NUL.TXT" or "DIR\NUL" do not.
std::optional<std::string_view> DevicePath(std::string_view name) {
  if (SameIgnoringCase(name, kConsoleDeviceName)) return kConsoleDevicePath;
  if (SameIgnoringCase(name, kNullDeviceName)) return kNullDevicePath;
  return std::nullopt;
}

bool EntryExists(const std::string& path) {
  struct stat info;
  // lstat, so a link counts as present even when its target is missing.
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The name under which `component` is found (or is to be made) in `directory`.
std::string EntryName(const std::string& directory, const std::string& prefix,
                      const std::string& component) {
  if (component == "." || component == ".." || EntryExists(prefix + component)) {
    return component;
  }
  return FindEntryIgnoringCase(directory, component).value_or(component);
}

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 std::string_view name) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    // Keeps the smallest matching name, so the choice does not depend on readdir order: among
    // "data", "Data" and "dATA", "Data" wins because 'D' (0x44) sorts before 'd' (0x64).
    if (SameIgnoringCase(candidate, name) && (!found || candidate < *found)) {
      found = std::string(candidate);
    }
  }
  ::closedir(dir);
  // Empty both when the directory cannot be opened and when nothing matches.
  return found;
}

Status ResolveName(std::string_view name, ResolvedName* resolved, DeviceNames devices,
                   NameRules rules) {
  const std::string_view local = WithoutDrive(name, rules);
  if (!IsAcceptableDosName(local, rules)) {
    return Status(StatusCode::kBadFileName, std::string(name) + ": bad file name");
  }
  if (devices == DeviceNames::kAsDevices) {
    if (std::optional<std::string_view> device = DevicePath(local)) {
      *resolved = ResolvedName{std::string(*device)};
      return Status::Ok();
    }
  }
  const DosPath split = SplitDosPath(local, rules);
  const bool absolute = split.absolute;
  const std::vector<std::string>& components = split.components;
  // With no components left, the result is the root for an absolute name and the current directory
  // otherwise.
  if (components.empty()) {
    resolved->path = std::string(absolute ? kRootDirectory : kCurrentDirectory);
    return Status::Ok();
  }
  // prefix is the path built so far; between components it ends in '/', so "Board/" doubles as the
  // directory to search for the next component.
  std::string prefix(absolute ? kRootDirectory : "");
  bool directory_exists = true;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    // Example "BOARD\CONFS" with "Board/Confs" on disk: the first pass searches "." and appends
    // "Board"; the second searches "Board/" and appends "Confs", giving "Board/Confs".
    const std::string directory = prefix.empty() ? std::string(kCurrentDirectory) : prefix;
    // Below a missing directory nothing can match: the rest stays as spelled.
    prefix += directory_exists ? EntryName(directory, prefix, component) : component;
    if (i + 1 < components.size()) {
      // Only components before the last must be directories; once one is not, directory_exists
      // stays false for all the rest.
      directory_exists = directory_exists && IsDirectory(prefix);
      prefix += '/';
    }
  }
  resolved->path = std::move(prefix);
  return Status::Ok();
}

}  // namespace platform
