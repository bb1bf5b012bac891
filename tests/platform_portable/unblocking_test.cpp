// The rules as a backend whose handlers cannot block builds them (the
// browser's, platform/portable/backend.h): ShowModal returns at once, and
// a modal form ends from ModalStep after the event that ended it.
#include <gtest/gtest.h>

#include <string>

#include "platform/portable/backend.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/notice.h"
#include "tests/platform_portable/headless.h"

namespace ombrelix {
namespace {

static_assert(!native::kHasNestedLoop, "built as a backend that cannot block");

TFormSettings FormSettings(const char* caption, TFormBorderStyle border) {
  TFormSettings s;
  s.Caption = caption;
  s.BorderStyle = border;
  s.ClientWidth = 200;
  s.ClientHeight = 120;
  return s;
}

TButtonSettings ButtonSettings(bool isDefault, TModalResult result) {
  TButtonSettings s;
  s.Bounds = {10, 80, 75, 25};
  s.Caption = isDefault ? "OK" : "Cancel";
  s.Default = isDefault;
  s.Cancel = !isDefault;
  s.ModalResult = result;
  return s;
}

class Window : public TForm {
 public:
  Window() : TForm(FormSettings("Window", bsSizeable)) {}
};

class Dialog : public TForm {
 public:
  Dialog()
      : TForm(FormSettings("Dialog", bsDialog)),
        OK(*this, ButtonSettings(true, mrOk)),
        Cancel(*this, ButtonSettings(false, mrCancel)) {}
  TButton OK;
  TButton Cancel;
};

class UnblockingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    Application.Initialize();
    owner.Show();
  }
  void TearDown() override { headless::Reset(); }

  Window owner;
};

TEST_F(UnblockingTest, AModalFormEndsAfterTheEventThatEndsIt) {
  struct Case {
    const char* what;
    void (*end)(Dialog&);
    TModalResult result;
  };
  const Case cases[] = {
      {"Enter presses OK", [](Dialog&) { headless::PressKey(DialogKey::Enter); }, mrOk},
      {"Escape presses Cancel", [](Dialog&) { headless::PressKey(DialogKey::Escape); }, mrCancel},
      {"a click on OK", [](Dialog& d) { headless::Click(d.OK); }, mrOk},
  };
  for (const Case& c : cases) {
    Dialog dialog;
    EXPECT_EQ(dialog.ShowModal(), mrNone) << c.what << ": returns at once";
    EXPECT_TRUE(dialog.Visible()) << c.what;
    EXPECT_EQ(headless::ActiveForm(), &dialog) << c.what;
    EXPECT_FALSE(owner.Enabled()) << c.what;
    c.end(dialog);
    EXPECT_EQ(dialog.ModalResult(), c.result) << c.what;
    EXPECT_FALSE(dialog.Visible()) << c.what;
    EXPECT_TRUE(owner.Enabled()) << c.what;
    EXPECT_EQ(headless::ActiveForm(), &owner) << c.what << ": the activation goes back";
  }
}

// ShowNotice kept its form on its stack, so here, where ShowModal returns
// at once, the notice was destroyed while it was shown, and the page had
// to keep a copy of the box's rules.
TEST_F(UnblockingTest, TheNoticeOutlivesTheCallAndGoesOnceClosed) {
  for (const DialogKey key : {DialogKey::Enter, DialogKey::Escape}) {
    const std::size_t before = headless::FormsMade();
    ShowNotice("The README.TXT file was not found in the program directory.");
    TForm* notice = headless::ActiveForm();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice, &owner);
    EXPECT_TRUE(notice->Visible());
    EXPECT_TRUE(notice->IsModal());
    EXPECT_FALSE(owner.Enabled());
    EXPECT_EQ(headless::FormsMade(), before + 1);
    headless::PressKey(key);  // its one button, OK, takes both
    EXPECT_EQ(headless::ActiveForm(), &owner);
    EXPECT_TRUE(owner.Enabled());
    ProcessMessages();  // once the event is done
    EXPECT_EQ(headless::FormsMade(), before);
  }
}

// Run's clean-up was skipped where its loop does not return, and written
// again in the backend; the backend now reports the one end.
TEST_F(UnblockingTest, TheEndTheBackendReportsDestroysTheFormsOnce) {
  Window* main = nullptr;
  Application.CreateForm(main);
  const std::size_t made = headless::FormsMade();
  Application.Terminate();
  Application.EndRun();
  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(Application.MainForm(), nullptr);
  EXPECT_EQ(headless::FormsMade(), made - 1);
  Application.EndRun();
  EXPECT_EQ(headless::FormsMade(), made - 1);
}

}  // namespace
}  // namespace ombrelix
