#include "platform/posix/keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iterator>
#include <thread>

#include "platform/posix/name_resolver.h"

namespace platform {

namespace {

// Bytes drained after a key: the rest of the sequence a function or arrow
// key sends, so it does not spill into the shell later.
constexpr std::size_t kKeySequenceBytes = 16;
constexpr int kSignalsToRestoreOn[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kSignalsToRestoreOn);

// The terminal state to put back if a signal ends the program while keys
// are read without echo; a signal handler can only reach it as a global.
struct SavedTerminal {
  int fd = -1;
  termios settings{};
  struct sigaction previous[kSignalCount]{};
};
SavedTerminal saved_terminal;

void RestoreAndResignal(int signal_number) {
  ::tcsetattr(saved_terminal.fd, TCSANOW, &saved_terminal.settings);
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (kSignalsToRestoreOn[i] == signal_number) {
      ::sigaction(signal_number, &saved_terminal.previous[i], nullptr);
    }
  }
  ::raise(signal_number);
}

bool IsForegroundTerminal(int fd) {
  return ::isatty(fd) == 1 && ::tcgetpgrp(fd) == ::getpgrp();
}

// Keys without echo and without Enter for as long as it lives; the
// terminal's settings come back on destruction or on a fatal signal.
class KeysWithoutEcho {
 public:
  explicit KeysWithoutEcho(int fd) {
    if (::tcgetattr(fd, &saved_terminal.settings) != 0) return;
    saved_terminal.fd = fd;
    termios raw = saved_terminal.settings;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    struct sigaction restore {};
    restore.sa_handler = RestoreAndResignal;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      ::sigaction(kSignalsToRestoreOn[i], nullptr, &saved_terminal.previous[i]);
      // An ignored signal stays ignored; a handled one (the interrupt
      // clean-up) runs after the terminal is restored, by the re-raise.
      if (saved_terminal.previous[i].sa_handler != SIG_IGN) {
        ::sigaction(kSignalsToRestoreOn[i], &restore, nullptr);
      }
    }
    ::tcsetattr(fd, TCSANOW, &raw);
  }

  ~KeysWithoutEcho() {
    if (saved_terminal.fd < 0) return;
    ::tcsetattr(saved_terminal.fd, TCSANOW, &saved_terminal.settings);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      ::sigaction(kSignalsToRestoreOn[i], &saved_terminal.previous[i], nullptr);
    }
    saved_terminal.fd = -1;
  }

  KeysWithoutEcho(const KeysWithoutEcho&) = delete;
  KeysWithoutEcho& operator=(const KeysWithoutEcho&) = delete;
};

bool ReadyWithin(int fd, int milliseconds) {
  pollfd request{fd, POLLIN, 0};
  return ::poll(&request, 1, milliseconds) > 0 && (request.revents & POLLIN) != 0;
}

// Reads one byte; -1 at the end of input or on an error.
int ReadByte(int fd) {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t count = ::read(fd, &byte, 1);
    if (count == 1) return byte;
    if (count < 0 && errno == EINTR) continue;
    return -1;
  }
}

int ReadWholeKey(int fd) {
  const int key = ReadByte(fd);
  for (std::size_t i = 0; key >= 0 && i < kKeySequenceBytes && ReadyWithin(fd, 0); ++i) {
    if (ReadByte(fd) < 0) break;
  }
  return key;
}

}  // namespace

bool PauseOn(int fd, int seconds) {
  if (seconds <= 0) return false;
  const auto duration = std::chrono::seconds(seconds);
  if (!IsForegroundTerminal(fd)) {
    std::this_thread::sleep_for(duration);
    return false;
  }
  KeysWithoutEcho keys(fd);
  const auto end = std::chrono::steady_clock::now() + duration;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd request{fd, POLLIN, 0};
    const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if ((request.revents & POLLIN) == 0) {
      // Hung up: no key can come, the rest of the time still passes.
      std::this_thread::sleep_until(end);
      return false;
    }
    ReadWholeKey(fd);
    return true;
  }
}

int ReadKeyFrom(int fd) {
  int key = -1;
  if (IsForegroundTerminal(fd)) {
    KeysWithoutEcho keys(fd);
    key = ReadWholeKey(fd);
  } else {
    key = ReadByte(fd);
  }
  return key < 0 ? kKeyWhenNoInput : key;
}

PosixKeyboard::~PosixKeyboard() {
  if (key_fd_owned_) ::close(key_fd_);
}

void PosixKeyboard::Pause(int seconds) { PauseOn(STDIN_FILENO, seconds); }

int PosixKeyboard::ReadKey() {
  if (key_fd_ < 0) {
    key_fd_ = ::open(std::string(kConsoleDevicePath).c_str(), O_RDONLY | O_CLOEXEC);
    key_fd_owned_ = key_fd_ >= 0;
    if (!key_fd_owned_) key_fd_ = STDIN_FILENO;
  }
  return ReadKeyFrom(key_fd_);
}

}  // namespace platform

