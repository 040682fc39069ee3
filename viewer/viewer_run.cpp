/*
 * Runs the viewer: it parses the arguments into Options and checks that standard output can take
 * what will go there. It then reads the whole display file into memory, tokenizes it once, and
 * hands the events to one of three outputs. --help and --version stop before any file is read, and
 * --html takes precedence over both the console pager and plain text. Each failure writes one
 * prefixed line to standard error through Message and returns its own exit code.
 */
#include "viewer/viewer_run.h"

#include <memory>
#include <optional>
#include <string_view>

#include "platform/terminal_mode.h"
#include "viewer/display_codes.h"
#include "viewer/html_page.h"
#include "viewer/plain_text.h"
#include "viewer/screen_pager.h"

namespace viewer {

namespace {

constexpr std::string_view kProgram = "tmview: ";
constexpr std::string_view kUsage =
    "Usage: tmview [--html FILE] LISTING\n"
    "Shows a display file, such as the conference listing, as the board's callers see it.\n"
    "  --html FILE  write it as one web page to FILE instead\n"
    "  --help       show this text\n"
    "  --version    show the version\n";
constexpr std::string_view kVersionLine = "tmview " TIDEMARK_VERSION "\n";
constexpr std::string_view kHtmlOption = "--html";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";
// The file is read in pieces of this size until a read returns zero bytes.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Filled by Parse; when Parse returns nothing, listing is set and non-empty unless help or version
// was asked for.
struct Options {
  std::optional<std::string> listing;
  std::optional<std::string> html_file;
  bool help = false;
  bool version = false;
};

class Viewer {
 public:
  Viewer(platform::Platform& platform, const StandardOutput& output)
      : platform_(platform), output_(output) {}

  int Run(const std::vector<std::string>& arguments) {
    Options options;
    if (std::optional<int> failed = Parse(arguments, &options)) return *failed;
    // Help, version, the pager and plain text all end on standard output, so a closed one fails
    // before the file is read; only an HTML-only run goes on.
    if ((options.help || options.version || !options.html_file) && output_.closed) {
      return Fail(kExitWriteError, "standard output is closed");
    }
    if (options.help) return WriteInformation(kUsage);
    if (options.version) return WriteInformation(kVersionLine);

    std::string bytes;
    if (int code = ReadListing(*options.listing, &bytes); code != kExitOk) return code;
    const std::vector<DisplayEvent> events = TokenizeDisplay(bytes);

    // The page title is the listing's name as given on the command line.
    if (options.html_file) return WriteHtml(*options.html_file, HtmlPage(events, *options.listing));
    if (OnTerminal()) {
      ShowOnConsole(events, platform_.console, output_.terminal_rows);
      // A closed terminal or pipe: the reader saw only part of the file.
      if (platform::Status status = platform_.console.OutputStatus(); !status.ok()) {
        return Fail(kExitWriteError, status.message());
      }
      return kExitOk;
    }
    const platform::Status status =
        platform_.streams.Get(platform::StreamId::kOutput).Write(PlainText(events));
    if (!status.ok()) return Fail(kExitWriteError, status.message());
    return kExitOk;
  }

 private:
  // Returns an exit code to stop with, or nothing to go on. After "--" every argument is a file
  // name; a lone "-" is also a name, since only arguments longer than one character count as
  // options.
  std::optional<int> Parse(const std::vector<std::string>& arguments, Options* options) {
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (!options_ended && argument == kEndOfOptions) {
        options_ended = true;
      } else if (!options_ended && argument == kHelpOption) {
        options->help = true;
      } else if (!options_ended && argument == kVersionOption) {
        options->version = true;
      } else if (!options_ended && argument == kHtmlOption) {
        // i + 1 == size means --html is the last argument, with no name after it.
        if (i + 1 == arguments.size()) return UsageError("--html needs a file name");
        if (options->html_file) return UsageError("--html given twice");
        options->html_file = arguments[++i];
      } else if (!options_ended && argument.size() > 1 && argument.front() == '-') {
        return UsageError("unknown option " + argument);
      } else if (options->listing) {
        return UsageError("one display file at a time: " + *options->listing + ", " + argument);
      } else {
        options->listing = argument;
      }
    }
    // Help and version skip the listing checks, so tmview --help alone succeeds.
    if (options->help || options->version) return std::nullopt;
    if (!options->listing || options->listing->empty()) return UsageError("no display file named");
    // Both names are compared after Normalized and without regard to case, so --html ./list.bbs
    // with LIST.BBS is refused before anything is opened.
    if (options->html_file && platform::SameIgnoringCase(Normalized(*options->html_file),
                                                         Normalized(*options->listing))) {
      return UsageError("the web page would replace the display file " + *options->listing);
    }
    return std::nullopt;
  }

