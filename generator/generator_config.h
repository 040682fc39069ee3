// GeneratorConfig: what TMARK.CFG tells a run, apart from its tables.
//
// Created with its defaults before the configuration file is read, filled
// by ReadConfigHeader and ValidateConfig, and only read afterwards.
#pragma once

#include <string>

namespace generator {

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

}  // namespace generator
