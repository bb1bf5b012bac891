// The edit field's capacity and its cut: as much as the Windows program's
// field takes of a long paste, and the beep for what it cannot hold.
#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "tests/platform_portable/headless.h"
#include "tests/shared/calculator_cases.h"

namespace ombrelix {
namespace {

// Guards against the Linux and browser fields (which apply the rule's
// number) holding more or less than the Windows program's field, which
// has the system's own limit.
TEST(EditCapacityTest, IsWhatTheWindowsProgramsFieldTakes) {
  EXPECT_EQ(TEdit::Capacity(), shared::kFieldCapacity);
}

// Guards against text dropped in silence: each cut the backend reports
// sounds the beep once.
TEST(EditCapacityTest, EachCutSoundsTheBeep) {
  headless::Reset();
  TFormSettings formSettings;
  formSettings.Caption = "Field";
  formSettings.ClientWidth = 200;
  formSettings.ClientHeight = 60;
  TForm form(formSettings);
  TEditSettings fieldSettings;
  fieldSettings.Bounds = {8, 8, 100, 20};
  TEdit field(form, fieldSettings);
  form.Show();
  field.TextCut();
  EXPECT_EQ(headless::Beeps(), 1);
  field.TextCut();
  EXPECT_EQ(headless::Beeps(), 2);
}

}  // namespace
}  // namespace ombrelix
