#include "platform/posix/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Pipe() {
    CloseWriteEnd();
    ::close(fds_[0]);
  }
  int read_end() const { return fds_[0]; }
  void Send(std::string_view bytes) {
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

struct TerminalRun {
  int exit_code = -1;
  int signal = 0;            // the signal that ended the child, if one did
  std::string echoed;        // what the terminal showed of the typed keys
  bool settings_back = false;  // echo and line input on again at the end
};

bool TerminalSettingsBack(int terminal) {
  termios settings{};
  return ::tcgetattr(terminal, &settings) == 0 && (settings.c_lflag & ICANON) != 0 &&
         (settings.c_lflag & ECHO) != 0;
}

// Runs `body` in a child process whose controlling terminal is a new
// pseudo-terminal, types `keys` on it after `delay`, and reports the
// child's exit code and anything the terminal echoed.
TerminalRun RunOnOwnTerminal(const std::function<int(int terminal)>& body,
                             std::string_view keys, std::chrono::milliseconds delay) {
  TerminalRun run;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return run;
  const std::string slave_name = ::ptsname(master);
  // Kept open here so the terminal's settings can be read after the child.
  const int observer = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int terminal = ::open(slave_name.c_str(), O_RDWR);  // becomes the controlling one
    ::_exit(terminal < 0 ? 99 : body(terminal));
  }
  std::this_thread::sleep_for(delay);
  (void)!::write(master, keys.data(), keys.size());
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.settings_back = TerminalSettingsBack(observer);
  ::close(observer);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[64];
  const ssize_t count = ::read(master, buffer, sizeof buffer);
  if (count > 0) run.echoed.assign(buffer, static_cast<std::size_t>(count));
  ::close(master);
  return run;
}

bool InputWaiting(int fd) {
  pollfd request{fd, POLLIN, 0};
  return ::poll(&request, 1, 0) > 0;
}

constexpr auto kTypingDelay = std::chrono::milliseconds(400);

TEST(KeyboardTest, PauseWithoutATerminalTakesItsTimeAndLeavesInputAlone) {
  Pipe input;
  input.Send("k");
  const auto start = Clock::now();
  EXPECT_FALSE(PauseOn(input.read_end(), 1));
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(ReadKeyFrom(input.read_end()), 'k');
}

TEST(KeyboardTest, AKeyPressEndsAPauseAtATerminalAndIsConsumedWithoutEcho) {
  const TerminalRun run = RunOnOwnTerminal(
      [](int terminal) {
        const auto start = Clock::now();
        const bool ended_by_key = PauseOn(terminal, 10);
        const bool early = Clock::now() - start < std::chrono::seconds(5);
        if (!ended_by_key || !early) return 1;
        return InputWaiting(terminal) ? 2 : 0;  // the key should be gone
      },
      "q", kTypingDelay);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.echoed, "");
  EXPECT_TRUE(run.settings_back);
}

TEST(KeyboardTest, ReadKeyTakesOneWholeKeyWithoutEchoOrEnter) {
  const TerminalRun run = RunOnOwnTerminal(
      [](int terminal) {
        if (ReadKeyFrom(terminal) != 0x1b) return 1;  // an arrow key: ESC [ A
        return InputWaiting(terminal) ? 2 : 0;
      },
      "\x1b[A", kTypingDelay);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.echoed, "");
  EXPECT_TRUE(run.settings_back);
}

TEST(KeyboardTest, InterruptingAKeyWaitLeavesTheTerminalAsItWas) {
  const TerminalRun run = RunOnOwnTerminal(
      [](int terminal) {
        ReadKeyFrom(terminal);
        return 1;  // not reached: Ctrl-C ends the program
      },
      "\x03", kTypingDelay);
  EXPECT_EQ(run.signal, SIGINT);
  EXPECT_TRUE(run.settings_back);
}

TEST(KeyboardTest, ReadKeyWithoutATerminalReadsAByteOrGivesEnterAtTheEnd) {
  Pipe input;
  input.Send("z");
  input.CloseWriteEnd();
  EXPECT_EQ(ReadKeyFrom(input.read_end()), 'z');
  EXPECT_EQ(ReadKeyFrom(input.read_end()), kKeyWhenNoInput);
}

}  // namespace
}  // namespace platform
