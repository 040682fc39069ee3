// Building text file contents for tests.
#pragma once

#include <string>
#include <vector>

namespace generator {

// The lines, each ended by `line_end`.
inline std::string JoinLines(const std::vector<std::string>& lines,
                             std::string_view line_end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += line_end;
  }
  return text;
}

// A TMARK.CFG with a plain header and the given keyword lines.
inline std::string ConfigText(const std::vector<std::string>& keyword_lines,
                              std::string_view line_end = "\r\n") {
  std::vector<std::string> lines = {"The Tide Pool BBS", "reserved", "reserved"};
  lines.insert(lines.end(), keyword_lines.begin(), keyword_lines.end());
  return JoinLines(lines, line_end);
}

// The four keys every configuration needs.
inline std::vector<std::string> RequiredKeys() {
  return {"SORT=A", "NUMCOL=LEFT", "INPUT=CONFS.DAT", "OUTPUT=LIST.TXT"};
}

}  // namespace generator
