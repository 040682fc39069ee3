// The pages of the conference listing, as text lines.
//
// A page: "@CLS@"; the title box (lines 1 to 3); a blank line; the network
// line; a blank line; up to 13 rows of conferences in 1, 3 or 4 columns,
// filled up with lines of one blank at the end of a network; a blank line
// and the footer (lines 20 and 21). Colours are "@X" codes in the text and
// the box is drawn with code page 437 double-line characters. Everything
// here takes values and returns lines (without their CR LF), so that the
// listing's bytes can be checked without files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generator_config.h"

namespace generator {

// The listing page: display lines up to the last conference row, and the
// value the page line counter takes after a page header.
inline constexpr int kPageRowsEnd = 19;
inline constexpr int kPageHeaderLines = 6;
// Conference lines from which the listing drops to three columns, whose
// number field shows all five digits.
inline constexpr int kThreeColumnLineCount = 10000;
// Name widths of an entry: one column, and three or four columns.
inline constexpr std::size_t kOneColumnNameWidth = 73;
inline constexpr std::size_t kNarrowNameWidth = 13;
// Widths of the header box's inside, the bottom field and a network name
// field, and the centres of the title and the bottom line.
inline constexpr std::size_t kBoxInnerWidth = 77;
inline constexpr std::size_t kBottomFieldWidth = 72;
inline constexpr std::size_t kNetworkFieldWidth = 19;
inline constexpr int kTitleCentre = 39;
inline constexpr int kBottomCentre = 36;
// The final footer centres the bottom line on this column.
inline constexpr int kFinalFooterCentre = 40;

// What stays fixed for a whole listing.
struct ListingLayout {
  int columns = 4;
  std::size_t name_width = kNarrowNameWidth;
  std::string title_field;   // the listing title centred in 77 characters
  std::string bottom_field;  // the bottom line centred in 72 characters
};

// The column count: COLUMNS= (4 when absent), except that a listing of
// 10000 or more conference lines, or one that shows a five-digit number,
// uses three columns unless one column was asked for: four columns have
// room for only four digits.
int ListingColumns(int configured_columns, int conference_line_count, bool five_digit_number);

ListingLayout DeriveListingLayout(const GeneratorConfig& config, int conference_line_count,
                                  bool five_digit_number);

// The network's description centred in 19 characters.
std::string NetworkNameField(std::string_view description);

// True when the listing record belongs to the network `code` and is shown:
// its code matches exactly, the separator after it is "-" (so "FIDO-..."
// is not taken for network FID), and its name does not begin with two
// blanks or "..".
bool IsListedUnder(std::string_view record, std::string_view code);

// True when the record's number field holds five digits.
bool HasFiveDigitNumber(std::string_view record);

// The entry of a listing record: number, type letter in lower case and
// name, in the order NUMCOL= gives, with their colour codes.
std::string MakeEntry(const GeneratorConfig& config, const ListingLayout& layout,
                      std::string_view record);

// Builds the listing's lines network by network: page headers, rows of
// entries, page breaks after the 13th row, the end of each network and the
// footers. Lines collect until TakeLines.
class ListingPager {
 public:
  ListingPager(const GeneratorConfig& config, const ListingLayout& layout)
      : config_(config), layout_(layout) {}

  // Starts a page of the network whose name field is given; the field is
  // kept for the pages that follow within the network.
  void WritePageHeader(std::string_view network_name_field);
  // Adds an entry to the row; a full row is written, and a row that fills
  // the page is followed by a "MORE" footer and a new page header.
  void AddEntryToRow(std::string_view entry);
  // Writes the incomplete row if any, fills the page with lines of one
  // blank and writes its footer: the final one for the last network.
  void EndNetwork(bool last_network);
  void WritePageFooter(bool final_footer);

  // The lines made since the last call.
  std::vector<std::string> TakeLines();

 private:
  void Write(std::string line) { lines_.push_back(std::move(line)); }
  void WriteRow();

  const GeneratorConfig& config_;
  const ListingLayout& layout_;
  std::string network_name_field_;
  std::string row_;
  int row_entries_ = 0;
  int page_lines_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace generator
