// Texts the sort program writes, byte for byte, as tests expect them on
// the message stream.
#pragma once

#include <string>

namespace sort::testing {

// The sign-on every run but a silent one starts with.
inline std::string sign_on() {
  return "\r\n" + std::string(136, ' ') + "\r\n" + std::string(54, ' ') + "\r\n" +
         std::string(79, ' ') + "\r\n";
}

// The usage header that starts both pages of the help screen.
inline const std::string kUsageHeader =
    "\r\nusage: VELSA [<in_file> [<out_file>]] [<key>. . .] [/N<term>[<term2>]]\r\n"
    "             [/F<len> | /T[<delim>] | /D[<fields>][<delim>]] [/R] [/S[V]] [/?]\r\n"
    "             [@<command_file>]\r\n\r\n";

inline const std::string kHelpPageOneRest =
    "where <key> is zero or more of:   /[+|-][<fld>.][<col>][:<len>][<type>]\r\n"
    "           +|- is ascending (default) or descending.\r\n"
    "           <fld> is the field number for delimited records.\r\n"
    "           <col> is the starting column for the key.\r\n"
    "           <len> is the key length in characters.\r\n"
    "           <type> may be one of the following letters:\r\n\r\n"
    "                A for an ASCII key (default).\r\n"
    "                L for a Lexicographic key.\r\n\r\n";

inline const std::string kHelpPageTwoRest =
    "      /F<len> specifies fixed-length records of <len> bytes.\r\n"
    "      /T[<delim>] specifies multiple-line logical records.\r\n"
    "           If <delim> is present, record ends with a line containing <delim>,\r\n"
    "           otherwise record ends with an empty line\r\n"
    "      /D<fields>[<delim>] specifies <fields> variable length fields\r\n"
    "           delimited by comma (,) or <delim>.  If <delim> is NEWLINE (\\N)\r\n"
    "           <fields> is required.  Otherwise it may be omitted.\r\n"
    "      /N<term>[<term2>] defines a new \"newline sequence.\"   <term> is\r\n"
    "           required and may define a 1-character newline.  If <term2> is\r\n"
    "           present, a 2-character newline sequence is defined.\r\n"
    "      /R inverts the ascending/descending sense of ALL fields.\r\n"
    "      /S[V] requests a statistics report, and with 'V', running status reports.\r\n"
    "      /? by itself requests this help screen.\r\n"
    "           In conjunction with other parameters, requests an evaluation\r\n"
    "           of the parameters without performing a sort.\r\n"
    "      @<command_file> specifies a file containing more arguments.  Any defined\r\n"
    "           parameters may appear in the <command_file> file.\r\n\r\n"
    "Except for keys, arguments (including @<command_file>) may appear in any order.\r\n";

// The help screen as written to a file or a pipe: one piece.
inline std::string help_in_one_piece() {
  return kUsageHeader + kHelpPageOneRest + kHelpPageTwoRest;
}

// `text` with every CR LF as LF: the messages as this system writes them.
inline std::string with_line_feeds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace sort::testing
