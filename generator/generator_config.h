// GeneratorConfig, NetworkTable and RangeTable: what TMARK.CFG tells a run.
//
// Created with their defaults before the configuration file is read, filled
// by ReadConfigHeader and ValidateConfig, and only read afterwards. This
// header also holds every fixed figure of the generator: table capacities,
// file names, field widths and the program's exit codes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace generator {

// Highest conference index (from 0) that record creation lists.
inline constexpr int max_conferences = 9999;
// Capacity of the RangeTable (NETCONF= lines).
inline constexpr std::size_t max_ranges = 500;
// Capacity of the NetworkTable (NDESC= lines).
inline constexpr std::size_t max_networks = 99;

inline constexpr std::string_view config_file_name = "TMARK.CFG";
inline constexpr std::string_view version_text = "2.6";
inline constexpr std::string_view date_text = "05/22/95";

// Work files, in the current directory, in the order DeleteWorkFiles
// removes them.
inline constexpr std::string_view thold_file = "THOLD";
inline constexpr std::string_view tempx_file = "TEMPX";
inline constexpr std::string_view temphold_file = "TEMPHOLD";
inline constexpr std::string_view temp_file = "TEMP";
inline constexpr std::string_view confseq_file = "CONFSEQ";
inline constexpr std::array<std::string_view, 5> work_files = {
    thold_file, tempx_file, temphold_file, temp_file, confseq_file};
// Left by the sort program when it sorts CONFSEQ in place and is stopped.
inline constexpr std::string_view confseq_backup_file = "CONFSEQ.$$$";
// The listing and the per-network files are written under temporary names
// and renamed into place once the whole listing is complete. A name is
// made unique to the run by a number ("TMLIST-1.$$$", "TMNET07-1.$$$" for
// network 7), since runs of two boards may share the listing's directory.
inline constexpr std::string_view listing_temp_stem = "TMLIST";
inline constexpr std::string_view network_temp_stem = "TMNET";
inline constexpr std::string_view temp_number_mark = "-";
inline constexpr std::string_view temp_suffix = ".$$$";
// What a stopped run's temporary listing names look like.
inline constexpr std::array<std::string_view, 2> temp_listing_patterns = {"TMLIST*.$$$",
                                                                         "TMNET*.$$$"};
// Numbers tried for a unique temporary name before the run gives up.
inline constexpr int max_temp_name_attempts = 1000;

// One run per board at a time: a run holds an exclusive lock on this file
// of the board's directory; the system drops it when the run ends, however
// it ends. The file stays, empty.
inline constexpr std::string_view lock_file_name = "TMARK.LCK";

// Header lines of TMARK.CFG: the board name and two reserved lines.
inline constexpr int config_header_lines = 3;
// A conference name: a TEMP record and the name field of a conference line.
inline constexpr std::size_t conference_name_length = 74;
// Lines per conference in the board's conference definition file.
inline constexpr int definition_block_lines = 33;
// The conference number field of a conference line.
inline constexpr std::size_t conference_number_width = 5;
// Characters of a conference line kept after the number when it is
// rearranged for sorting by number: code, "-", name, blank, type letter.
inline constexpr std::size_t rearranged_tail_length = 80;
// A network code as records and the listing compare it.
inline constexpr std::size_t network_code_length = 3;
// A listing record of THOLD: code, "-", name, two NULs, type, NUL, number.
inline constexpr std::size_t listing_record_length = 87;
inline constexpr std::size_t record_separator_offset = 3;
inline constexpr std::size_t record_name_offset = 4;
inline constexpr std::size_t record_type_offset = 80;
inline constexpr std::size_t record_number_offset = 82;
// Columns of a conference line (from 1) that fill the record's fields; the
// number stands one column earlier in a line restored from CONFSEQ.
inline constexpr std::size_t line_type_column = 80;
inline constexpr std::size_t line_number_column_by_name = 82;
inline constexpr std::size_t line_number_column_by_number = 81;
// Length limits of configuration values.
inline constexpr std::size_t min_network_description = 2;
inline constexpr std::size_t max_network_description = 17;
inline constexpr std::size_t min_conf_name = 3;
inline constexpr std::size_t max_conf_name = 13;
inline constexpr std::size_t max_bottom_line = 70;
inline constexpr std::size_t max_net_line = 78;
// A colour code: "@X" and two characters.
inline constexpr std::size_t color_code_length = 4;

