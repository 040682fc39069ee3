// Platform: everything the programs need from the operating system.
//
// The programs receive a Platform by reference and never call the OS
// themselves; tests hand them fakes, main() hands them DefaultPlatform().
#pragma once

#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/interrupts.h"
#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/terminal_mode.h"

namespace platform {

struct Platform {
  Console& console;
  FileSystem& files;
  StandardStreams& streams;
  ProcessRunner& processes;
  Environment& environment;
  Clock& clock;
  // Last, and by default one that keeps nothing, so that a platform put
  // together by hand in a test without it still compiles.
  Interrupts& interrupts = NoInterrupts();
  // How the console writes standard output, for a program that writes
  // differently to a terminal; a test sets it as its case needs.
  TerminalMode terminal_mode = TerminalMode::kPlainTranscript;
};

// The first call of every program's main(), before anything is opened:
// gives each closed standard descriptor (0, 1, 2) to the null device, so
// that no file opened later takes its number and receives what was meant
// for the screen, and ignores SIGPIPE, so that a write to a closed pipe
// fails with a status instead of ending the process, and SIGXFSZ, so that a
// write beyond the file size limit fails (as a full disk) instead.
Status PrepareProcess();

// The real platform of this system; `argv0` locates the program's own
// directory for child processes, file names follow `rules` and the
// console writes in `mode` (TerminalModeOfThisProcess()). Made by the
// first call, lives until the process ends.
Platform& DefaultPlatform(const char* argv0, NameRules rules, TerminalMode mode);
// The same, deciding the mode itself.
Platform& DefaultPlatform(const char* argv0, NameRules rules = NameRules::kDos);

}  // namespace platform
