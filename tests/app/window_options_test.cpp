// The window run's options: what opens a window, what stays headless, and what is refused.

#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace wr {
namespace {

TEST(WindowOptions, ChooseBetweenTheWindowAndAHeadlessRun) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
  } cases[] = {
      {{}, false},                                      // a plain start opens the window
      {{"--headless"}, true},
      {{"--script", "x.wrs"}, true},                    // scripts stay headless, as they always were
      {{"--script", "x.wrs", "--windowed"}, false},     // unless a window mode is named
      {{"--fullscreen", "--width", "800", "--height", "600"}, false},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.game.headless, c.headless) << ::testing::PrintToString(c.args);
  }
  const ParsedOptions p = ParseOptions({"--fullscreen", "--width", "800", "--height", "600", "--screenshot", "s.png", "--frames", "5"});
  EXPECT_TRUE(p.options.window.fullscreen);
  EXPECT_EQ(p.options.window.width, 800);
  EXPECT_EQ(p.options.window.height, 600);
  EXPECT_EQ(p.options.window.screenshot, "s.png");
  EXPECT_EQ(p.options.window.frames, 5);
}

TEST(WindowOptions, RefuseWhatCannotWork) {
  const std::vector<std::string> bad[] = {
      {"--headless", "--screenshot", "s.png"},
      {"--width", "10"},
      {"--frames", "0"},
      {"--height"},
      {"--quality", "medium"},
      {"--quality"},
  };
  for (const auto& args : bad) EXPECT_NE(ParseOptions(args).error, "") << ::testing::PrintToString(args);
}

TEST(WindowOptions, HelpListsEveryWindowOption) {
  const std::string help = UsageText();
  for (const char* o : {"--windowed", "--fullscreen", "--width", "--height", "--no-vsync", "--no-shadows", "--showcase",
                        "--screenshot", "--frames", "--quality", "--frame-times", "F11", "F12"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace wr
