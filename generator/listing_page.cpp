/*
 * Turns listing records into the listing's text lines. DeriveListingLayout fixes the column count,
 * name width and centred title and bottom fields once. IsListedUnder picks the records of a
 * network, and MakeEntry formats each one. ListingPager takes calls in order: WritePageHeader for
 * each network, AddEntryToRow for each entry, then EndNetwork, with the last network's call
 * passing true. Each page counts display lines from 6 after the header to 19 after the thirteenth
 * row, and TakeLines drains what has been collected.
 */
#include "generator/listing_page.h"

#include <algorithm>

#include "generator/center_text.h"
#include "generator/generator_config.h"
#include "generator/record_format.h"

namespace generator {

namespace {

// Code page 437 double-line box characters.
constexpr char kBoxTopLeft = '\xC9';
constexpr char kBoxHorizontal = '\xCD';
constexpr char kBoxTopRight = '\xBB';
constexpr char kBoxVertical = '\xBA';
constexpr char kBoxBottomLeft = '\xC8';
constexpr char kBoxBottomRight = '\xBC';

constexpr std::string_view kClearScreenCode = "@CLS@";
constexpr std::string_view kMoreCode = "@MORE@";
constexpr std::string_view kMoreMarker = "MORE";
constexpr std::string_view kBlankLine = " ";
// Names beginning with these are never listed.
constexpr std::string_view kHiddenNameBlank = "  ";
constexpr std::string_view kHiddenNameDots = "..";
// Blanks before a three-column row and the network line's gaps.
constexpr std::size_t kThreeColumnRowIndent = 2;
constexpr std::size_t kThreeColumnGap = 7;
constexpr std::size_t kFourColumnGap = 1;
constexpr std::size_t kThreeColumnNetworkIndent = 4;
constexpr std::size_t kThreeColumnNetworkGap = 8;

// Shortens the text to `width` characters and leaves shorter text as it is.
std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Drops trailing blanks only, so a text made only of blanks becomes empty.
std::string TrimRight(std::string text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  return text;
}

char LowerCaseAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view NumberField(std::string_view record) {
  return record.substr(kRecordNumberOffset, kConferenceNumberWidth);
}

// The number as the entry shows it. One column shows the whole field; a
// number with blanks after it (a CONF= number typed "5  ") is right-aligned
// again so that the row keeps its width.
std::string EntryNumber(std::string_view field, int columns) {
  // Four columns drop the field's first character, so "12345" shows as "2345" and "   12" shows as
  // "  12".
  if (columns == 4) return std::string(field.substr(1));
  if (columns == 3) return std::string(field);
  // Only trailing blanks go before the number is padded back on the left, so "  5  " becomes "  5"
  // and then "    5".
  std::string digits = TrimRight(std::string(field));
  return std::string(kConferenceNumberWidth - digits.size(), ' ') + digits;
}

std::string NetworkLine(const GeneratorConfig& config, const ListingLayout& layout,
                        std::string_view name_field) {
  // One column shows the field once. Three columns show it three times after a 4-blank indent with
  // 8-blank gaps. Any other count shows it four times with single blanks between.
  const std::string network = config.color_network + std::string(name_field) + config.color_reset;
  switch (layout.columns) {
    case 1:
      return network;
    case 3: {
      const std::string gap(kThreeColumnNetworkGap, ' ');
      return std::string(kThreeColumnNetworkIndent, ' ') + network + gap + network + gap +
             network;
    }
    default:
      return network + " " + network + " " + network + " " + network;
  }
}

}  // namespace

int ListingColumns(int configured_columns, int conference_line_count, bool five_digit_number) {
  int columns = configured_columns;
  // The drop to three columns also applies to a configured 0, so 0 with 10000 lines gives 3. One
  // column is never overridden, and a 0 that is left standing becomes 4.
  if ((conference_line_count >= kThreeColumnLineCount || five_digit_number) && columns != 1) {
    columns = 3;
  }
  return columns == 0 ? 4 : columns;
}

ListingLayout DeriveListingLayout(const GeneratorConfig& config, int conference_line_count,
                                  bool five_digit_number) {
  ListingLayout layout;
  layout.columns = ListingColumns(config.columns, conference_line_count, five_digit_number);
  layout.name_width = layout.columns == 1 ? kOneColumnNameWidth : kNarrowNameWidth;
  // The title is centred on column 39 and then cut to the 77-character box. A 46-character title
  // gets 16 blanks on each side, which makes 78, and is cut to 77.
  layout.title_field = Cut(CenterText(config.list_title, kTitleCentre), kBoxInnerWidth);
  layout.bottom_field = Cut(CenterText(config.bottom_line, kBottomCentre), kBottomFieldWidth);
  return layout;
}

std::string NetworkNameField(std::string_view description) {
  // The description is cut to 19 characters and the leftover width is split with the smaller half
  // on the left. "AB" gets 8 blanks before it and 9 after, which resize adds.
  const std::size_t shown = std::min(description.size(), kNetworkFieldWidth);
  std::string field((kNetworkFieldWidth - shown) / 2, ' ');
  field += description.substr(0, shown);
  field.resize(kNetworkFieldWidth, ' ');
  return field;
}

bool IsListedUnder(std::string_view record, std::string_view code) {
  // Only the name's first two characters decide hiding: "  Chat" and "..Chat" are hidden, and "
  // Chat" is shown.
  const std::string_view name = record.substr(kRecordNameOffset, kHiddenNameBlank.size());
  if (name == kHiddenNameBlank || name == kHiddenNameDots) return false;
  // The record's whole code field must equal `code`, so a code of a different length never
  // matches, as a two-letter code does not.
  return record.substr(0, kNetworkCodeLength) == code &&
         record[kRecordSeparatorOffset] == '-';
}

// A five-character field whose first character is not blank holds a fifth digit, as in "12345"
// against " 1234".
bool HasFiveDigitNumber(std::string_view record) { return NumberField(record).front() != ' '; }

std::string MakeEntry(const GeneratorConfig& config, const ListingLayout& layout,
                      std::string_view record) {
  const std::string number = EntryNumber(NumberField(record), layout.columns);
  // Only ASCII capitals are lowered, so a blank type stays blank.
  const char type = LowerCaseAscii(record[kRecordTypeOffset]);
  const std::string_view name = record.substr(kRecordNameOffset, layout.name_width);
  std::string entry;
  // The name is cut to the layout's width and keeps its trailing blanks or dots, so entries in
  // three or four columns line up. With the number on the right, only one column leaves out the
  // blank before the number.
  if (config.number_side == NumberSide::kRight) {
    entry = config.color_conf_name + std::string(name) + (layout.columns == 1 ? "" : " ") +
            config.color_conf_number + number + config.color_conf_type + type;
  } else {
    entry = config.color_conf_number + number + config.color_conf_type + type + " " +
            config.color_conf_name + std::string(name);
    // In one column the number comes first, so the name's trailing blanks would only pad the line
    // and are trimmed.
    if (layout.columns == 1) entry = TrimRight(std::move(entry));
  }
  return entry;
}

void ListingPager::WritePageHeader(std::string_view network_name_field) {
  network_name_field_ = network_name_field;
  const std::string rule(kBoxInnerWidth, kBoxHorizontal);
  const std::string& box = config_.color_header_box;
  Write(std::string(kClearScreenCode));
  Write(box + kBoxTopLeft + rule + kBoxTopRight);
  Write(box + kBoxVertical + config_.color_board_name + layout_.title_field + box + kBoxVertical);
  Write(box + kBoxBottomLeft + rule + kBoxBottomRight + config_.color_reset);
  Write(std::string(kBlankLine));
  Write(NetworkLine(config_, layout_, network_name_field_));
  Write(std::string(kBlankLine));
  // Seven lines are written but the count becomes 6, because "@CLS@" is not a display line.
  // Thirteen rows then bring the count to kPageRowsEnd, 19.
  page_lines_ = kPageHeaderLines;
}

void ListingPager::AddEntryToRow(std::string_view entry) {
  ++row_entries_;
  // A row's first entry resets the row, starting it with the 2-blank indent in three columns and
  // with nothing otherwise.
  if (row_entries_ == 1) row_.assign(layout_.columns == 3 ? kThreeColumnRowIndent : 0, ' ');
  row_ += entry;
  // The gap follows every entry but the one that completes a row, so a row left incomplete keeps
  // its trailing gap, as in "E1 E2 ".
  if (row_entries_ < layout_.columns) {
    row_.append(layout_.columns == 3 ? kThreeColumnGap : kFourColumnGap, ' ');
    return;
  }
  WriteRow();
  // A full page at once gets a MORE footer and a new header with the same field. So a network
  // whose rows fill the page exactly ends with one more empty page.
  if (page_lines_ == kPageRowsEnd) {
    WritePageFooter(/*final_footer=*/false);
    WritePageHeader(network_name_field_);
  }
}

void ListingPager::EndNetwork(bool last_network) {
  if (row_entries_ > 0) WriteRow();
  while (page_lines_ < kPageRowsEnd) {
    Write(std::string(kBlankLine));
    ++page_lines_;
  }
  WritePageFooter(/*final_footer=*/last_network);
}

void ListingPager::WritePageFooter(bool final_footer) {
  Write(std::string(kBlankLine));
  if (final_footer) {
    // Both sides get max(0, 40 − ceil(length/2)) blanks. An 11- or 12-character line gets 34 on
    // each side, an empty line gets 40 on each side, and a line longer than 80 characters gets
    // none.
    const std::size_t half = (config_.bottom_line.size() + 1) / 2;
    const std::string blanks(
        static_cast<std::size_t>(std::max<long>(0, kFinalFooterCentre - static_cast<long>(half))),
        ' ');
    Write(config_.color_bottom_line + blanks + config_.bottom_line + blanks + config_.color_reset);
  } else {
    const std::string more = config_.color_more + std::string(kMoreMarker);
    // "MORE" in its colour frames the 72-character bottom field, and the "@MORE@" code ends the
    // line.
    Write(more + config_.color_bottom_line + layout_.bottom_field + more + config_.color_reset +
          std::string(kMoreCode));
  }
}

std::vector<std::string> ListingPager::TakeLines() {
  std::vector<std::string> lines;
  // The swap leaves the pager's list empty, so the next call returns only the lines made after
  // this one.
  lines.swap(lines_);
  return lines;
}

// A row counts as one display line, whether or not it is full.
void ListingPager::WriteRow() {
  Write(row_);
  row_.clear();
  row_entries_ = 0;
  ++page_lines_;
}

}  // namespace generator
