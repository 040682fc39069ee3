// The names of the files a run reads, makes and may leave behind in the
// board's directory.
#pragma once

#include <array>
#include <string_view>

namespace generator {

// The configuration file, in the current directory.
inline constexpr std::string_view kConfigFileName = "TMARK.CFG";

// Work files, in the current directory, in the order DeleteWorkFiles
// removes them.
inline constexpr std::string_view kTholdFile = "THOLD";
inline constexpr std::string_view kTempxFile = "TEMPX";
inline constexpr std::string_view kTempholdFile = "TEMPHOLD";
inline constexpr std::string_view kTempFile = "TEMP";
inline constexpr std::string_view kConfseqFile = "CONFSEQ";
inline constexpr std::array<std::string_view, 5> kWorkFiles = {
    kTholdFile, kTempxFile, kTempholdFile, kTempFile, kConfseqFile};
// Left by the sort program when it sorts CONFSEQ in place and is stopped.
inline constexpr std::string_view kConfseqBackupFile = "CONFSEQ.$$$";
// The listing and the per-network files are written under temporary names
// and renamed into place once the whole listing is complete. A name is
// made unique to the run by a number ("TMLIST-1.$$$", "TMNET07-1.$$$" for
// network 7), since runs of two boards may share the listing's directory.
inline constexpr std::string_view kListingTempStem = "TMLIST";
inline constexpr std::string_view kNetworkTempStem = "TMNET";
inline constexpr std::string_view kTempNumberMark = "-";
inline constexpr std::string_view kTempSuffix = ".$$$";
// What a stopped run's temporary listing names look like.
inline constexpr std::array<std::string_view, 2> kTempListingPatterns = {"TMLIST*.$$$",
                                                                         "TMNET*.$$$"};
// Numbers tried for a unique temporary name before the run gives up.
inline constexpr int kMaxTempNameAttempts = 1000;

// One run per board at a time: a run holds an exclusive lock on this file
// of the board's directory; the system drops it when the run ends, however
// it ends. The file stays, empty.
inline constexpr std::string_view kLockFileName = "TMARK.LCK";

}  // namespace generator
