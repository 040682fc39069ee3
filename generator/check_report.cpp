/*
 * Checks TMARK.CFG the way a run would read it and reports every problem at once, without running
 * the generator. BoardCheck::Run reads the configuration first. Each accepted keyword line goes
 * into the config, network and range tables, and the line numbers recorded alongside let later
 * messages point back at the source line. It then reads the conference names of the INPUT= file
 * and rebuilds the conference lines a run would sort. Warnings come from comparing those lines
 * with the networks and ranges. Finish orders the problems by line, formats them, appends a
 * summary and picks the exit code, which RunCheck returns after writing the report to the output
 * stream.
 */
#include "generator/check_report.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "generator/board_files.h"
#include "generator/conference_line.h"
#include "generator/conference_records.h"
#include "generator/config_error.h"
#include "generator/config_header.h"
#include "generator/config_keywords.h"
#include "generator/config_limits.h"
#include "generator/config_tables.h"
#include "generator/control_characters.h"
#include "generator/cut_mark.h"
#include "generator/exit_codes.h"
#include "generator/extraction.h"
#include "generator/generator_config.h"
#include "generator/listing_page.h"
#include "generator/listing_record.h"
#include "generator/numeric_value.h"
#include "generator/output_names.h"
#include "generator/record_format.h"
#include "platform/text_file.h"

namespace generator {

namespace {

// An echoed line longer than this is cut, with "..." after it.
constexpr std::size_t kMaxEchoLength = 160;
// Conference numbers named in one warning before "and N more".
constexpr std::size_t kMaxNumbersListed = 12;
// Rows of conferences on one listing page.
constexpr int kRowsPerPage = kPageRowsEnd - kPageHeaderLines;

// Errors decide the exit code and the "a run would stop" verdict; warnings only appear in the
// report and its count.
enum class Severity { kError, kWarning };

// One report entry; a line_number of 0 prints without ":N" and sorts after every numbered problem
// in Finish.
struct Problem {
  int line_number;  // 0: the file as a whole
  Severity severity;
  std::string text;
  std::string line;  // the line as written; empty for none
};

// The cut counts raw bytes before WithControlsShown makes control characters visible, so an echo
// can end up longer than kMaxEchoLength characters.
std::string Echo(std::string_view line) {
  std::string shown = WithControlsShown(line.substr(0, kMaxEchoLength));
  if (line.size() > kMaxEchoLength) shown += kCutMark;
  return shown;
}

// The run's message for an error, as one line without its bar's blanks.
std::string MessageOf(ConfigErrorKind kind) {
  std::string joined;
  for (const std::string& part : ConfigErrorTextFor(kind).lines) {
    // Each part loses its leading and trailing blanks, all-blank parts are skipped, and the rest
    // join with one space: "  Invalid Entry  ", "   " and " here " give "Invalid Entry here".
    const std::size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!joined.empty()) joined += ' ';
    joined += part.substr(first, part.find_last_not_of(' ') - first + 1);
  }
  return joined;
}

// Gives lines such as `TMARK.CFG:12: error: text: "echo"`; a file-wide problem drops ":12" and one
// without a line drops the quoted echo.
std::string FormatProblem(std::string_view file, const Problem& problem) {
  std::string text(file);
  if (problem.line_number > 0) {
    text += ':';
    text += std::to_string(problem.line_number);
  }
  text += problem.severity == Severity::kError ? ": error: " : ": warning: ";
  text += problem.text;
  if (!problem.line.empty()) {
    text += ": \"";
    text += Echo(problem.line);
    text += '"';
  }
  text += '\n';
  return text;
}

// "3-5, 9, 12-20", at most kMaxNumbersListed pieces.
std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  std::size_t pieces = 0;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    // The limit is tested before a run is printed, so a 13th run becomes ", ..." and the loop
    // stops: {3,4,5,9,12,...,20} gives "3-5, 9, 12-20".
    if (pieces == kMaxNumbersListed) {
      text += ", ...";
      break;
    }
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (j > i) {
      text += '-';
      text += std::to_string(numbers[j]);
    }
    ++pieces;
    i = j + 1;
  }
  return text;
}

// Plural(1, "page", "pages") gives "1 page"; 0 and 2 give "0 pages" and "2 pages".
std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Run only appends to the members and never clears them, so each check needs a fresh object, as
// CheckBoard makes.
class BoardCheck {
 public:
  explicit BoardCheck(platform::FileSystem& files) : files_(files) {}

