/*
 * Tests the help screen through RunSort on a fake platform. On the console it expects two pages,
 * with the prompt, one key read and the usage header repeated; to a file it expects one piece;
 * with no stream it expects nothing. KeyWatchingScreen records the text on standard error at each
 * key read, so a test can see the key is read right after the prompt.
 */
#include "sort/help_screen.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"
#include "sort/messages.h"
#include "sort/run_sort_test_helpers.h"

namespace sort {
namespace {

using testing::help_in_one_piece;
using testing::kHelpPageOneRest;
using testing::kHelpPageTwoRest;
using testing::kUsageHeader;
using testing::sign_on;

const std::string kMorePrompt = "     (more)";

// A screen that notes what had been written to standard error when a key
// was read, so a test sees that the key is read right after the prompt.
class KeyWatchingScreen : public platform::VirtualScreen {
 public:
  explicit KeyWatchingScreen(const platform::FakeStreams& streams) : streams_(streams) {}
  int ReadKey() override {
    // The snapshot is taken before the key is read, so it holds exactly what was written by then.
    written_at_key_reads.push_back(streams_.error());
    return VirtualScreen::ReadKey();
  }
  std::vector<std::string> written_at_key_reads;

 private:
  const platform::FakeStreams& streams_;
};

TEST(HelpScreen, OnTheConsoleWaitsForAKeyAndRepeatsTheUsageHeader) {
  platform::FakePlatform fake;
  KeyWatchingScreen screen(fake.streams);
  platform::Platform platform{screen, fake.files, fake.streams,
                              fake.processes, fake.environment, fake.clock};
  // Marking standard error as a character device is what sends the help down the console path with
  // its page break.
  fake.streams.SetCharacterDevice(platform::StreamId::kError, true);
  // Queues the one key that the page break reads.
  screen.QueueKey('x');

  EXPECT_EQ(RunSort({"/?"}, platform), 1);

  // The key must be read when page one, including the prompt, has been written and nothing of page
  // two has.
  const std::string page_one = sign_on() + kUsageHeader + kHelpPageOneRest + kMorePrompt;
  EXPECT_EQ(fake.streams.error(), page_one + kUsageHeader + kHelpPageTwoRest);
  ASSERT_EQ(screen.written_at_key_reads.size(), 1u);
  EXPECT_EQ(screen.written_at_key_reads.front(), page_one);
  EXPECT_EQ(screen.events(), std::vector<std::string>{"key"});
}

TEST(HelpScreen, ToAFileOrPipeIsOnePieceWithoutPrompt) {
  platform::FakePlatform fake;
  EXPECT_EQ(RunSort({"/?"}, fake.platform), 1);
  EXPECT_EQ(fake.streams.error(), help_in_one_piece());
  EXPECT_TRUE(fake.screen.events().empty());
}

TEST(HelpScreen, WithoutMessageStreamWritesNothingAndReadsNoKey) {
  platform::FakePlatform fake;
  Messages messages(nullptr, {});
  // The stream is marked as console yet has nothing to write to, so no prompt or key read may
  // happen.
  messages.set_stream(MessageStream{nullptr, nullptr, /*is_console=*/true});
  EXPECT_EQ(help_screen(messages, fake.screen), 1);
  EXPECT_TRUE(fake.screen.events().empty());
}

}  // namespace
}  // namespace sort
