// The form's shared rules over a backend without a system: focus and tab
// order, the edit fields' auto-select rule, dialog keys, modal results and
// close actions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/notice.h"
#include "platform/ui/panel.h"
#include "tests/platform_portable/headless.h"

namespace ombrelix {
namespace {

using headless::AllSelected;
using headless::Focus;
using headless::PressKey;

TFormSettings FormSettings(const char* caption) {
  TFormSettings s;
  s.Caption = caption;
  s.ClientWidth = 200;
  s.ClientHeight = 120;
  return s;
}

TEditSettings Field(int top, int tabOrder, bool input) {
  TEditSettings s;
  s.Bounds = {60, top, 100, 20};
  s.Text = "0.00";
  s.ReadOnly = !input;
  s.TabStop = input;
  s.TabOrder = tabOrder;
  return s;
}

// The calculator's shape: two input fields whose Enter moves on like Tab, a
// read-only result field that is no tab stop.
class Calculator : public TForm {
 public:
  Calculator()
      : TForm(FormSettings("Calculator")),
        Amount(*this, Field(4, 0, true)),
        Rate(*this, Field(28, 1, true)),
        Tax(*this, Field(52, 2, false)) {
    const auto enterMovesOn = [this](char& key) {
      if (key == '\r') {
        key = 0;
        SendNextDialogControl();
      }
    };
    Amount.OnKeyPress = enterMovesOn;
    Rate.OnKeyPress = enterMovesOn;
    Amount.OnExit = [this] {
      ++exits;
      if (failExit) throw Error("'" + Amount.Text() + "' is not a valid floating point value");
    };
    OnActivate = [this] { ++activations; };
  }

  TEdit Amount;
  TEdit Rate;
  TEdit Tax;
  int exits = 0;
  int activations = 0;
  bool failExit = false;
};

class FormRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    form = std::make_unique<Calculator>();
    form->Show();
  }
  void TearDown() override {
    form.reset();
    headless::Reset();
  }

  std::unique_ptr<Calculator> form;
};

TEST_F(FormRulesTest, OpeningEntersTheFirstTabStopWithItsTextSelected) {
  EXPECT_EQ(Focus(), &form->Amount);
  EXPECT_EQ(form->ActiveControl(), &form->Amount);
  EXPECT_TRUE(AllSelected(form->Amount));
  EXPECT_EQ(form->activations, 1);

  // Shown again, the window opens anew: its remembered control is entered,
  // and selected, again.
  PressKey(DialogKey::Tab);
  headless::Click(form->Rate);
  form->Hide();
  form->Show();
  EXPECT_EQ(Focus(), &form->Rate);
  EXPECT_TRUE(AllSelected(form->Rate));
  EXPECT_EQ(form->activations, 2);
}

TEST_F(FormRulesTest, TabShiftTabEnterAndNextControlWalkTheTabStops) {
  struct Step {
    const char* what;
    std::function<void(Calculator&)> act;
    TEdit Calculator::*focus;
  };
  const Step steps[] = {
      {"Tab", [](Calculator&) { PressKey(DialogKey::Tab); }, &Calculator::Rate},
      {"Tab past the read-only field, wrapping", [](Calculator&) { PressKey(DialogKey::Tab); },
       &Calculator::Amount},
      {"Shift+Tab, wrapping", [](Calculator&) { PressKey(DialogKey::Tab, true); },
       &Calculator::Rate},
      {"Enter, swallowed by the key handler", [](Calculator&) { PressKey(DialogKey::Enter); },
       &Calculator::Amount},
      {"next control backward", [](Calculator& f) { f.SendNextDialogControl(true); },
       &Calculator::Rate},
      {"next control", [](Calculator& f) { f.SendNextDialogControl(); }, &Calculator::Amount},
  };
  for (const Step& step : steps) {
    step.act(*form);
    TEdit& expected = (*form).*step.focus;
    EXPECT_EQ(Focus(), &expected) << step.what;
    EXPECT_EQ(form->ActiveControl(), &expected) << step.what;
    EXPECT_TRUE(AllSelected(expected)) << step.what << ": entered from the keyboard";
  }
  EXPECT_EQ(form->Amount.Text(), "0.00") << "Enter inserted nothing";
  EXPECT_EQ(form->exits, 3);
}

