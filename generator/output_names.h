// The names of the files a run writes its listing to, checked before
// anything of the listing is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/generator_config.h"

namespace generator {

// True when `name` names a plain file in the current directory: not empty,
// no "\", "/" or ":", not "." or "..", no control character and not a
// device of the old system (CON, NUL, COM1, ... with or without extension).
bool IsPlainFileName(std::string_view name);

// The configuration line (as OUTPUT= or NDESC= would read) of the first
// listing name that is not a plain file name or that would overwrite
// TMARK.CFG, the INPUT= file, a work file or the listing itself: OUTPUT=
// first, then with SEPCNFN=Y each network code in table order. Nothing
// when every name can be written. Two networks of the same code are no
// clash: the later one's pages replace the earlier's.
std::optional<std::string> FirstBadListingName(const GeneratorConfig& config,
                                               const NetworkTable& networks);

}  // namespace generator
