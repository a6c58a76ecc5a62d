// The application itself as the game sees it: its version text, a quit request that the loop
// reads (also when the game cannot go on), and opening a web page in the player's browser.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App {
 public:
  // The version text from the build (PALOMIR_VERSION), e.g. "0.1.0".
  static std::string_view Version();

  // Asks the loop to stop after the current frame (the same flag as Loop::RequestQuit).
  static void Quit();
  static bool QuitRequested();

  // Ends the run when the game cannot go on (broken content, a failed start-up step): logs
  // "[App] the game cannot go on: <reason>" as an error (for the first failure only), asks the
  // loop to quit after the current frame, and the app then exits with code 1.
  static void Fail(std::string_view reason);
  static bool Failed();

  // Opens `url` in the browser when it is an https URL with a host and no spaces or control
  // characters; anything else is refused with a warning and returns false. On the desktop it
  // starts xdg-open with the URL as its only argument (no shell) and does not wait for it. In
  // headless mode it only records the URL (see OpenedUrls).
  static bool OpenUrl(std::string_view url);
  static bool IsAllowedUrl(std::string_view url);

  // Headless runs and tests never start a browser.
  static void SetHeadless(bool headless);
  static const std::vector<std::string>& OpenedUrls();

  // Tests (also part of ResetEngineForTests, which clears the quit request too): no recorded
  // URLs, not failed, headless (record only), so no test ever starts a browser.
  static void ResetForTests();
};

}  // namespace engine