TEST_F(FormRulesTest, TabSkipsControlsThatCannotTakeTheFocus) {
  TEdit last(*form, Field(76, 3, true));
  form->Rate.SetEnabled(false);
  PressKey(DialogKey::Tab);
  EXPECT_EQ(Focus(), &last) << "past the disabled field";
  form->Rate.SetEnabled(true);
  form->Rate.SetVisible(false);
  PressKey(DialogKey::Tab, true);
  EXPECT_EQ(Focus(), &form->Amount) << "past the hidden field";
  last.SetEnabled(false);
  PressKey(DialogKey::Tab);
  EXPECT_EQ(Focus(), &form->Amount) << "no other stop: the focus stays";
}

// Tab order comes from TabOrder, not from the order of creation, and the
// controls on a panel are reached where the panel stands.
TEST(TabOrderTest, FollowsTabOrderAndDescendsIntoPanels) {
  headless::Reset();
  struct Ordered : TForm {
    Ordered()
        : TForm(FormSettings("Ordered")),
          Last(*this, Field(4, 2, true)),
          Panel(*this, PanelAt(1)),
          OnPanel(Panel, Field(4, 0, true)),
          First(*this, Field(28, 0, true)) {}
    static TPanelSettings PanelAt(int tabOrder) {
      TPanelSettings s;
      s.Bounds = {0, 50, 200, 40};
      s.TabOrder = tabOrder;
      return s;
    }
    TEdit Last;
    TPanel Panel;
    TEdit OnPanel;
    TEdit First;
  } form;
  form.Show();
  EXPECT_EQ(Focus(), &form.First);
  PressKey(DialogKey::Tab);
  EXPECT_EQ(Focus(), &form.OnPanel) << "the panel is no tab stop itself";
  PressKey(DialogKey::Tab);
  EXPECT_EQ(Focus(), &form.Last);
}

// Only an entry from the keyboard selects an edit's text; the ways back to a
// field the user had left keep its caret where it was.
TEST(AutoSelectTest, OnlyAnEntryFromTheKeyboardSelects) {
  struct Case {
    const char* how;
    std::function<void(Calculator&)> arrive;  // at Rate, from Amount or from away
    bool selected;
    int activations;  // OnActivate calls on the way
  };
  const auto leaveRate = [](Calculator& f) {
    PressKey(DialogKey::Tab);
    headless::Click(f.Rate);  // the caret somewhere, nothing selected
  };
  const Case cases[] = {
      {"Tab", [](Calculator&) { PressKey(DialogKey::Tab); }, true, 0},
      {"a click", [](Calculator& f) { headless::Click(f.Rate); }, false, 0},
      {"back from another program",
       [&](Calculator& f) {
         leaveRate(f);
         headless::SwitchToOtherProgram();
         headless::ReturnTo(f);
       },
       false, 0},
      {"back from another form of the program",
       [&](Calculator& f) {
         leaveRate(f);
         TForm other(FormSettings("Other"));
         other.Show();
         other.Hide();
       },
       false, 1},
      {"back from minimized",
       [&](Calculator& f) {
         leaveRate(f);
         f.SetFocus();  // the system focuses the form itself
       },
       false, 0},
  };
  for (const Case& c : cases) {
    headless::Reset();
    Calculator form;
    form.Show();
    const int activations = form.activations;
    c.arrive(form);
    EXPECT_EQ(headless::ActiveForm(), &form) << c.how;
    EXPECT_EQ(Focus(), &form.Rate) << c.how;
    EXPECT_EQ(AllSelected(form.Rate), c.selected) << c.how;
    EXPECT_EQ(form.activations - activations, c.activations) << c.how;
    EXPECT_EQ(form.exits, 1) << c.how << ": left Amount once";
  }
}

TEST_F(FormRulesTest, AutoSelectOffSelectsNothingOnEntry) {
  TEditSettings plain = Field(76, 3, true);
  plain.AutoSelect = false;
  TEdit field(*form, plain);
  PressKey(DialogKey::Tab, true);
  EXPECT_EQ(Focus(), &field);
  EXPECT_FALSE(AllSelected(field));
}

