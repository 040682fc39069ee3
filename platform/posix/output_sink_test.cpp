/*
 * Checks DescriptorSink against a pipe and against /dev/full and /dev/null. An interrupt must send
 * what is held exactly once, after anything already flushed, and the first write error must stick.
 */
#include "platform/posix/output_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace platform {
namespace {

// What reached the read end of a pipe so far.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[8192];
  ssize_t count = 0;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(count));
  return bytes;
}

TEST(DescriptorSinkTest, AnInterruptSendsWhatIsHeldExactlyOnce) {
  // One byte over a batch is enough for Write to send it directly instead of holding it.
  const std::string big(DescriptorSink::kBatchBytes + 10, 'B');
  std::string tens;
  for (int i = 0; i < 1000; ++i) tens += "0123456789";
  struct Case {
    const char* what;
    std::function<void(DescriptorSink&)> before;
    std::string expected;
  } const cases[] = {
      {"held", [](DescriptorSink& sink) { sink.Write("abc"); }, "abc!"},
      {"flushed", [](DescriptorSink& sink) { sink.Write("abc"); sink.Flush(); }, "abc!"},
      {"batches", [](DescriptorSink& sink) {
         // A thousand writes of ten bytes fill several 4096-byte batches. Some go out before the
         // interrupt, and the rest must follow them without repeats.
         for (int i = 0; i < 1000; ++i) sink.Write("0123456789");
       }, tens + "!"},
      {"larger than a batch", [&](DescriptorSink& sink) { sink.Write("x"); sink.Write(big); }, "x" + big + "!"},
  };
  for (const Case& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    // A 1 MiB pipe holds every case's output without a reader, so no write blocks before Drain.
    ASSERT_EQ(::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20), 1 << 20);
    {
      DescriptorSink sink(ends[1]);
      c.before(sink);
      sink.WriteHeldOnInterrupt();
      sink.WriteOnInterrupt("!");
      // Drained while the sink still exists, so only what the case and the two interrupt calls
      // sent is compared.
      EXPECT_EQ(Drain(ends[0]), c.expected) << c.what;
    }
    ::close(ends[0]);
    ::close(ends[1]);
  }
}

// A refused write is kept, not lost: the console reports it once the run
// is over, whatever was written after it.
TEST(DescriptorSinkTest, KeepsTheFirstWriteError) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    DescriptorSink sink(full);
    EXPECT_EQ(sink.FirstError(), 0);
    // "text" is only held, so the error shows up at Flush.
    sink.Write("text");
    sink.Flush();
    // /dev/full refuses every write with ENOSPC.
    EXPECT_EQ(sink.FirstError(), ENOSPC);
    // A write larger than a batch goes out directly and fails again, yet FirstError still reports
    // the first failure.
    sink.Write(std::string(DescriptorSink::kBatchBytes + 1, 'x'));
    EXPECT_EQ(sink.FirstError(), ENOSPC);
  }
  ::close(full);

  const int null = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(null, 0);
  {
    DescriptorSink sink(null);
    sink.Write("text");
    sink.Flush();
    EXPECT_EQ(sink.FirstError(), 0);
  }
  ::close(null);
}

}  // namespace
}  // namespace platform