  CheckResult Run() {
    // An unopenable file leaves nothing else to check, but Finish still reports the open error and
    // sets the exit code.
    if (!ReadConfig()) return Finish();
    ReadDefinitions();
    // The warnings look at what the valid lines give, errors or not, so
    // that one check shows every mistake.
    BuildConferenceLines();
    WarnAboutNetworks();
    // With no conference names, highest would be -1 and every range would be warned as listing
    // nothing, so these checks need names.
    if (!names_.empty()) {
      WarnAboutRanges();
      WarnAboutUnlistedConferences();
    }
    return Finish();
  }

 private:
  // The line is copied into the Problem, so callers may pass views of strings that die before
  // Finish.
  void Add(int line_number, Severity severity, std::string text, std::string_view line = {}) {
    problems_.push_back({line_number, severity, std::move(text), std::string(line)});
  }
  void Error(int line_number, std::string text, std::string_view line = {}) {
    Add(line_number, Severity::kError, std::move(text), line);
  }
  void Warning(int line_number, std::string text, std::string_view line = {}) {
    Add(line_number, Severity::kWarning, std::move(text), line);
  }
  std::size_t ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(problems_.begin(), problems_.end(), [](const Problem& p) {
      return p.severity == Severity::kError;
    }));
  }

  // False when the file cannot be read at all.
  bool ReadConfig() {
    std::unique_ptr<platform::ByteFile> file;
    // File or path not found counts as a missing configuration, which gets its own exit code; any
    // other open failure is reported with its system text as an ordinary error.
    if (platform::Status status = files_.OpenRegular(kConfigFileName, &file); !status.ok()) {
      const bool missing = status.code() == platform::StatusCode::kFileNotFound ||
                           status.code() == platform::StatusCode::kPathNotFound;
      missing_config_ = missing;
      Error(0, missing ? "Configuration File: TMARK.CFG Not Found!!!"
                       : std::string(status.DosText()));
      return false;
    }
    platform::LineReader reader(*file, 0, platform::TextEnd::kEofMark);
    int header_lines = 0;
    int line_number = 0;
    std::string line;
    std::string last_line;
    ConfigBeingRead state{config_, networks_, ranges_, {}};
    while (true) {
      bool at_end = false;
      const platform::Status status = reader.ReadLine(&line, &at_end);
      // A read failure is reported against the line after the last one read. Returning true lets
      // the warnings run on what was read, but the missing-key check is skipped, and because
      // seen_input_ stays false, the INPUT= file is not read either.
      if (!status.ok()) {
        Error(line_number + 1,
              status.code() == platform::StatusCode::kLineTooLong
                  ? MessageOf(ConfigErrorKind::kLineTooLong) + "; the rest of the file is not read"
                  : std::string(status.DosText()),
              line);
        return true;
      }
      if (at_end) break;
      ++line_number;
      last_line = line;
      // The first kConfigHeaderLines lines that are not header comments form the header and are
      // skipped unchecked; comment lines before or among them do not count.
      if (header_lines < kConfigHeaderLines) {
        if (IsHeaderComment(line)) continue;
        ++header_lines;
        continue;
      }
      ApplyLine(line_number, line, state);
    }
    // A file that ends inside its header gets an error against its last line, and neither missing
    // keys nor listing names are checked.
    if (header_lines < kConfigHeaderLines) {
      Error(line_number, MessageOf(ConfigErrorKind::kInvalidEntry) + " (fewer than three header lines)",
            last_line);
      return true;
    }
    for (const std::string_view key : MissingKeys(state.seen)) Error(0, MissingKeyMessage(key));
    // These are copied out because state is local to this call, while ReadDefinitions runs later.
    seen_input_ = state.seen.input;
    seen_output_ = state.seen.output;
    CheckListingNames();
    return true;
  }

  void ApplyLine(int line_number, const std::string& line, ConfigBeingRead& state) {
    // Keyword handling sees only the upper-cased copy; the line as written is kept for echoes.
    const std::string upper = UpperCaseAscii(line);
    // Comparing table sizes before and after tells whether this line added a network or a range,
    // which keeps network_lines_ and range_lines_ parallel to the tables' entries.
    const std::size_t networks_before = networks_.network_count();
    const std::size_t ranges_before = ranges_.range_count();
    const KeywordLineResult result = ApplyKeywordLine(upper, state);
    if (result.error) {
      // A required key given with a bad value is reported for its value,
      // not as missing too.
      if (upper.starts_with("SORT=")) state.seen.sort = true;
      if (upper.starts_with("NUMCOL=")) state.seen.number_side = true;
      std::string text = MessageOf(*result.error);
      // The echo of an empty line would be blank and is dropped, so the message names it instead.
      if (line.empty()) text += " (an empty line)";
      Error(line_number, std::move(text), line);
      return;
    }
    if (networks_.network_count() > networks_before) network_lines_.push_back(line_number);
    if (ranges_.range_count() > ranges_before) range_lines_.push_back(line_number);
    if (result.conference_line) {
      // The code is what lies between "CONF=" and the first ':' of the upper-cased line
      // ("CONF=ABC:..." gives "ABC"), or the rest of the line when there is no ':'.
      const std::size_t code_start = std::string_view("CONF=").size();
      conf_lines_.push_back({line_number, *result.conference_line,
                             upper.substr(code_start, upper.find(':') - code_start)});
    }
    if (upper.starts_with("INPUT=")) input_line_ = line_number;
    if (upper.starts_with("OUTPUT=")) output_line_ = line_number;
    // Only accepted lines are stored; problem echoes look lines up here by their number.
    lines_[line_number] = line;
  }

  void CheckListingNames() {
    if (seen_output_) {
      if (const auto problem = OutputNameProblem(config_, files_, config_.output_file)) {
        Error(output_line_, MessageOf(ConfigErrorKind::kBadFileName) + " (" + std::string(*problem) + ")",
              lines_[output_line_]);
      }
    }
    // Per-network file names are only checked when config_.separate_files is set, and each is
    // reported against the line that added that network.
    if (!config_.separate_files) return;
    for (std::size_t k = 0; k < networks_.entries.size(); ++k) {
      if (const auto problem = NetworkNameProblem(config_, files_, networks_.entries[k].code)) {
        Error(network_lines_[k],
              MessageOf(ConfigErrorKind::kBadFileName) + " (SEPCNFN=Y: " + std::string(*problem) + ")",
              lines_[network_lines_[k]]);
      }
    }
  }

  // Conference N is the Nth block of kDefinitionBlockLines lines, counted from 0. Only the name
  // field of each block's first line is kept.
  void ReadDefinitions() {
    if (!seen_input_) return;
    const std::string& name = config_.input_file;
    std::unique_ptr<platform::ByteFile> file;
    if (platform::Status status = files_.OpenRegular(name, &file); !status.ok()) {
      Error(input_line_, std::string(status.DosText()) + " (the INPUT= file)", lines_[input_line_]);
      return;
    }
    platform::LineReader reader(*file);
    std::string line;
    bool at_end = false;
    while (true) {
      platform::Status status = reader.ReadLineKeeping(kConferenceNameLength, &line, &at_end);
      if (status.ok() && !at_end) {
        names_.push_back(ConferenceNameField(line));
        // The block's remaining lines are read and dropped, stopping early at an error or at the
        // end of the file.
        for (int i = 1; i < kDefinitionBlockLines && status.ok() && !at_end; ++i) {
          status = reader.ReadLineKeeping(0, &line, &at_end);
        }
      }
      // A read error is reported once against the INPUT= line and ends reading; names read so far
      // still feed the warnings.
      if (!status.ok()) {
        Error(input_line_, std::string(status.DosText()) + " (reading the INPUT= file)",
              lines_[input_line_]);
        return;
      }
      if (at_end) break;
    }
    if (names_.empty()) {
      Error(input_line_, "Input past end of file (the INPUT= file is empty)", lines_[input_line_]);
    }
  }

  // The conference lines a run would sort: CONF= lines, then every
  // extracted conference in its first matching range.
  void BuildConferenceLines() {
    for (const ConfLine& conf : conf_lines_) listed_lines_.push_back({conf.line_number, conf.conference_line});
    range_wins_.assign(ranges_.entries.size(), 0);
    // Numbers above kMaxConferences are never listed; with no names, last is -1 and the loop does
    // nothing.
    const int last = std::min<int>(static_cast<int>(names_.size()) - 1, kMaxConferences);
    for (int number = 0; number <= last; ++number) {
      // Each number goes only to its first matching range; numbers no range takes are kept,
      // ascending, for WarnAboutUnlistedConferences.
      const ConferenceRange* range = FirstMatchingRange(ranges_, number);
      if (range == nullptr) {
        in_no_range_.push_back(number);
        continue;
      }
      // The pointer difference is the range's index, which also indexes range_lines_ and
      // range_wins_.
      const std::size_t index = static_cast<std::size_t>(range - ranges_.entries.data());
      ++range_wins_[index];
      listed_lines_.push_back(
          {range_lines_[index],
           ConferenceLine(range->code, names_[static_cast<std::size_t>(number)], range->type,
                          std::to_string(number))});
    }
    const RecordLayout layout{false, config_.number_side == NumberSide::kRight};
    for (const auto& [line_number, conference_line] : listed_lines_) {
      records_.push_back(ListingRecord(conference_line, layout));
    }
  }

  std::size_t ListedUnder(std::string_view code) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const std::string& r) {
      return IsListedUnder(r, code);
    }));
  }

  bool HasNetwork(std::string_view code) const {
    return std::any_of(networks_.entries.begin(), networks_.entries.end(),
                       [&](const NetworkEntry& n) { return n.code == code; });
  }

  void WarnAboutNetworks() {
    for (std::size_t k = 0; k < networks_.entries.size(); ++k) {
      const NetworkEntry& network = networks_.entries[k];
      const int line_number = network_lines_[k];
      // A code that is not kNetworkCodeLength long gets only that warning, never the empty-page
      // one.
      if (network.code.size() != kNetworkCodeLength) {
        Warning(line_number,
                "network code \"" + network.code + "\" is not three characters: no conference can be "
                "listed under it",
                lines_[line_number]);
      } else if (ListedUnder(network.code) == 0) {
        Warning(line_number, "network " + network.code + " has no conferences: its page is empty",
                lines_[line_number]);
      }
    }
    // A range or CONF= line whose code has no network entry still takes its conferences, which
    // then appear on no page; range_wins_ says how many each range took.
    for (std::size_t i = 0; i < ranges_.entries.size(); ++i) {
      const ConferenceRange& range = ranges_.entries[i];
      if (HasNetwork(range.code)) continue;
      Warning(range_lines_[i],
              "no NDESC= line for network \"" + range.code + "\": it hides " +
                  Plural(range_wins_[i], "conference", "conferences"),
              lines_[range_lines_[i]]);
    }
    for (const ConfLine& conf : conf_lines_) {
      if (HasNetwork(conf.code)) continue;
      Warning(conf.line_number,
              "no NDESC= line for network \"" + conf.code + "\": it hides 1 conference",
              lines_[conf.line_number]);
    }
  }

  void WarnAboutRanges() {
    // Bounds are compared as NumericValue doubles against the top conference number of the INPUT=
    // file.
    const int highest = static_cast<int>(names_.size()) - 1;
    for (std::size_t j = 0; j < ranges_.entries.size(); ++j) {
      const ConferenceRange& later = ranges_.entries[j];
      const double low = NumericValue(later.low);
      const double high = NumericValue(later.high);
      // A range starting above that number lists nothing, and its overlaps are not checked.
      if (low > highest) {
        Warning(range_lines_[j],
                "the range lies above the highest conference of the INPUT= file (" +
                    std::to_string(highest) + "): it lists nothing",
                lines_[range_lines_[j]]);
        continue;
      }
      // Ranges of one network may overlap on purpose (a restricted part
      // first); a range taken from another network is a mistake.
      for (std::size_t i = 0; i < j; ++i) {
        const ConferenceRange& earlier = ranges_.entries[i];
        if (earlier.code == later.code) continue;
        // The overlap is [higher low, lower high]: an earlier ABC range of 10-20 and a later DEF
        // range of 15-30 give 15-20 going to ABC.
        const double from = std::max(low, NumericValue(earlier.low));
        const double to = std::min(high, NumericValue(earlier.high));
        if (from > to) continue;
        Warning(range_lines_[j],
                "overlaps line " + std::to_string(range_lines_[i]) + " (" + earlier.code +
                    "): the first wins, so conferences " + NumberText(from) + "-" + NumberText(to) +
                    " go to " + earlier.code,
                lines_[range_lines_[j]]);
      }
    }
  }

  // Truncates toward zero, so 15.0 prints as "15".
  static std::string NumberText(double value) { return std::to_string(static_cast<long long>(value)); }

  void WarnAboutUnlistedConferences() {
    if (!in_no_range_.empty()) {
      Warning(input_line_,
              Plural(in_no_range_.size(), "conference is", "conferences are") +
                  " in no NETCONF= range and not listed: " + NumberList(in_no_range_),
              lines_[input_line_]);
    }
    // Numbers 0 to kMaxConferences can be listed, so with kMaxConferences + 3 names, 2 conferences
    // are never listed.
    if (names_.size() > static_cast<std::size_t>(kMaxConferences) + 1) {
      Warning(input_line_,
              Plural(names_.size() - kMaxConferences - 1, "conference is", "conferences are") +
                  " numbered above " + std::to_string(kMaxConferences) + " and never listed",
              lines_[input_line_]);
    }
  }

  std::string Summary() const {
    std::string text;
    // Page counts are only worked out when there are no errors; otherwise only the totals line is
    // given.
    if (ErrorCount() == 0) {
      bool five_digits = false;
      for (const std::string& record : records_) {
        if (!HasFiveDigitNumber(record)) continue;
        // five_digits is set when any record with a five-digit number falls under some network;
        // DeriveListingLayout takes it into account.
        for (const NetworkEntry& n : networks_.entries) five_digits |= IsListedUnder(record, n.code);
      }
      const ListingLayout layout =
          DeriveListingLayout(config_, static_cast<int>(records_.size()), five_digits);
      std::size_t pages = 0;
      for (const NetworkEntry& network : networks_.entries) {
        const std::size_t count = ListedUnder(network.code);
        // The integer division plus 1 means a network with no conferences still counts as one
        // page.
        const std::size_t network_pages =
            count / (static_cast<std::size_t>(layout.columns) * kRowsPerPage) + 1;
        pages += network_pages;
        text += "Network " + network.code + " (" + network.description + "): " +
                Plural(count, "conference", "conferences") + ", " + Plural(network_pages, "page", "pages") +
                "\n";
      }
      text += "Listing: " + Plural(networks_.entries.size(), "network", "networks") + ", " +
              Plural(pages, "page", "pages") + ", " + Plural(static_cast<std::size_t>(layout.columns), "column", "columns") +
              ", " + Plural(names_.size(), "conference", "conferences") + " in the INPUT= file\n";
    }
    const std::size_t errors = ErrorCount();
    text += "TMARK.CFG: " + Plural(errors, "error", "errors") + ", " +
            Plural(problems_.size() - errors, "warning", "warnings") + ": " +
            (errors == 0 ? "a run would succeed" : "a run would stop") + "\n";
    return text;
  }

  CheckResult Finish() {
    // In line order; what concerns the file as a whole comes last, as a
    // run reports the missing keys after the lines.
    auto order = [](const Problem& p) {
      return p.line_number > 0 ? p.line_number : std::numeric_limits<int>::max();
    };
    // The stable sort keeps several problems of one line in the order they were found.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [&](const Problem& a, const Problem& b) { return order(a) < order(b); });
    CheckResult result;
    for (const Problem& problem : problems_) result.report += FormatProblem(kConfigFileName, problem);
    result.report += Summary();
    // A missing file wins over the error count; otherwise any error gives kExitConfigError, and
    // warnings alone still succeed.
    result.exit_code = missing_config_ ? kExitConfigMissing
                       : ErrorCount() == 0 ? kExitSuccess
                                           : kExitConfigError;
    return result;
  }

  platform::FileSystem& files_;
  GeneratorConfig config_;
  NetworkTable networks_;
  RangeTable ranges_;
  std::map<int, std::string> lines_;  // keyword lines by number, as written
  std::vector<int> network_lines_;    // line of each NetworkTable entry
  std::vector<int> range_lines_;      // line of each RangeTable entry
  struct ConfLine {
    int line_number;
    std::string conference_line;
    std::string code;
  };
  // One entry per accepted CONF= line, holding its conference line and the code cut from it.
  std::vector<ConfLine> conf_lines_;
  std::vector<std::pair<int, std::string>> listed_lines_;  // every conference line, with its source
  // Listing records of listed_lines_, in the same order; ListedUnder and Summary count these.
  std::vector<std::string> records_;
  std::vector<std::string> names_;  // name fields of the INPUT= file, conference 0 first
  // How many conferences each range took, parallel to ranges_.entries.
  std::vector<std::size_t> range_wins_;
  std::vector<int> in_no_range_;
  std::vector<Problem> problems_;
  // 0 when the key was not seen; the lines_ lookup then finds no line and the echo is empty.
  int input_line_ = 0;
  int output_line_ = 0;
  bool seen_input_ = false;
  bool seen_output_ = false;
  bool missing_config_ = false;
};

}  // namespace

// A fresh BoardCheck is made for each call, since Run only accumulates.
CheckResult CheckBoard(platform::FileSystem& files) { return BoardCheck(files).Run(); }

int RunCheck(platform::Platform& platform) {
  const CheckResult result = CheckBoard(platform.files);
  // A report nobody can read still has its exit code.
  (void)platform.streams.Get(platform::StreamId::kOutput).Write(result.report);
  return result.exit_code;
}

}  // namespace generator
