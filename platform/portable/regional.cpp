// The process-wide regional settings and the locale source they come from.
#include <memory>
#include <utility>

#include "platform/locale/system_locale.h"
#include "platform/ui/application.h"

namespace ombrelix {

namespace {

RegionalSettings& Settings() {
  static RegionalSettings settings;
  return settings;
}

std::unique_ptr<LocaleSource>& TestingSource() {
  static std::unique_ptr<LocaleSource> source;
  return source;
}

const LocaleSource& CurrentSource() {
  if (TestingSource()) return *TestingSource();
  static const std::unique_ptr<LocaleSource> system = SystemLocaleSource();
  return *system;
}

const StringTable& Strings() {
  static const std::unique_ptr<StringTable> strings = ProgramStringTable();
  return *strings;
}

// Read at start-up, or where the system's source says so (and no test's
// source stands in), when first asked for.
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

const RegionalSettings& Regional() {
  if (!Loaded()) LoadRegionalSettingsFromSystem();
  return Settings();
}

void StartRegionalSettings() {
  if (TestingSource() || !ReadRegionalSettingsOnFirstUse()) LoadRegionalSettingsFromSystem();
}

void LoadRegionalSettingsFromSystem() {
  Settings() = LoadRegionalSettings(CurrentSource(), Strings());
  Loaded() = true;
}

void ReloadRegionalSettingsFromSystem() {
  if (!Loaded()) {
    LoadRegionalSettingsFromSystem();
    return;
  }
  ReloadRegionalSettings(Settings(), CurrentSource());
}

void SetLocaleSourceForTesting(std::unique_ptr<LocaleSource> source) {
  TestingSource() = std::move(source);
}

}  // namespace ombrelix