  // The name as the file system resolves it, for telling two spellings of
  // one file apart: "\" is "/", and "./" in front changes nothing.
  static std::string Normalized(std::string name) {
    for (char& c : name) {
      if (c == '\\') c = '/';
    }
    while (name.starts_with("./")) name.erase(0, 2);
    return name;
  }

  int ReadListing(const std::string& name, std::string* bytes) {
    // Only an ordinary file is opened: a FIFO would block the open, and a
    // device could feed bytes for ever.
    if (!platform_.files.Exists(name)) {
      return Fail(kExitCannotOpen, name + ": not found, or not an ordinary file");
    }
    std::unique_ptr<platform::ByteFile> file;
    if (platform::Status status = platform_.files.Open(name, platform::OpenMode::kRead, &file);
        !status.ok()) {
      return Fail(kExitCannotOpen, status.message());
    }
    std::string chunk(kReadChunkBytes, '\0');
    for (;;) {
      std::size_t got = 0;
      if (platform::Status status = file->Read(chunk.data(), chunk.size(), &got); !status.ok()) {
        return Fail(kExitReadError, status.message());
      }
      if (got == 0) break;
      // Checked before appending, so bytes never grows past the limit; a file one byte over fails
      // on the read that brings it over, with the open failure's exit code.
      if (bytes->size() + got > kMaxDisplayFileBytes) {
        return Fail(kExitCannotOpen, name + ": too large for a display file (over " +
                                         std::to_string(kMaxDisplayFileBytes) + " bytes)");
      }
      // Only the first got bytes of the reused chunk are valid.
      bytes->append(chunk, 0, got);
    }
    // A close failure still counts as a read error, even though every byte arrived.
    if (platform::Status status = file->Close(); !status.ok()) {
      return Fail(kExitReadError, status.message());
    }
    return kExitOk;
  }

  int WriteHtml(const std::string& name, const std::string& html) {
    std::unique_ptr<platform::ByteFile> file;
    if (platform::Status status = platform_.files.Open(name, platform::OpenMode::kCreate, &file);
        !status.ok()) {
      return Fail(kExitCannotCreate, status.message());
    }
    platform::Status status = file->Write(html);
    // Close is tried even after a failed write, and the write's status wins; the close's status
    // matters only when the write succeeded.
    const platform::Status closed = file->Close();
    if (status.ok()) status = closed;
    if (status.ok()) return kExitOk;
    // Half a page would look like a listing with conferences missing.
    std::string problem = status.message();
    // The file object is destroyed before Delete is asked to remove the name; a failed delete is
    // appended to the message instead of replacing it.
    file.reset();
    if (platform::Status removed = platform_.files.Delete(name); !removed.ok()) {
      problem += "; " + removed.message();
    }
    return Fail(kExitWriteError, problem);
  }

  // As the console was told when the platform was made: the pager and
  // the console never disagree.
  bool OnTerminal() const {
    return platform_.terminal_mode != platform::TerminalMode::kPlainTranscript;
  }

  // The help text or the version line, on standard output.
  int WriteInformation(std::string_view text) {
    const platform::Status status = platform_.streams.Get(platform::StreamId::kOutput).Write(text);
    if (!status.ok()) return Fail(kExitWriteError, status.message());
    return kExitOk;
  }

  int UsageError(const std::string& problem) {
    Message(problem);
    // The usage text is a courtesy; the message above already said it all.
    static_cast<void>(Write(platform::StreamId::kError, kUsage));
    return kExitUsage;
  }

  int Fail(int exit_code, const std::string& problem) {
    Message(problem);
    return exit_code;
  }

  void Message(const std::string& problem) {
    std::string line(kProgram);
    line += problem;
    line += '\n';
    // Nowhere is left to report a failure to write to standard error.
    static_cast<void>(Write(platform::StreamId::kError, line));
  }

  // Reports only whether the write succeeded; both callers discard the result.
  bool Write(platform::StreamId id, std::string_view text) {
    return platform_.streams.Get(id).Write(text).ok();
  }

  platform::Platform& platform_;
  // Held by value, so the caller's StandardOutput need not outlive the Viewer.
  const StandardOutput output_;
};

}  // namespace

int RunViewer(const std::vector<std::string>& arguments, platform::Platform& platform,
              const StandardOutput& output) {
  // A fresh Viewer per call, so nothing carries over between runs.
  return Viewer(platform, output).Run(arguments);
}

}  // namespace viewer
