// Which language a launch speaks: the device's at first, the player's pick once stored, a --culture name
// for that run; and the font holds that language's glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/app.h"
#include "platform/base/log.h"
#include "platform/io/culture.h"
#include "platform/io/player_store.h"
#include "platform/text/texts.h"
#include "platform/ui/ui_font.h"
#include "progress/language_choice.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// The locale variables as a test sets them, and as they were once it ends.
class Locale {
 public:
  // Clears all four variables first, so that the machine's own settings cannot outrank the LANG
  // given here. Null leaves the four unset, as on a device that names no language.
  explicit Locale(const char* lang) {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LC_TIME"}) {
      const char* v = std::getenv(var);
      // The value is copied before unsetenv, which may invalidate the pointer from getenv. An
      // empty optional marks a variable that was not set, as distinct from one set to an empty
      // string.
      m_Saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
    if (lang) setenv("LANG", lang, 1);
  }
  // Nested instances unwind in reverse order, so the inner one puts back the outer one's values
  // before the outer restores the originals.
  ~Locale() {
    for (const auto& [var, value] : m_Saved) {
      if (value) setenv(var, value->c_str(), 1);
      else unsetenv(var);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> m_Saved;
};

class LanguageStartTest : public ::testing::Test {
 protected:
  // A headless launch on the test's data folder; the language it spoke.
  std::string Launch(std::vector<std::string> more = {}) {
    // Two frames make Run return by itself. Every launch in a test shares one data folder, so a
    // stored pick carries over to the next.
    std::vector<std::string> args{"--headless", "--data", dir.Path(), "--frames", "2"};
    args.insert(args.end(), more.begin(), more.end());
    std::string error;
    auto options = CommandLine::Parse(args, error);
    EXPECT_TRUE(options) << error;
    App app(*options);
    EXPECT_EQ(app.Run(), 0);
    // Read while the app still exists. Without a default font a lone '?' is recorded, so that a
    // check for no missing glyphs fails instead of passing unnoticed.
    missingInFont = UIFont::Default() ? UIFont::Default()->Missing(Texts::Get("settings.language")) : std::vector<char32_t>{U'?'};
    return Texts::Current().tag;
  }
  void Store(const std::string& tag) {
    PlayerStore player = PlayerStore::Open(dir.Path(), true);
    ASSERT_TRUE(player.store().SetString(LanguageChoice::kKey, tag));
  }

  test::TempDir dir;
  std::vector<char32_t> missingInFont;
};

TEST_F(LanguageStartTest, TheDevicesLanguageUntilThePlayerPicksOneThenTheirs) {
  Locale locale("ru_RU.UTF-8");
  EXPECT_EQ(Launch(), "ru");
  EXPECT_TRUE(missingInFont.empty()) << "the font holds the Cyrillic of its texts";
  // The locale stays Russian, so Japanese can come only from the stored value.
  Store("ja");
  EXPECT_EQ(Launch(), "ja") << "a pick made on another day stays";
  EXPECT_TRUE(missingInFont.empty()) << "the font was baked again for the stored language";
}

TEST_F(LanguageStartTest, ACultureNameIsThatRunsLanguageAndAStrangeStoredValueIsTheDevices) {
  Locale locale("de_DE.UTF-8");
  Store("ko");
  // The name on the command line wins over both the stored Korean and the German locale.
  EXPECT_EQ(Launch({"--culture", "pt-BR"}), "pt-BR");
  EXPECT_EQ(Culture::Current().Name(), "pt-BR");
  EXPECT_EQ(Launch({"--culture", "tr-TR"}), "tr");
  EXPECT_EQ(Culture::Current().Name(), "de-DE") << "dates follow the environment where the culture is only a language";
  Store("xx-YY");
  CaptureLogSink log;
  EXPECT_EQ(Launch(), "de");
  EXPECT_TRUE(log.ContainsError("Stored \"Language\" holds xx-YY, a language the game does not speak"));
}

TEST_F(LanguageStartTest, NoLanguageTheGameSpeaksMeansEnglish) {
  Locale locale("sv_SE.UTF-8");
  EXPECT_EQ(Launch(), "en");
  Locale none(nullptr);
  EXPECT_EQ(Launch(), "en");
}

}  // namespace
}  // namespace pim
