// The signals with which a person ends a run: Ctrl-C, Ctrl-\, a hang-up,
// and the polite kill. A child process ended by one of them was stopped on
// purpose, not broken.
#pragma once

namespace platform {

bool IsEndingSignal(int signal_number);

}  // namespace platform
