// DosPath: how a DOS-style name splits into its parts.
//
// "\" and "/" both separate components, a leading letter and ":" is a drive
// (this system has one tree, so it is dropped), empty components between
// separators count for nothing. Both file systems and everything else that
// takes a DOS name apart use these, so that they agree on every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool IsDosSeparator(char c);

// `name` without a leading drive ("C:").
std::string_view WithoutDrive(std::string_view name);

struct DosPath {
  bool absolute = false;                // starts at the root
  std::vector<std::string> components;  // as spelled, none empty

  // The last component ("" when there is none).
  std::string_view Leaf() const;
  // The directory that holds the last component, "/"-separated: "/" for a
  // file at the root, "." for a bare name.
  std::string Parent() const;
};

DosPath SplitDosPath(std::string_view name);

// False for an empty name or one holding a character that no DOS name may
// hold (control characters, < > | " * ?).
bool IsAcceptableDosName(std::string_view name);

// The last component of `name` as spelled ("" when it has none).
std::string_view LastComponent(std::string_view name);

}  // namespace platform
