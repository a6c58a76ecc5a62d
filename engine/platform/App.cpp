/*
 * Lets the game stop its run and open web pages. Both ways of stopping end in the loop's quit
 * flag; a failure also sets a flag of its own, which stays set until the test reset. A URL is
 * checked first, then either recorded, in headless mode, or handed to a child process.
 */
#include "engine/platform/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageText.h"
#include "PalomirBuildInfo.h"

extern char** environ;

namespace engine {
namespace {

bool g_headless = false;

std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

// True means that the child process started, not that a page opened: its exit status is collected
// and dropped. posix_spawnp returns the error number itself, so strerror is given that and not
// errno.
bool Launch(const std::string& url) {
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning(std::string("[App] could not start xdg-open to open a URL: ") + std::strerror(error));
    return false;
  }
  // Reap the child off the main thread so the frame never waits for the browser.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool g_failed = false;

const bool g_resetRegistered = (AddEngineReset([] { App::ResetForTests(); }), true);

}  // namespace

std::string_view App::Version() { return PALOMIR_VERSION; }

void App::Quit() { Loop::RequestQuit(); }
bool App::QuitRequested() { return Loop::QuitRequested(); }

void App::Fail(std::string_view reason) {
  if (!g_failed) Log::Error("[App] the game cannot go on: " + std::string(reason));
  g_failed = true;
  Loop::RequestQuit();
}
bool App::Failed() { return g_failed; }

bool App::IsAllowedUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  // A host must follow: not "https:///path", "https://?q" or "https://#x".
  const char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool App::OpenUrl(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    Log::Warning("[App] refused to open " + Quoted(url, 200) + ": only https URLs are opened");
    return false;
  }
  if (g_headless) {
    Opened().emplace_back(url);
    return true;
  }
  return Launch(std::string(url));
}

void App::SetHeadless(bool headless) { g_headless = headless; }
const std::vector<std::string>& App::OpenedUrls() { return Opened(); }

void App::ResetForTests() {
  g_headless = true;
  g_failed = false;
  Opened().clear();
}

}  // namespace engine
