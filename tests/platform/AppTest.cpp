#include "engine/platform/App.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Loop.h"
#include "fakes/CaseNames.h"
#include "fakes/LogCapture.h"
#include "fakes/TempFolder.h"
#include "PalomirBuildInfo.h"

namespace {

using engine::App;

class AppTest : public ::testing::Test {
 protected:
  AppTest() { engine::ResetEngineForTests(); }
  ~AppTest() override { engine::ResetEngineForTests(); }
  fakes::LogCapture log;
};

TEST_F(AppTest, VersionIsTheBuildVersion) { EXPECT_EQ(App::Version(), PALOMIR_VERSION); }

TEST_F(AppTest, QuitIsAFlagForTheLoop) {
  EXPECT_FALSE(App::QuitRequested());
  App::Quit();
  EXPECT_TRUE(App::QuitRequested());
  EXPECT_TRUE(engine::Loop::QuitRequested()) << "one flag, the one the loop reads";
}

struct UrlCase {
  const char* url;
  bool allowed;
};
// Spells out what a name would drop, so " https://..." and "-https://..." get names of their own.
void PrintTo(const UrlCase& c, std::ostream* os) {
  for (const char* p = c.url; *p != 0; ++p) {
    switch (*p) {
      case ' ': *os << " space "; break;
      case '\n': *os << " newline "; break;
      case '\x7f': *os << " delete "; break;
      case '-': *os << " dash "; break;
      default: *os << *p;
    }
  }
}

// Adds the parameter to AppTest, so each URL starts with a reset engine and an empty log.
class AppUrl : public AppTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(AppUrl, OnlyHttpsUrlsWithAHostAreOpened) {
  const UrlCase& c = GetParam();
  EXPECT_EQ(App::OpenUrl(c.url), c.allowed);
  if (c.allowed) {
    ASSERT_EQ(App::OpenedUrls().size(), 1u);
    EXPECT_EQ(App::OpenedUrls()[0], c.url);
    EXPECT_TRUE(log.Lines().empty());
  } else {
    EXPECT_TRUE(App::OpenedUrls().empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0].find('\n'), std::string::npos) << "a warning is one line";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, AppUrl,
    ::testing::Values(UrlCase{"https://example.com", true}, UrlCase{"https://example.com/privacy?x=1#top", true},
                      UrlCase{"HTTPS://Example.com/", true}, UrlCase{"https://user@host:8443/p", true},
                      UrlCase{"", false}, UrlCase{"https://", false}, UrlCase{"http://example.com", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"ftp://example.com", false}, UrlCase{"example.com", false},
                      UrlCase{" https://example.com", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://example.com/a b", false}, UrlCase{"https://example.com\n--help", false},
                      UrlCase{"https://exa\x7fmple.com", false}, UrlCase{"httpsx://example.com", false},
                      UrlCase{"-https://example.com", false}),
    fakes::NameFromPrint());

// On the desktop the URL reaches xdg-open as one argument, untouched by any shell.
TEST_F(AppTest, DesktopPassesTheUrlAsOneArgumentWithoutAShell) {
  fakes::TempFolder bin;
  const std::filesystem::path out = bin / "args.txt";
  {
    std::ofstream script(bin / "xdg-open");
    // Writes the argument count and the first argument to args.tmp, then renames it. The wait
    // below looks for args.txt, so it can't find a half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (bin / "args.tmp").string() << "'\nmv '"
           << (bin / "args.tmp").string() << "' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // A copy, because setenv may invalidate the pointer that getenv returned.
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.Path().string() + ":" + oldPath).c_str(), 1);

  App::SetHeadless(false);
  // A shell would act on the $(...), the semicolon, the backticks, the ampersand and the quotes.
  const std::string url = "https://example.com/?q=$(touch%20pwned);echo`id`&x='y'";
  const bool opened = App::OpenUrl(url);
  ::setenv("PATH", oldPath.c_str(), 1);
  // Checked only after PATH is back, since a failing ASSERT leaves the test at once.
  ASSERT_TRUE(opened);

  // The script runs in a process of its own, so its output is awaited for up to 500 * 10 ms = 5
  // seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_TRUE(App::OpenedUrls().empty()) << "only headless runs record instead of opening";
}

}  // namespace
