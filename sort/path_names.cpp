#include "sort/path_names.h"

#include <algorithm>

#include "platform/dos_path.h"

namespace sort {

bool is_path_separator(char c) { return platform::IsDosSeparator(c); }

// The separators and the drive are recognised as the file layer recognises
// them, so that the work file of an in-place sort lands where the input is.
PathParts split_path(std::string_view path) {
  PathParts parts;
  const std::string_view rest = platform::WithoutDrive(path);
  if (rest.size() != path.size()) parts.drive = path.substr(0, 1);

  const auto last_separator = std::find_if(rest.rbegin(), rest.rend(), is_path_separator);
  const std::size_t leaf_start = static_cast<std::size_t>(rest.rend() - last_separator);
  std::string_view directory = rest.substr(0, leaf_start);
  // The root keeps its separator; any longer directory drops the final one.
  if (directory.size() >= 2) directory.remove_suffix(1);
  parts.directory = directory;

  const std::string_view leaf = rest.substr(leaf_start);
  const std::size_t dot = leaf.find('.');
  parts.name = leaf.substr(0, std::min(dot, kMaxNameLength));
  if (dot != std::string_view::npos) {
    parts.extension = leaf.substr(dot + 1, kMaxExtensionLength);
  }
  return parts;
}

std::string make_path(std::string_view drive, std::string_view directory,
                      std::string_view name, std::string_view extension) {
  std::string path;
  if (!drive.empty()) {
    path += drive.front();
    path += ':';
  }
  if (!directory.empty()) {
    for (char c : directory) path += is_path_separator(c) ? kPathSeparator : c;
    if (path.back() != kPathSeparator) path += kPathSeparator;
  }
  path += name;
  if (!extension.empty()) {
    if (extension.front() == '.') extension.remove_prefix(1);
    if (path.empty() || path.back() != '.') path += '.';
    path += extension;
  }
  return path;
}

std::string make_path(const PathParts& parts) {
  return make_path(parts.drive, parts.directory, parts.name, parts.extension);
}

std::string replace_extension(std::string_view source, std::string_view extension) {
  PathParts parts = split_path(source);
  parts.extension = extension;
  return make_path(parts);
}

}  // namespace sort
