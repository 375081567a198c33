// The command line: what each good form sets, and that every bad one is refused with a reason.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace pim {
namespace {

// Feeds argument lists to CommandLine::Parse and checks both outcomes: an accepted list gives an
// optional holding the filled-in fields, a refused one gives an empty optional and a reason in the
// error string. The helper takes its list by value so that tests can write the arguments in
// braces. One test reads back the fields of accepted lists, the other walks a table of refused
// ones, and some entries in the two mark both sides of a limit.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
  return CommandLine::Parse(args, error);
}

TEST(CommandLineTest, GoodArgumentsSetTheirFields) {
  std::string error;
  auto none = Parse({}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->RunsHeadless());
  // The default of 30 frames can be read even though this run is not headless.
  EXPECT_EQ(none->HeadlessFrames(), 30);
  EXPECT_EQ(none->width, 0);
  EXPECT_FALSE(none->level);

  // Many options in one list; --editor has to stay out because it is refused beside --gallery.
  auto all = Parse({"--headless", "--screenshot", "out.png", "--frames", "1", "--size", "720x1280", "--data", "/tmp/p",
                    "--culture", "de-DE", "--level", "1-3-79", "--dev", "--gallery"},
                   error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->headless);
  EXPECT_EQ(all->screenshot, "out.png");
  EXPECT_EQ(all->HeadlessFrames(), 1);
  EXPECT_EQ(all->width, 720);
  EXPECT_EQ(all->height, 1280);
  EXPECT_EQ(all->dataDir, "/tmp/p");
  EXPECT_EQ(all->culture, "de-DE");
  // Pack 3 of group 1 and level 79 sit right at the edge: the table of bad arguments has 1-4-0 and
  // 0-0-80 refused.
  EXPECT_EQ(all->level, (LevelAddress{1, 3, 79}));
  EXPECT_TRUE(all->dev && all->gallery && !all->editor && !all->help);

  // Options left out leave the addresses without a value, which differs from the empty text given
  // on purpose below.
  EXPECT_FALSE(all->remoteConfigUrl || all->analyticsUrl || all->testAds);
  auto services = Parse({"--remote-config", "https://config.example/ads.json", "--analytics", "", "--ads", "test"}, error);
  ASSERT_TRUE(services) << error;
  EXPECT_EQ(services->remoteConfigUrl, "https://config.example/ads.json");
  EXPECT_EQ(services->analyticsUrl, "");  // given empty: turns the compiled-in collector off
  EXPECT_TRUE(services->testAds);
  EXPECT_FALSE(services->seed);
  // This is 2^64 - 1, the largest seed that fits; the table of bad arguments refuses the number
  // one higher.
  auto seeded = Parse({"--seed", "18446744073709551615"}, error);
  ASSERT_TRUE(seeded) << error;
  EXPECT_EQ(seeded->seed, UINT64_MAX);

  auto shot = Parse({"--screenshot", "a.png"}, error);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->RunsHeadless());
  auto scripted = Parse({"--input", "drag.txt", "--state", "out.json"}, error);
  ASSERT_TRUE(scripted) << error;
  EXPECT_TRUE(scripted->RunsHeadless()) << "a script runs on the simulated clock";
  EXPECT_EQ(scripted->input, "drag.txt");
  EXPECT_EQ(scripted->stateFile, "out.json");
  auto help = Parse({"--editor", "--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help && help->editor);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
  // `says` need only be part of the message, so a shorter text is enough where a reason is already
  // spelled out in another case.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A following option is not swallowed as a value: --screenshot --headless reports the missing
  // value. Level addresses fail in two ways: 2-0-0 and 0-0-80 are refused with the form the option
  // takes, while 0-14-0 gets past that and is refused because group 0 has no pack 14.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"level.json"}, "unknown option 'level.json'"},
      {{"--frames=3"}, "unknown option"},
      {{"--frames"}, "--frames needs a value"},
      {{"--screenshot", "--headless"}, "--screenshot needs a value"},
      {{"--input"}, "--input needs a value"},
      {{"--state", "--headless"}, "--state needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a value, not an empty one"},
      {{"--data", ""}, "--data needs a value, not an empty one"},
      {{"--headless", "--culture", ""}, "--culture needs a value, not an empty one"},
      {{"--frames", "0"}, "--frames takes a whole number"},
      {{"--frames", "-5"}, "--frames takes"},
      {{"--frames", "+5"}, "--frames takes"},
      {{"--frames", "12x"}, "--frames takes"},
      {{"--frames", "99999999999"}, "--frames takes"},
      {{"--size", "720"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "720x"}, "--size takes"},
      {{"--size", "0x1280"}, "--size takes"},
      {{"--size", "720x99999"}, "--size takes"},
      {{"--size", "7 20x1280"}, "--size takes"},
      {{"--level", "0-0"}, "--level takes GROUP-PACK-LEVEL"},
      {{"--level", "2-0-0"}, "--level takes"},
      {{"--level", "0-0-80"}, "--level takes"},
      {{"--level", "0--1-3"}, "--level takes"},
      {{"--level", "0-0-0-0"}, "--level takes"},
      {{"--level", "0-14-0"}, "names a pack the game does not have"},
      {{"--level", "1-4-0"}, "names a pack the game does not have"},
      {{"--culture", "en US"}, "--culture takes"},
      {{"--culture", "../../etc"}, "--culture takes"},
      {{"--dev", "--dev"}, "--dev is given twice"},
      {{"--frames", "2", "--frames", "3"}, "--frames is given twice"},
      {{"--gallery", "--editor"}, "can't be used together"},
      {{"--remote-config", "file:///etc/passwd"}, "--remote-config takes an http:// or https:// address"},
      {{"--analytics", "collector.example"}, "--analytics takes"},
      {{"--ads", "real"}, "--ads takes test or none"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes"},
      {{"--seed", "12abc"}, "--seed takes"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the one before can't pass for this one's.
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
  }
}

}  // namespace
}  // namespace pim
