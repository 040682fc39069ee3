// ScreenPager: a display file on the console, paged as the board pages it.
//
// The pager starts on a cleared screen in light grey on black, then plays
// the events: text at the cursor in the colours of the last code, "@CLS@"
// clears the screen, and "@MORE@" shows a prompt at the cursor and waits
// for a key. A byte 7 rings the bell, as it does on the board's screen.
// Text longer than a screen also waits before a row that has not been
// seen would scroll off the top; on a terminal of fewer rows than the
// screen (`visible_rows`), before a row would scroll off the terminal, so
// a page there takes two pauses. At any prompt "q" or "Q" quits; every
// other key goes on. The prompt never wraps or overwrites a row: it is
// cut to the room left on the cursor's row and erased after the key.
#pragma once

#include <string_view>
#include <vector>

#include "platform/console.h"
#include "viewer/display_codes.h"

namespace viewer {

// Shown at a pause; blanked again once a key is read.
inline constexpr std::string_view kMorePrompt = "-- More -- (any key goes on, Q quits)";

enum class PagerOutcome { kShownToEnd, kQuit };

PagerOutcome ShowOnConsole(const std::vector<DisplayEvent>& events, platform::Console& console,
                           int visible_rows = platform::kScreenRows);

}  // namespace viewer
