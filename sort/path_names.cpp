#include "sort/path_names.h"

#include <algorithm>

#include "platform/dos_path.h"

namespace sort {

bool is_path_separator(char c) { return platform::IsDosSeparator(c); }

// The separators are recognised as the file layer recognises them, so that
// the work file of an in-place sort lands where the input is.
PathParts split_path(std::string_view path) {
  PathParts parts;
  const auto last_separator = std::find_if(path.rbegin(), path.rend(), is_path_separator);
  const std::size_t leaf_start = static_cast<std::size_t>(path.rend() - last_separator);
  // The root keeps its separator; any longer directory drops the final one.
  const std::size_t directory_length = leaf_start >= 2 ? leaf_start - 1 : leaf_start;
  parts.directory.assign(path.data(), directory_length);

  const std::string_view leaf = path.substr(leaf_start);
  const std::size_t dot = leaf.find('.');
  parts.name.assign(leaf.data(), std::min({dot, kMaxNameLength, leaf.size()}));
  if (dot != std::string_view::npos) {
    const std::string_view extension = leaf.substr(dot + 1, kMaxExtensionLength);
    parts.extension.assign(extension.data(), extension.size());
  }
  return parts;
}

std::string make_path(std::string_view directory, std::string_view name,
                      std::string_view extension) {
  std::string path;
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
  return make_path(parts.directory, parts.name, parts.extension);
}

std::string replace_extension(std::string_view source, std::string_view extension) {
  PathParts parts = split_path(source);
  parts.extension = extension;
  return make_path(parts);
}

}  // namespace sort
