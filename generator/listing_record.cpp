/*
 * Cuts fixed columns out of conference lines. RearrangedLine and RestoredLine move the number to
 * the front for the sort and back again afterwards. ListingRecord joins padded pieces from Field
 * into one record whose length never depends on the line's length.
 */
#include "generator/listing_record.h"
#include "generator/record_format.h"

#include <algorithm>


namespace generator {

namespace {

// The piece of `line` at `column` (from 1), `width` characters, padded with
// blanks where the line is shorter.
std::string Field(std::string_view line, std::size_t column, std::size_t width) {
  // Column 1 is index 0, so callers pass 1 or more; a column of 0 would wrap around.
  const std::size_t start = column - 1;
  // A start at or past the end gives an empty piece, which the resize then fills with blanks.
  std::string field(start < line.size() ? line.substr(start, width) : std::string_view());
  field.resize(width, ' ');
  return field;
}

std::string DottedName(std::string name) {
  const std::size_t last = name.find_last_not_of(' ');
  // An all-blank name has no non-blank character, so it shrinks to empty and becomes nothing but
  // dots.
  name.resize(last == std::string::npos ? 0 : last + 1);
  name.resize(kConferenceNameLength, '.');
  return name;
}

}  // namespace

std::string RearrangedLine(std::string_view conference_line) {
  // A line no longer than the number width, such as "12", is taken whole as the number.
  const std::size_t number_start = conference_line.size() > kConferenceNumberWidth
                                       ? conference_line.size() - kConferenceNumberWidth
                                       : 0;
  std::string line(conference_line.substr(number_start));
  line += conference_line.substr(0, kRearrangedTailLength);
  return line;
}

std::string RestoredLine(std::string_view rearranged_line) {
  const std::size_t number_end = std::min(rearranged_line.size(), kConferenceNumberWidth);
  std::string line(rearranged_line.substr(number_end));
  line += rearranged_line.substr(0, number_end);
  return line;
}

std::string ListingRecord(std::string_view line, RecordLayout layout) {
  std::string name = Field(line, kRecordNameOffset + 1, kConferenceNameLength);
  // With the number on the right, trailing blanks give way to dots, so "Chat" plus 70 blanks
  // becomes "Chat" plus 70 dots.
  if (layout.number_on_right) name = DottedName(std::move(name));
  const std::size_t number_column =
      layout.sorted_by_number ? kLineNumberColumnByNumber : kLineNumberColumnByName;

  std::string record = Field(line, 1, kNetworkCodeLength);
  record += Field(line, kRecordSeparatorOffset + 1, 1);
  record += name;
  record.append(2, '\0');
  record += Field(line, kLineTypeColumn, 1);
  record += '\0';
  record += Field(line, number_column, kConferenceNumberWidth);
  return record;
}

}  // namespace generator
