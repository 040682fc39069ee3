// Path names: splitting a DOS-style path into its parts and joining them.
//
// Paths read here may separate components with "\" or "/", as the file
// layer's names do; there are no drives on this system, so a ":" is an
// ordinary character of a name. Paths built here use "/" (the file layer
// accepts both, and this system's own paths use "/"). A name part keeps at most 8 characters and an extension at most 3,
// so that work-file names stay in the short form their users know; the
// directory is not cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sort {

// Longest base name and extension of a path part.
inline constexpr std::size_t kMaxNameLength = 8;
inline constexpr std::size_t kMaxExtensionLength = 3;
// The extension of the work file that receives an in-place sort.
inline constexpr std::string_view kInPlaceExtension = "$$$";
// The separator that paths built here use.
inline constexpr char kPathSeparator = '/';

struct PathParts {
  std::string directory;  // as written, without a final separator (a lone
                          // separator, the root, stays)
  std::string name;       // up to the first "." of the last component
  std::string extension;  // after that ".", without the dot
};

// True for "\" and "/", as for the file layer.
bool is_path_separator(char c);

PathParts split_path(std::string_view path);

// Directory and a "/" unless it ends in a separator, name, and "." with the
// extension (a leading "." of the extension is skipped). Every "\" of the
// directory becomes "/".
std::string make_path(std::string_view directory, std::string_view name,
                      std::string_view extension);
std::string make_path(const PathParts& parts);

// `source` with its extension replaced by `extension` (its name cut to 8
// characters as split_path does).
std::string replace_extension(std::string_view source, std::string_view extension);

}  // namespace sort