TEST_F(FormRulesTest, SetActiveControlBeforeOpeningChoosesTheFirstEntry) {
  Calculator other;
  other.SetActiveControl(&other.Rate);
  other.Show();
  EXPECT_EQ(Focus(), &other.Rate);
  EXPECT_TRUE(AllSelected(other.Rate));
}

// The error box interrupts the focus move: the new field has the focus but
// no selection, and the next Tab is normal again.
TEST_F(FormRulesTest, FailingExitShowsTheErrorBoxAndCutsTheEntryShort) {
  form->Amount.SetText("abc");
  form->failExit = true;
  PressKey(DialogKey::Tab);
  ASSERT_EQ(headless::ErrorBoxes().size(), 1u);
  EXPECT_EQ(headless::ErrorBoxes()[0], "'abc' is not a valid floating point value.");
  EXPECT_EQ(Focus(), &form->Rate);
  EXPECT_FALSE(AllSelected(form->Rate));

  form->failExit = false;
  PressKey(DialogKey::Tab);
  EXPECT_EQ(Focus(), &form->Amount);
  EXPECT_TRUE(AllSelected(form->Amount));
  EXPECT_EQ(headless::ErrorBoxes().size(), 1u);
}

// Guards against the selection of an earlier entry showing again when the
// error box cuts the next one short.
TEST_F(FormRulesTest, ACutShortEntryLeavesNoEarlierSelection) {
  PressKey(DialogKey::Tab);
  ASSERT_TRUE(AllSelected(form->Rate));  // entered from the keyboard
  PressKey(DialogKey::Tab);
  form->Amount.SetText("abc");
  form->failExit = true;
  PressKey(DialogKey::Tab);
  ASSERT_EQ(headless::ErrorBoxes().size(), 1u);
  EXPECT_EQ(Focus(), &form->Rate);
  const headless::Selection selected = headless::SelectionOf(form->Rate);
  EXPECT_EQ(selected.Start, selected.End) << "nothing selected";
}

TEST_F(FormRulesTest, TypingGoesThroughOnKeyPressAndFiresOnChange) {
  int changes = 0;
  form->Amount.OnChange = [&] { ++changes; };
  form->Amount.OnKeyPress = [](char& key) {
    if (key == 'x') key = 0;
  };
  headless::Type("1x2");
  EXPECT_EQ(form->Amount.Text(), "12") << "typed over the selected text";
  EXPECT_EQ(changes, 2);
  form->Amount.SetText("7");
  EXPECT_EQ(changes, 3) << "SetText is a change too";
}

// A dialog with OK (default), Cancel (cancel) and a field; which button a
// dialog key presses.
class Dialog : public TForm {
 public:
  Dialog()
      : TForm(DialogSettings()),
        Name(*this, Field(4, 0, true)),
        OK(*this, ButtonSettings("OK", true, false, mrOk)),
        Cancel(*this, ButtonSettings("Cancel", false, true, mrCancel)) {
    OK.OnClick = [this] { pressed.push_back("OK"); };
    Cancel.OnClick = [this] { pressed.push_back("Cancel"); };
  }
  static TFormSettings DialogSettings() {
    TFormSettings s = FormSettings("Dialog");
    s.BorderStyle = bsDialog;
    return s;
  }
  static TButtonSettings ButtonSettings(const char* caption, bool isDefault, bool cancel,
                                        TModalResult result) {
    TButtonSettings s;
    s.Caption = caption;
    s.Default = isDefault;
    s.Cancel = cancel;
    s.ModalResult = result;
    return s;
  }

  TEdit Name;
  TButton OK;
  TButton Cancel;
  std::vector<std::string> pressed;
};

