/*
 * Builds the report that /? with other parameters writes in place of a sort. It writes a heading,
 * the source and destination, a no-sort note when parameter errors were recorded, the record
 * format, one row per key and a closing line end. Each helper in the unnamed namespace writes one
 * part through Messages::issue_message, and evaluation_report calls them in that fixed order. The
 * report only reads the completed parameters and opens no file. Both of its returns give
 * kExitHelpOrParameters.
 */
#include "sort/evaluation_report.h"

#include <string>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "sort/char_names.h"
#include "sort/messages.h"

namespace sort {
namespace {


// Texts for the type and direction columns of a key row; an ascending key shows nothing in the
// direction column.
constexpr std::string_view kAsciiName = "ASCII";
constexpr std::string_view kLexicalName = "Lexical";
constexpr std::string_view kDescending = "Descending";
constexpr std::string_view kAscending = "";

// Picks one of three phrasings. With no input name it is standard input to standard output,
// whatever the output name. An output name that differs from the input even when letter case is
// ignored gives "from ... to ...". Otherwise the file is sorted in place, so "CONF.DAT conf.dat"
// reports CONF.DAT in-place.
void report_file_names(const SortParameters& parameters, Messages& messages) {
  if (parameters.input_name.empty()) {
    messages.issue_message(MessageId::kStandardInputToOutput);
  } else if (!parameters.output_name.empty() &&
             !same_file_name(parameters.output_name, parameters.input_name)) {
    messages.issue_message(MessageId::kFromTo, {std::string_view(parameters.input_name),
                                            std::string_view(parameters.output_name)});
  } else {
    messages.issue_message(MessageId::kInPlace, {std::string_view(parameters.input_name)});
  }
}

void report_newline_if_redefined(const SortParameters& parameters,
                                 Messages& messages) {
  // Only a newline that differs from the CR LF default is noted, so /N\r\l gives no line.
  if (parameters.newline == kCrLf) return;
  const std::string name = sequence_name(parameters.newline, parameters.newline);
  messages.issue_message(MessageId::kNewlineRedefined, {std::string_view(name)});
}

void report_record_format(const SortParameters& parameters, Messages& messages) {
  const Newline& newline = parameters.newline;
  messages.issue_message(MessageId::kRecordsAre);
  // Plain and keyed lines share the variable-length wording; multi-line records also name their
  // end line.
  switch (parameters.record_format) {
    case RecordFormat::kPlainLines:
    case RecordFormat::kKeyedLines:
      messages.issue_message(MessageId::kVariableLength);
      report_newline_if_redefined(parameters, messages);
      break;
    case RecordFormat::kMultiLine:
      messages.issue_message(MessageId::kMultipleLines);
      // A zero end-line character means /T was given without a delimiter, so records end with an
      // empty line.
      if (parameters.end_line_char != 0) {
        const std::string name = char_name(parameters.end_line_char);
        messages.issue_message(MessageId::kEndLine, {std::string_view(name)});
      } else {
        messages.issue_message(MessageId::kEmptyLine);
      }
      report_newline_if_redefined(parameters, messages);
      break;
    // With the newline as the delimiter, the field count is fixed and shown as last_field_index +
    // 1 (/D3\N shows 3). Any other delimiter shows no count but adds a line naming the record
    // terminator.
    case RecordFormat::kDelimited: {
      const std::string delimiter = sequence_name(parameters.field_delimiter, newline);
      if (parameters.field_delimiter == newline) {
        messages.issue_message(MessageId::kNewlineDelimitedFields,
                               {long{parameters.last_field_index} + 1,
                                std::string_view(delimiter)});
      } else {
        const std::string terminator = sequence_name(newline, newline);
        messages.issue_message(MessageId::kDelimitedFields, {std::string_view(delimiter)});
        messages.issue_message(MessageId::kRecordTerminator,
                               {std::string_view(terminator)});
      }
      break;
    }
    case RecordFormat::kFixedLength:
      messages.issue_message(MessageId::kFixedLength, {long{parameters.fixed_length}});
      break;
    case RecordFormat::kUnset:
      // complete_parameters has run before any report.
      break;
  }
}

// Field and column are held zero-based and shown one-based, and the length is shown as held. For
// example, /-5:30L holds column 4 and shows 5, and an open length shows as 65535.
void report_keys(const SortParameters& parameters, Messages& messages) {
  messages.issue_message(MessageId::kKeyHeading);
  for (const KeyField& key : parameters.key_fields) {
    messages.issue_message(
        MessageId::kKeyRow,
        {long{key.field} + 1, long{key.column} + 1, long{key.length},
         key.type == KeyType::kLexical ? kLexicalName : kAsciiName,
         key.ascending ? kAscending : kDescending});
  }
}

}  // namespace

// Only letter case is ignored, so "DATA.TXT" and ".\DATA.TXT" count as different names.
bool same_file_name(std::string_view a, std::string_view b) {
  return platform::SameIgnoringCase(a, b);
}

int evaluation_report(const SortParameters& parameters, Messages& messages) {
  // With no message stream nothing is written, but the exit code is the same as for a written
  // report.
  if (!messages.has_stream()) return kExitHelpOrParameters;
  messages.issue_message(MessageId::kWouldSort);
  report_file_names(parameters, messages);
  // The no-sort note follows the file names directly, and the rest of the report is still written,
  // with keys shown as given.
  if (parameters.parameter_state == ParameterState::kErrors) messages.issue_message(MessageId::kNoSortWouldBePerformed);
  report_record_format(parameters, messages);
  report_keys(parameters, messages);
  // The closing line end is not a message of the table; like every
  // message, it is lost without effect when the stream cannot take it.
  (void)messages.stream()->Write(messages.line_end());
  return kExitHelpOrParameters;
}

}  // namespace sort
