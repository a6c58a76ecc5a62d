#include <iostream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Trace.h"
#include "engine/services/PublisherSdk.h"

int main(int argc, char** argv) {
  const palomir::ParsedOptions parsed = palomir::ParseOptions(argc, argv);
  if (auto code = palomir::ExitCodeBeforeRun(parsed, std::cout, std::cerr)) return *code;
  const palomir::Options& options = parsed.options;

  palomir::RunSettings settings;
  settings.headless = options.headless;
  if (options.seconds) settings.seconds = *options.seconds;
  if (options.frames) settings.frames = *options.frames;
  settings.inputScript = options.inputScript;
  if (options.trace) engine::Trace::SetEnabled(true);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);

  engine::SdkOverrides sdk;
  if (!options.cohort.empty()) sdk.cohort = options.cohort;
  if (options.consent) {
    sdk.adsConsent = options.consent->ads;
    sdk.analyticsConsent = options.consent->analytics;
  }
  if (options.ads) {
    sdk.ads = *options.ads == palomir::AdsMode::None   ? engine::SdkAdsMode::None
              : *options.ads == palomir::AdsMode::Fail ? engine::SdkAdsMode::Fail
                                                       : engine::SdkAdsMode::Fill;
  }
  settings.sdk = sdk;
  return palomir::RunGame(settings);
}
