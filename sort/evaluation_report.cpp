#include "sort/evaluation_report.h"

#include <string>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "sort/char_names.h"
#include "sort/messages.h"

namespace sort {
namespace {

constexpr int kMessageWouldSort = 43;
constexpr int kMessageFromTo = 44;
constexpr int kMessageInPlace = 45;
constexpr int kMessageFilter = 46;
constexpr int kMessageNoSort = 47;
constexpr int kMessageRecordsAre = 48;
constexpr int kMessageVariableLength = 49;
constexpr int kMessageMultipleLines = 50;
constexpr int kMessageEndLine = 51;
constexpr int kMessageEmptyLine = 52;
constexpr int kMessageNewlineRedefined = 53;
constexpr int kMessageNewlineFields = 54;
constexpr int kMessageDelimitedFields = 55;
constexpr int kMessageRecordTerminator = 56;
constexpr int kMessageFixedLength = 57;
constexpr int kMessageKeyHeading = 58;
constexpr int kMessageKeyRow = 59;

constexpr std::string_view kAsciiName = "ASCII";
constexpr std::string_view kLexicalName = "Lexical";
constexpr std::string_view kDescending = "Descending";
constexpr std::string_view kAscending = "";
constexpr std::string_view kLineFeed = "\n";

void report_file_names(const SortParameters& parameters, Messages& messages) {
  if (parameters.input_name.empty()) {
    messages.issue_message(kMessageFilter);
  } else if (!parameters.output_name.empty() &&
             !same_file_name(parameters.output_name, parameters.input_name)) {
    messages.issue_message(kMessageFromTo, {std::string_view(parameters.input_name),
                                            std::string_view(parameters.output_name)});
  } else {
    messages.issue_message(kMessageInPlace, {std::string_view(parameters.input_name)});
  }
}

void report_newline_if_redefined(const SortParameters& parameters,
                                 Messages& messages) {
  if (parameters.newline == kCrLf) return;
  const std::string name = sequence_name(parameters.newline, parameters.newline);
  messages.issue_message(kMessageNewlineRedefined, {std::string_view(name)});
}

void report_record_format(const SortParameters& parameters, Messages& messages) {
  const std::uint16_t newline = parameters.newline;
  messages.issue_message(kMessageRecordsAre);
  switch (parameters.record_format) {
    case RecordFormat::kPlainLines:
    case RecordFormat::kKeyedLines:
      messages.issue_message(kMessageVariableLength);
      report_newline_if_redefined(parameters, messages);
      break;
    case RecordFormat::kMultiLine:
      messages.issue_message(kMessageMultipleLines);
      if (parameters.end_line_char != 0) {
        const std::string name = sequence_name(parameters.end_line_char, newline);
        messages.issue_message(kMessageEndLine, {std::string_view(name)});
      } else {
        messages.issue_message(kMessageEmptyLine);
      }
      report_newline_if_redefined(parameters, messages);
      break;
    case RecordFormat::kDelimited: {
      const std::string delimiter = sequence_name(parameters.field_delimiter, newline);
      if (parameters.field_delimiter == newline) {
        messages.issue_message(kMessageNewlineFields,
                               {long{parameters.last_field_index} + 1,
                                std::string_view(delimiter)});
      } else {
        const std::string terminator = sequence_name(newline, newline);
        messages.issue_message(kMessageDelimitedFields, {std::string_view(delimiter)});
        messages.issue_message(kMessageRecordTerminator,
                               {std::string_view(terminator)});
      }
      break;
    }
    case RecordFormat::kFixedLength:
      messages.issue_message(kMessageFixedLength, {long{parameters.fixed_length}});
      break;
  }
}

void report_keys(const SortParameters& parameters, Messages& messages) {
  messages.issue_message(kMessageKeyHeading);
  for (const KeyField& key : parameters.key_fields) {
    messages.issue_message(
        kMessageKeyRow,
        {long{key.field} + 1, long{key.column} + 1, long{key.length},
         key.type == KeyType::kLexical ? kLexicalName : kAsciiName,
         key.ascending != 0 ? kAscending : kDescending});
  }
}

}  // namespace

bool same_file_name(std::string_view a, std::string_view b) {
  return platform::SameIgnoringCase(a, b);
}

int evaluation_report(const SortParameters& parameters, Messages& messages) {
  if (parameters.message_stream == nullptr) return kExitHelpOrParameters;
  messages.issue_message(kMessageWouldSort);
  report_file_names(parameters, messages);
  if (parameters.parameter_state < 0) messages.issue_message(kMessageNoSort);
  report_record_format(parameters, messages);
  report_keys(parameters, messages);
  if (messages.stream() != nullptr) {
    // The closing line end is not a message of the table.
    messages.stream()->Write(platform::kLineEnd);
  }
  return kExitHelpOrParameters;
}

}  // namespace sort
