// The names of the files a run writes its listing to, checked before
// anything of the listing is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/config_tables.h"
#include "generator/generator_config.h"
#include "platform/file_system.h"

namespace generator {

// True when `name` names a plain file in the current directory: not empty,
// no "\", "/" or ":", not "." or "..", no control character and not a
// device of the old system (CON, NUL, COM1, ... with or without extension).
bool IsPlainFileName(std::string_view name);

// The part of a DOS name before its last component, as written: "" for a
// bare name, else up to and including the last separator ("GEN\", "/srv/")
// or the drive ("C:").
std::string DirectoryPart(std::string_view name);

// Why `name` cannot be the listing file (OUTPUT=), or nothing when it can.
std::optional<std::string_view> OutputNameProblem(const GeneratorConfig& config,
                                                  platform::FileSystem& files,
                                                  std::string_view name);

// Why `code` cannot name a network's own file (SEPCNFN=Y), or nothing.
std::optional<std::string_view> NetworkNameProblem(const GeneratorConfig& config,
                                                   platform::FileSystem& files,
                                                   std::string_view code);

// The configuration line (as OUTPUT= or NDESC= would read) of the first
// listing name that cannot be a file the run may replace: OUTPUT= first,
// then with SEPCNFN=Y each network code in table order. Nothing when every
// name can be written.
//
// OUTPUT= may name a file in any existing directory, relative or absolute;
// it is bad when it is empty, ends in a separator, names a directory or
// anything but an ordinary file, a device of the old system, a file in a
// directory that does not exist, or TMARK.CFG, the INPUT= file, a work
// file or the lock file. A network code stays a plain name in the board's
// directory, and must not be any of those files or the listing itself.
// Two networks of the same code are no clash: the later one's pages
// replace the earlier's.
std::optional<std::string> FirstBadListingName(const GeneratorConfig& config,
                                               const NetworkTable& networks,
                                               platform::FileSystem& files);

}  // namespace generator