// Qt's fields dropped their selection while a box of the program was up:
// '7' typed after About into a selected '0.00' gave '0.007', a wrong total
// with no error. Whether the toolkit keeps it or not, the field that gets
// the focus back has the selection and caret it had.
TEST(BoxesTest, TheFocusedFieldGetsItsSelectionAndCaretBackAfterEachBox) {
  struct Box {
    const char* name;
    std::function<void()> open;  // and closed again
  };
  const Box boxes[] = {
      {"a modal dialog",
       [] {
         Dialog dialog;
         headless::Post([] { PressKey(DialogKey::Enter); });
         dialog.ShowModal();
       }},
      {"the notice",
       [] {
         headless::Post([] { PressKey(DialogKey::Enter); });
         ShowNotice("The README.TXT file was not found in the program directory.");
       }},
      {"the error box", [] { Application.Guard([] { throw Error("Something failed"); }); }},
  };
  struct Held {
    const char* name;
    TEditSelection selection;
    const char* typed;  // '7' typed afterwards
  };
  const Held helds[] = {
      {"all", {0, 4}, "7"},
      {"part, the caret at its start", {4, 2}, "0.7"},
      {"nothing, the caret inside", {1, 1}, "07.00"},
  };
  for (const bool drops : {false, true}) {
    for (const Box& box : boxes) {
      for (const Held& held : helds) {
        SCOPED_TRACE(std::string(drops ? "dropping toolkit, " : "keeping toolkit, ") + box.name +
                     ", " + held.name);
        headless::Reset();
        headless::DropSelectionsWithTheFocus(drops);
        Calculator form;
        form.Show();
        ASSERT_EQ(Focus(), &form.Amount);
        form.Amount.SetSelection(held.selection);
        box.open();
        EXPECT_EQ(headless::ActiveForm(), &form);
        ASSERT_EQ(Focus(), &form.Amount);
        const TEditSelection back = form.Amount.Selection();
        EXPECT_EQ(back.Anchor, held.selection.Anchor);
        EXPECT_EQ(back.Caret, held.selection.Caret);
        headless::Type("7");
        EXPECT_EQ(form.Amount.Text(), held.typed);
      }
    }
  }
}

TEST(DialogKeyTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  struct Case {
    const char* what;
    std::function<void(Dialog&)> before;
    DialogKey key;
    bool used;
    const char* pressed;  // null: none
  };
  const Case cases[] = {
      {"Enter in the field", nullptr, DialogKey::Enter, true, "OK"},
      {"Escape in the field", nullptr, DialogKey::Escape, true, "Cancel"},
      {"Enter on a focused button presses that one", [](Dialog& d) { d.Cancel.SetFocus(); },
       DialogKey::Enter, true, "Cancel"},
      {"a disabled default button is passed over", [](Dialog& d) { d.OK.SetEnabled(false); },
       DialogKey::Enter, false, nullptr},
      {"a hidden cancel button is passed over", [](Dialog& d) { d.Cancel.SetVisible(false); },
       DialogKey::Escape, false, nullptr},
  };
  for (const Case& c : cases) {
    headless::Reset();
    Dialog dialog;
    dialog.Show();
    if (c.before) c.before(dialog);
    EXPECT_EQ(dialog.HandleDialogKey(c.key, false), c.used) << c.what;
    EXPECT_EQ(dialog.pressed,
              c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{})
        << c.what;
  }
}

TEST(DialogKeyTest, AControlThatWantsTheKeyKeepsIt) {
  headless::Reset();
  struct Multiline : TEdit {
    using TEdit::TEdit;
    bool WantsKey(DialogKey) const override { return true; }
  };
  Dialog dialog;
  Multiline notes(dialog, Field(28, 1, true));
  dialog.Show();
  notes.SetFocus();
  for (DialogKey key : {DialogKey::Tab, DialogKey::Enter, DialogKey::Escape}) {
    EXPECT_FALSE(dialog.HandleDialogKey(key, false));
  }
  EXPECT_EQ(Focus(), &notes);
  EXPECT_TRUE(dialog.pressed.empty());
}

