// Keyboard: the console's key input: timed pauses and single keys.
#pragma once

namespace platform {

// The key reported when no key can be read (end of input), so that a
// caller waiting for "any key" never waits for ever.
inline constexpr int kKeyWhenNoInput = 13;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits `seconds`, ended early by a key press; the key is consumed.
  virtual void Pause(int seconds) = 0;
  // One key, without echo and without Enter.
  virtual int ReadKey() = 0;
};

// Standard input for pauses and the controlling terminal for keys.
//
// A pause ends early only when standard input is a terminal in the
// foreground; otherwise (a batch job, a pipe) it simply takes its time,
// since whatever waits on standard input is not a person's key press.
// Keys come from the controlling terminal, so a prompt still works when
// standard input is redirected; without one, from standard input.
class PosixKeyboard : public Keyboard {
 public:
  PosixKeyboard() = default;
  ~PosixKeyboard() override;
  PosixKeyboard(const PosixKeyboard&) = delete;
  PosixKeyboard& operator=(const PosixKeyboard&) = delete;

  void Pause(int seconds) override;
  int ReadKey() override;

 private:
  int key_fd_ = -1;  // opened on first use
  bool key_fd_owned_ = false;
};

// The two operations on a given descriptor.
// PauseOn returns true when a key ended the pause.
bool PauseOn(int fd, int seconds);
int ReadKeyFrom(int fd);

}  // namespace platform
