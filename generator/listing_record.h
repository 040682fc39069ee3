// The lines the sort hand-off reads and writes, and the listing record.
//
// Sorting by number sorts CONFSEQ, whose lines put the number first; the
// sorted lines are turned back into conference lines in TEMPX. Each line of
// TEMPX then becomes one 87-byte listing record of THOLD: network code,
// separator, name, two NUL bytes, type letter, a NUL byte and the number.
#pragma once

#include <string>
#include <string_view>

namespace generator {

// A conference line rearranged for sorting by number: its last five
// characters (the number), then its first 80. The blank before the number
// is dropped.
std::string RearrangedLine(std::string_view conference_line);

// A sorted rearranged line turned back: its characters from the sixth on,
// then its first five.
std::string RestoredLine(std::string_view rearranged_line);

// How the listing record takes a TEMPX line.
struct RecordLayout {
  bool sorted_by_number = false;  // SORT=N: the number stands one column earlier
  bool number_on_right = false;   // NUMCOL=RIGHT: the name is filled up with dots
};

// The listing record of one TEMPX line. Each field is filled from its
// columns of the line; a line too short for a field gives blanks.
std::string ListingRecord(std::string_view line, RecordLayout layout);

}  // namespace generator