TEST(ModalTest, ResultsAndHowTheLoopEnds) {
  struct Case {
    const char* what;
    std::function<void(Dialog&)> step;  // run inside the loop
    TModalResult result;
  };
  const Case cases[] = {
      {"Enter presses OK", [](Dialog&) { PressKey(DialogKey::Enter); }, mrOk},
      {"Escape presses Cancel", [](Dialog&) { PressKey(DialogKey::Escape); }, mrCancel},
      {"a result set by the program", [](Dialog& d) { d.SetModalResult(mrOk); }, mrOk},
      {"the close box", [](Dialog& d) { d.Close(); }, mrCancel},
      {"hidden meanwhile", [](Dialog& d) { d.Hide(); }, mrCancel},
      {"the program ends (the queue runs dry)", [](Dialog&) {}, mrCancel},
  };
  for (const Case& c : cases) {
    headless::Reset();
    Calculator owner;
    owner.Show();
    Dialog dialog;
    bool ownerDisabled = false;
    headless::Post([&] {
      ownerDisabled = !owner.Enabled();
      c.step(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), c.result) << c.what;
    EXPECT_TRUE(ownerDisabled) << c.what;
    EXPECT_TRUE(owner.Enabled()) << c.what;
    EXPECT_FALSE(dialog.Visible()) << c.what;
    EXPECT_FALSE(dialog.IsModal()) << c.what;
    EXPECT_EQ(headless::ActiveForm(), &owner) << c.what << ": the activation goes back";
  }
}

TEST(ModalTest, OnCloseCanKeepTheDialogOpen) {
  headless::Reset();
  Dialog dialog;
  int asked = 0;
  dialog.OnClose = [&](TCloseAction& action) {
    if (++asked == 1) action = caNone;
  };
  headless::Post([&] { dialog.SetModalResult(mrOk); });
  headless::Post([&] {
    EXPECT_TRUE(dialog.Visible()) << "refused once";
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    PressKey(DialogKey::Escape);
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
  EXPECT_THROW(
      {
        dialog.Show();
        dialog.ShowModal();
      },
      Error);
}

// A glyph button of kind bkOK closes its form: with mrOk when modal.
TEST(ModalTest, AnOKGlyphButtonEndsTheLoopWithOK) {
  headless::Reset();
  TForm box(FormSettings("About"));
  TBitBtnSettings s;
  s.Kind = bkOK;
  TBitBtn ok(box, s);
  EXPECT_EQ(ok.Caption(), "OK");
  headless::Post([&] { headless::Click(ok); });
  EXPECT_EQ(box.ShowModal(), mrOk);
  // Modeless, it closes the form.
  box.Show();
  headless::Click(ok);
  EXPECT_FALSE(box.Visible());
}

// Another form than the main one; the flag tells when it is gone.
struct Watched : Calculator {
  explicit Watched(bool& gone) : gone_(gone) {}
  ~Watched() override { gone_ = true; }
  bool& gone_;
};

TEST(CloseTest, WhatOnCloseLetsHappen) {
  struct Case {
    TCloseAction action;
    bool visible;
    bool destroyed;  // once the current message is done
  };
  const Case cases[] = {
      {caNone, true, false},
      {caHide, false, false},
      {caMinimize, false, false},
      {caFree, false, true},
  };
  for (const Case& c : cases) {
    headless::Reset();
    Calculator* main = nullptr;
    Application.CreateForm(main);
    main->Show();
    bool gone = false;
    Watched* other = nullptr;
    Application.CreateForm(other, gone);
    other->OnClose = [&c](TCloseAction& action) { action = c.action; };
    other->Show();
    other->Close();
    EXPECT_FALSE(gone) << c.action << ": not while its own handler may still run";
    EXPECT_EQ(other->Visible(), c.visible) << c.action;
    Application.ProcessMessages();
    EXPECT_EQ(gone, c.destroyed) << c.action;
    EXPECT_EQ(Application.MainForm(), main) << c.action;
    EXPECT_EQ(headless::ActiveForm(), c.visible ? other : main) << c.action;
    Application.DestroyForms();
  }
}

TEST(CloseTest, ClosingTheMainFormEndsTheProgram) {
  headless::Reset();
  Calculator* main = nullptr;
  Application.CreateForm(main);
  int closes = 0;
  main->OnClose = [&](TCloseAction& action) { action = ++closes == 1 ? caNone : caFree; };
  headless::Post([&] { main->Close(); });
  headless::Post([&] { main->Close(); });
  headless::Post([] { ADD_FAILURE() << "the loop went on after the main form closed"; });
  EXPECT_EQ(Application.Run(), 0);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(Application.MainForm(), nullptr) << "the application destroys its forms";
}

}  // namespace
}  // namespace ombrelix