// The listing page: display lines up to the last conference row, and the
// value the page line counter takes after a page header.
inline constexpr int page_rows_end = 19;
inline constexpr int page_header_lines = 6;
// Conference lines from which the listing drops to three columns, whose
// number field shows all five digits.
inline constexpr int three_column_line_count = 10000;
// Name widths of an entry: one column, and three or four columns.
inline constexpr std::size_t one_column_name_width = 73;
inline constexpr std::size_t narrow_name_width = 13;
// Widths of the header box's inside, the bottom field and a network name
// field, and the centres of the title and the bottom line.
inline constexpr std::size_t box_inner_width = 77;
inline constexpr std::size_t bottom_field_width = 72;
inline constexpr std::size_t network_field_width = 19;
inline constexpr int title_centre = 39;
inline constexpr int bottom_centre = 36;
// The final footer centres the bottom line on this column.
inline constexpr int final_footer_centre = 40;

// Centre column of every centred line on the generator's screen.
inline constexpr int screen_centre = 38;
// Widest stop line for a system failure: one row, without wrapping.
inline constexpr std::size_t stop_line_width = 79;

// Exit codes, so that batch files and scripts can tell the outcomes apart.
inline constexpr int exit_success = 0;
// TMARK.CFG is not in the current directory.
inline constexpr int exit_config_missing = 1;
// TMARK.CFG holds an error (header, keyword line or missing key).
inline constexpr int exit_config_error = 2;
// A file or process service of the system failed ("File not found", ...).
inline constexpr int exit_system_failure = 3;
// The sort program could not be started, failed or was stopped.
inline constexpr int exit_sort_failure = 4;
// Another run holds the board's lock.
inline constexpr int exit_board_busy = 5;
// An argument TIDEMARK does not know; nothing is touched.
inline constexpr int exit_usage_error = 2;

// The order of the listing: by conference name (SORT=A) or by number
// (SORT=N).
enum class SortOrder { kByName, kByNumber };

// The side of a listing entry that shows the conference number (NUMCOL=).
enum class NumberSide { kLeft, kRight };

struct GeneratorConfig {
  std::string board_name;
  std::string list_title;
  std::string input_file;
  std::string output_file;
  SortOrder sort_order = SortOrder::kByName;
  NumberSide number_side = NumberSide::kLeft;
  std::string bottom_line = "'r' Next to Conf. # = Restricted";
  std::string net_line;
  int columns = 0;  // 0: COLUMNS= absent
  bool separate_files = false;
  std::string color_reset = "@X07";
  std::string color_conf_name = "@X06";
  std::string color_conf_type = "@X07";
  std::string color_conf_number = "@X0A";
  std::string color_header_box = "@X1A";
  std::string color_board_name = "@X1F";
  std::string color_network = "@X57";
  std::string color_bottom_line = "@X1F";
  std::string color_more = "@X8C";
};

struct NetworkEntry {
  std::string code;
  std::string description;
};

// Entries in file order; entry k of the file is entries[k - 1].
struct NetworkTable {
  std::vector<NetworkEntry> entries;
  std::size_t network_count() const { return entries.size(); }
};

struct ConferenceRange {
  std::string code;
  std::string low;   // the number text as written; compared by NumericValue
  std::string high;  // likewise
  std::string type;  // "P", "R", "S" or "F"
};

// Entries in file order; the first range holding a number wins.
struct RangeTable {
  std::vector<ConferenceRange> entries;
  std::size_t range_count() const { return entries.size(); }
};

}  // namespace generator
