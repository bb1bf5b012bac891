// The start the backends' form tests make, over the fake: no focus or
// boxes left from a previous test, the "$" settings of
// tests/shared/table_locale.h (M/d/yyyy) and the application initialised.
// A test's own SetUp calls this one first, its TearDown this one last.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/application.h"
#include "tests/platform_portable/headless.h"
#include "tests/shared/table_locale.h"

namespace ombrelix {

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    SetLocaleSourceForTesting(std::make_unique<shared::TableLocaleSource>(shared::DollarLocale()));
    Application.Initialize();
    LoadRegionalSettingsFromSystem();
  }
  void TearDown() override {
    SetLocaleSourceForTesting(nullptr);
    headless::Reset();
  }
};

}  // namespace ombrelix
