// The in-memory debug log.

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "support/EngineFixture.hpp"

using namespace wr;

namespace {

// Each test's engine starts it with no lines and the default capacity.
using LogTest = wr::test::EngineTest;

// Lines come back oldest first. Contains looks for a case-sensitive substring inside a line, so
// "Coins : 150" is found in "Prize Coins : 150" but "coins" is not.
TEST_F(LogTest, KeepsLinesInOrderAndFindsText) {
  Log::Write("Number: 3");
  Log::Write("Prize Coins : 150");
  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"Number: 3", "Prize Coins : 150"}));
  EXPECT_TRUE(Log::Contains("Coins : 150"));
  EXPECT_TRUE(Log::Contains(""));
  EXPECT_FALSE(Log::Contains("coins"));
  Log::Clear();
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FALSE(Log::Contains("Number"));
}

TEST_F(LogTest, IsBoundedDroppingTheOldest) {
  EXPECT_EQ(Log::Capacity(), Log::kDefaultCapacity);
  Log::SetCapacity(3);
  for (int i = 0; i < 5; ++i) Log::Write("line " + std::to_string(i));
  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
  Log::SetCapacity(1);
  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"line 4"}));
  Log::SetCapacity(0);  // at least one line is kept
  EXPECT_EQ(Log::Capacity(), 1u);
}

TEST_F(LogTest, LinesSinceAMark) {
  Log::Write("before");
  // The mark counts lines written, not lines kept, so it stays usable after older lines have been
  // dropped.
  const std::uint64_t mark = Log::TotalWritten();
  Log::Write("a");
  Log::Write("b");
  EXPECT_EQ(Log::LinesSince(mark), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Log::LinesSince(Log::TotalWritten()).empty());
  Log::SetCapacity(1);  // "a" dropped: only what is still kept comes back
  EXPECT_EQ(Log::LinesSince(mark), (std::vector<std::string>{"b"}));
}

TEST_F(LogTest, EchoesToStderrWhenAsked) {
  testing::internal::CaptureStderr();
  Log::Write("quiet");
  Log::SetEcho(true);
  Log::Write("loud");
  // Echo affects stderr and not what is stored: the capture holds one line while the log holds
  // both.
  Log::SetEcho(false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
  EXPECT_EQ(Log::Lines().size(), 2u);
}

TEST_F(LogTest, WritesFromSeveralThreadsAreAllKept) {
  const std::uint64_t before = Log::TotalWritten();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 1000; ++i) Log::Write("t" + std::to_string(t));
    });
  }
  // Join before reading the totals. Four threads of 1000 writes give 4000, and the second check
  // also relies on the default capacity holding that many.
  for (auto& th : threads) th.join();
  EXPECT_EQ(Log::TotalWritten() - before, 4000u);
  EXPECT_EQ(Log::Lines().size(), 4000u);
}

}  // namespace
