// The fixed layout of the conference data on its way through the run: the
// board's definition file, the conference lines of TEMPHOLD and the
// listing records of THOLD.
#pragma once

#include <cstddef>

namespace generator {

// Highest conference index (from 0) that record creation lists.
inline constexpr int kMaxConferences = 9999;
// A conference name: a TEMP record and the name field of a conference line.
inline constexpr std::size_t kConferenceNameLength = 74;
// Lines per conference in the board's conference definition file.
inline constexpr int kDefinitionBlockLines = 33;
// The conference number field of a conference line.
inline constexpr std::size_t kConferenceNumberWidth = 5;
// Characters of a conference line kept after the number when it is
// rearranged for sorting by number: code, "-", name, blank, type letter.
inline constexpr std::size_t kRearrangedTailLength = 80;
// A network code as records and the listing compare it.
inline constexpr std::size_t kNetworkCodeLength = 3;
// A listing record of THOLD: code, "-", name, two NULs, type, NUL, number.
inline constexpr std::size_t kListingRecordLength = 87;
inline constexpr std::size_t kRecordSeparatorOffset = 3;
inline constexpr std::size_t kRecordNameOffset = 4;
inline constexpr std::size_t kRecordTypeOffset = 80;
inline constexpr std::size_t kRecordNumberOffset = 82;
// Columns of a conference line (from 1) that fill the record's fields; the
// number stands one column earlier in a line restored from CONFSEQ.
inline constexpr std::size_t kLineTypeColumn = 80;
inline constexpr std::size_t kLineNumberColumnByName = 82;
inline constexpr std::size_t kLineNumberColumnByNumber = 81;

}  // namespace generator
