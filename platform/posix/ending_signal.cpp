/*
 * Reports whether a signal is one of SIGINT, SIGQUIT, SIGHUP or SIGTERM.
 */
#include "platform/ending_signal.h"

#include <signal.h>

namespace platform {

bool IsEndingSignal(int signal_number) {
  return signal_number == SIGINT || signal_number == SIGQUIT || signal_number == SIGHUP ||
         signal_number == SIGTERM;
}

}  // namespace platform
