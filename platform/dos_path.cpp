/*
 * Splits DOS-style names into an absolute flag and a list of components, rebuilds a parent
 * directory from them, and checks whole names, all under either kDos or kPosix rules. SplitDosPath
 * and LastComponent both run WithoutDrive first, so under kDos "C:\A" and "\A" split alike.
 */
#include "platform/dos_path.h"

#include <cctype>

namespace platform {

namespace {
constexpr std::size_t kDriveLength = 2;  // a letter and ":"
constexpr std::string_view kCharactersDosRejects = "<>|\"*?";
}  // namespace

bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view WithoutDrive(std::string_view name, NameRules rules) {
  // Only kDos has drives, and the first character must be a letter, so "1:x" keeps its prefix.
  if (rules == NameRules::kDos && name.size() >= kDriveLength && name[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(name[0]))) {
    return name.substr(kDriveLength);
  }
  return name;
}

DosPath SplitDosPath(std::string_view name, NameRules rules) {
  DosPath path;
  const std::string_view local = WithoutDrive(name, rules);
  // Absolute is decided before the loop, because the loop drops the leading separator along with
  // every other empty piece.
  path.absolute = !local.empty() && IsDosSeparator(local.front());
  std::string current;
  for (char c : local) {
    if (IsDosSeparator(c)) {
      // Runs of separators leave empty pieces, which are skipped: "\\A//B" gives A and B.
      if (!current.empty()) path.components.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) path.components.push_back(current);
  return path;
}

std::string_view DosPath::Leaf() const {
  return components.empty() ? std::string_view() : std::string_view(components.back());
}

std::string DosPath::Parent() const {
  std::string parent;
  // Every component but the last, each with a "/" before it: for A, B, C this builds "/A/B".
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    parent.push_back('/');
    parent.append(components[i]);
  }
  if (!absolute) {
    // "/A/B" without its first separator: relative to the current directory.
    return parent.empty() ? std::string(kCurrentDirectory) : parent.substr(1);
  }
  return parent.empty() ? std::string(kRootDirectory) : parent;
}

bool IsAcceptableDosName(std::string_view name, NameRules rules) {
  if (name.empty()) return false;
  if (rules == NameRules::kPosix) return name.find('\0') == std::string_view::npos;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < kFirstPrintable) return false;
    if (kCharactersDosRejects.find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string_view LastComponent(std::string_view name, NameRules rules) {
  name = WithoutDrive(name, rules);
  while (!name.empty() && IsDosSeparator(name.back())) name.remove_suffix(1);
  const std::size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace platform
