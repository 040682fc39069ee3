/*
 * Decides whether the OUTPUT= name and, with separate files, each network code may serve as a
 * listing file name. Text checks come first, then file-system checks: the directory must exist,
 * only an ordinary file or nothing may stand there, and it must not be the configuration, input or
 * board files. Network codes must also be plain leaves and not the output file. DirectoryPart
 * gives the directory where temporary files go.
 */
#include "generator/output_names.h"

#include <algorithm>
#include <array>

#include "generator/board_files.h"
#include "generator/config_tables.h"
#include "generator/control_characters.h"
#include "generator/generator_config.h"
#include "generator/run_files.h"
#include "platform/dos_path.h"

namespace generator {

namespace {

// Names the old system took for devices, whatever extension follows.
constexpr std::array<std::string_view, 23> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1", "COM2", "COM3",
    "COM4", "COM5", "COM6", "COM7", "COM8",   "COM9", "LPT1", "LPT2",
    "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",   "LPT8", "LPT9"};

constexpr std::string_view kPathCharacters = "\\/:";
// The board's directory is the current one; IsDirectory accepts it without asking the file system.
constexpr std::string_view kBoardDirectory = ".";

bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, and case is ignored, so "CON.TXT" and "com1.a.b"
  // are both devices.
  const std::string_view base = name.substr(0, name.find('.'));
  for (std::string_view device : kDeviceNames) {
    if (platform::SameIgnoringCase(base, device)) return true;
  }
  return false;
}

bool HasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), IsControlCharacter);
}

// The INPUT= name without leading "." directories, so that ".\LIST.BBS"
// is seen to be LIST.BBS.
std::string_view WithoutCurrentDirectory(std::string_view name) {
  // A bare ".\" is kept because stripping it would leave nothing, while ".\.\LIST.BBS" loses both
  // prefixes.
  while (name.size() > 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/')) {
    name.remove_prefix(2);
  }
  return name;
}

bool SameFile(platform::FileSystem& files, std::string_view a, std::string_view b) {
  platform::FileIdentity first;
  platform::FileIdentity second;
  // Two names are one file only if both can be identified, so a name that does not exist yet
  // matches nothing.
  return files.Identify(a, &first).ok() && files.Identify(b, &second).ok() && first == second;
}

bool IsDirectory(platform::FileSystem& files, std::string_view name) {
  if (name == kBoardDirectory) return true;
  std::unique_ptr<platform::ByteFile> file;
  return files.OpenRegular(name, &file).code() == platform::StatusCode::kIsDirectory;
}

// Names of the board's own files, which the listing must never replace.
bool IsBoardFileName(std::string_view leaf) {
  return platform::SameIgnoringCase(leaf, kConfigFileName) ||
         platform::SameIgnoringCase(leaf, kLockFileName) || IsLeftoverFileName(leaf);
}

bool IsInputFile(const GeneratorConfig& config, platform::FileSystem& files,
                 std::string_view name) {
  return platform::SameIgnoringCase(WithoutCurrentDirectory(name),
                                    WithoutCurrentDirectory(config.input_file)) ||
         SameFile(files, name, config.input_file);
}

// Something other than an ordinary file (or nothing) stands under the name.
bool IsNoOrdinaryFile(platform::FileSystem& files, std::string_view name) {
  std::unique_ptr<platform::ByteFile> file;
  const platform::StatusCode code = files.OpenRegular(name, &file).code();
  // A missing name gives none of these codes, so a new output file passes.
  return code == platform::StatusCode::kIsDirectory ||
         code == platform::StatusCode::kNotRegularFile || code == platform::StatusCode::kLinkLoop;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  // Any path character makes the name more than a leaf.
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(kPathCharacters) != std::string_view::npos) return false;
  return !HasControlCharacter(name) && !IsDeviceName(name);
}

std::string DirectoryPart(std::string_view name) {
  // With a separator, the result keeps it, so "C:\X\LIST.TXT" gives "C:\X\". Without one, only the
  // prefix that WithoutDrive strips is kept.
  const std::size_t last_separator = name.find_last_of("\\/");
  if (last_separator != std::string_view::npos) {
    return std::string(name.substr(0, last_separator + 1));
  }
  const std::string_view without_drive = platform::WithoutDrive(name);
  return std::string(name.substr(0, name.size() - without_drive.size()));
}

std::optional<std::string_view> OutputNameProblem(const GeneratorConfig& config,
                                                  platform::FileSystem& files,
                                                  std::string_view name) {
  if (name.empty()) return "an empty name";
  if (!platform::IsAcceptableDosName(name)) return "a character no file name may hold";
  if (platform::IsDosSeparator(name.back())) return "a name that ends in a separator";
  const platform::DosPath path = platform::SplitDosPath(name);
  const std::string_view leaf = path.Leaf();
  if (!IsPlainFileName(leaf)) return "no file name (a device, \".\" or \"..\")";
  const std::string parent = path.Parent();
  if (!IsDirectory(files, parent)) return "its directory does not exist";
  if (IsNoOrdinaryFile(files, name)) return "a directory or special file";
  // These files are matched both by name and by file identity, so another spelling of the same
  // file is also refused.
  if (IsInputFile(config, files, name) || SameFile(files, name, kConfigFileName)) {
    return "TMARK.CFG or the INPUT= file";
  }
  const bool in_board_directory =
      parent == kBoardDirectory || SameFile(files, parent, kBoardDirectory);
  // Board file names are refused only in the board's directory; elsewhere they are ordinary names.
  if (in_board_directory && IsBoardFileName(leaf)) return "a file of the run itself";
  return std::nullopt;
}

std::optional<std::string_view> NetworkNameProblem(const GeneratorConfig& config,
                                                   platform::FileSystem& files,
                                                   std::string_view code) {
  // A code becomes the final name of its network file, a bare name in the current directory, so it
  // must be a plain leaf.
  if (!IsPlainFileName(code)) return "no plain file name in the board's directory";
  if (IsBoardFileName(code) || IsInputFile(config, files, code)) {
    return "TMARK.CFG, the INPUT= file or a file of the run itself";
  }
  const platform::DosPath output = platform::SplitDosPath(config.output_file);
  const bool output_here =
      output.Parent() == kBoardDirectory || SameFile(files, output.Parent(), kBoardDirectory);
  // The name test covers an output file that does not exist yet, which SameFile cannot identify.
  // The identity test catches other spellings of an existing one.
  if ((output_here && platform::SameIgnoringCase(code, output.Leaf())) ||
      SameFile(files, code, config.output_file)) {
    return "the OUTPUT= file";
  }
  return std::nullopt;
}

std::optional<std::string> FirstBadListingName(const GeneratorConfig& config,
                                               const NetworkTable& networks,
                                               platform::FileSystem& files) {
  if (OutputNameProblem(config, files, config.output_file)) return "OUTPUT=" + config.output_file;
  // Network codes are file names only when each network gets its own file.
  if (!config.separate_files) return std::nullopt;
  for (const NetworkEntry& network : networks.entries) {
    if (NetworkNameProblem(config, files, network.code)) {
      // The reply is the NDESC= entry as written, naming the first bad network in table order.
      return "NDESC=" + network.code + ":" + network.description;
    }
  }
  return std::nullopt;
}

}  // namespace generator
