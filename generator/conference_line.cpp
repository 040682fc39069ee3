/*
 * Lays out one conference line with a fixed 74-character name field and a right-aligned
 * 5-character number field.
 */
#include "generator/conference_line.h"
#include "generator/record_format.h"


namespace generator {

char ConferenceLineType(std::string_view type) {
  // An empty type and "P" both give a blank. Any other type gives only its first character, so
  // "RX" shows as R.
  if (type.empty() || type == "P") return ' ';
  return type.front();
}

std::string ConferenceLine(std::string_view code, std::string_view name,
                           std::string_view type, std::string_view number_text) {
  std::string line(code);
  line += '-';
  std::string_view name_field = name.substr(0, kConferenceNameLength);
  line += name_field;
  line.append(kConferenceNameLength - name_field.size(), ' ');
  line += ' ';
  line += ConferenceLineType(type);
  line += ' ';
  // A number text longer than the field is kept whole, and the line grows instead.
  if (number_text.size() < kConferenceNumberWidth) {
    line.append(kConferenceNumberWidth - number_text.size(), ' ');
  }
  line += number_text;
  return line;
}

}  // namespace generator
