// Link opening, quit flag and frame rate.
#include "platform/io/application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "support/temp_dir.h"
#include "support/waits.h"

namespace pim {
namespace {

// Checks which links the application agrees to open, how they are handed on, and its quit flag and
// frame rate. The fixture swaps the launcher for one that records each link and answers as the
// test wishes, so no browser starts. The desktop test instead lets the built-in opener run a
// script found through PATH.
class ApplicationLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The launcher is held in static state and captures this fixture, so TearDown must remove it
    // before the fixture is destroyed.
    Application::SetUrlLauncher([this](const std::string& url) {
      m_Opened.push_back(url);
      return m_LauncherWorks;
    });
  }
  void TearDown() override { Application::SetUrlLauncher(nullptr); }
  std::vector<std::string> m_Opened;
  bool m_LauncherWorks = true;
};

TEST_F(ApplicationLinks, OpensOnlyWebMailAndStoreLinksAsGiven) {
  const std::string store = "market://details?id=" + std::string(Application::identifier());
  const std::string allowed[] = {"https://pimlaro.example/privacy", "HTTP://pimlaro.example", "mailto:help@pimlaro.example",
                                 store};
  for (const std::string& url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
  // Same links, same order, same spelling: even the capital HTTP reaches the launcher unchanged.
  EXPECT_EQ(m_Opened, std::vector<std::string>(std::begin(allowed), std::end(allowed)));

  CaptureLogSink log;
  m_Opened.clear();
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "https://",
                           "https:///path",
                           "mailto:",
                           "-https://x.example",
                           "https://x.example/a b",
                           "https://x.example/\n--help",
                           "https://x.example/;$(reboot)`x`\t",
                           "intent://scan",
                           "ftp://x.example"};
  for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
  EXPECT_TRUE(m_Opened.empty());
  // One log line per refused link, so a refusal that goes unreported or is reported twice fails
  // here.
  EXPECT_EQ(log.Count("Refused to open URL"), static_cast<int>(std::size(refused)));
  // One of the refused links contains a line break, which must not be copied raw into the log,
  // where it would start a line of its own.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(ApplicationLinks, LauncherFailureIsLoggedAndReported) {
  m_LauncherWorks = false;
  CaptureLogSink log;
  // The link itself is allowed, so the false comes from the launcher's own answer.
  EXPECT_FALSE(Application::OpenURL("https://pimlaro.example"));
  EXPECT_TRUE(log.ContainsError("Could not open URL https://pimlaro.example"));
}

TEST(Application, DesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open first on PATH records its arguments instead of starting a browser.
  test::TempDir dir;
  const std::string out = dir.File("args");
  {
    std::ofstream script(dir.File("xdg-open"));
    // The arguments go to a .tmp file that is then renamed. The final name therefore appears only
    // when the content is complete, and waiting for the file to exist is enough.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out << ".tmp\nmv " << out
           << ".tmp " << out << "\n";
  }
  chmod(dir.File("xdg-open").c_str(), 0755);
  const char* oldPath = std::getenv("PATH");
  // Copied because the pointer from getenv may no longer be valid after the setenv below.
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.Path() + ":" + saved).c_str(), 1);

  // A shell would split this link at the semicolon and run touch, with ${IFS} expanding to the
  // blank before the file name. Passed as one plain argument, it stays text.
  const std::string url = "https://pimlaro.example/?a=1&b=2;touch${IFS}" + dir.File("pwned") + "|x'\"";
  EXPECT_TRUE(Application::OpenURL(url));
  setenv("PATH", saved.c_str(), 1);
  // The opener runs on its own; its file appears once it has written every argument.
  EXPECT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(out); }));
  std::ifstream in(out);
  std::stringstream args;
  args << in.rdbuf();
  // The script prints one line per argument, so a link split in two would show an extra line
  // break.
  EXPECT_EQ(args.str(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(Application, QuitFlagFrameRateAndIdentity) {
  EXPECT_EQ(Application::platform(), Platform::Linux);
  EXPECT_EQ(Application::identifier(), "com.pimlaro.game");
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  // The request stays set until it is cleared, and it is static, so leaving it set would carry
  // over into later tests in the same process.
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace pim
