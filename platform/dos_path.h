// DosPath: how a DOS-style name splits into its parts.
//
// "\" and "/" both separate components, a leading letter and ":" is a drive
// (this system has one tree, so it is dropped), empty components between
// separators count for nothing. Both file systems and everything else that
// takes a DOS name apart use these, so that they agree on every name.
//
// A program whose names come from people on this system (rather than from
// configuration written for DOS) asks for NameRules::kPosix: a name is then
// anything the system accepts, ":" and < > | " * ? are ordinary characters
// and there is no drive; both separators still count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The names of the root and of the current directory in a path.
inline constexpr std::string_view kRootDirectory = "/";
inline constexpr std::string_view kCurrentDirectory = ".";
// Character codes below this one are control characters, in a name or in
// text.
inline constexpr unsigned char kFirstPrintable = 32;

enum class NameRules {
  kDos,    // drive letters dropped, DOS's forbidden characters refused
  kPosix,  // any name the system accepts, no drives
};

bool IsDosSeparator(char c);

// `name` without a leading drive ("C:"); under kPosix, `name` as it is.
std::string_view WithoutDrive(std::string_view name, NameRules rules = NameRules::kDos);

struct DosPath {
  bool absolute = false;                // starts at the root
  std::vector<std::string> components;  // as spelled, none empty

  // The last component ("" when there is none).
  std::string_view Leaf() const;
  // The directory that holds the last component, "/"-separated: "/" for a
  // file at the root, "." for a bare name.
  std::string Parent() const;
};

DosPath SplitDosPath(std::string_view name, NameRules rules = NameRules::kDos);

// False for an empty name. Under kDos also for one holding a character that
// no DOS name may hold (control characters, < > | " * ?); under kPosix only
// for one holding a NUL, which no system name can.
bool IsAcceptableDosName(std::string_view name, NameRules rules = NameRules::kDos);

// The last component of `name` as spelled ("" when it has none).
std::string_view LastComponent(std::string_view name, NameRules rules = NameRules::kDos);

}  // namespace platform
