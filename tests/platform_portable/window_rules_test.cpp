// The window layer's rules that sit over the backend's primitives, run over
// the fake of the primitives: the hand-back of the activation, the context
// menu's anchor and choice, the dialog-key gate, the spin button's press and
// repeat, a form's caption buttons and place, and what screen readers are
// told.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/portable/form_frame.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/spin_repeat.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/button.h"
#include "platform/ui/calendar.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/spin_button.h"
#include "tests/platform_portable/headless.h"

namespace ombrelix {
namespace {

TFormSettings Window(const char* caption) {
  TFormSettings s;
  s.Caption = caption;
  s.Left = 100;
  s.Top = 50;
  s.ClientWidth = 200;
  s.ClientHeight = 120;
  return s;
}

class Plain : public TForm {
 public:
  Plain() : TForm(Window("Plain")) {}
};

class WithField : public TForm {
 public:
  WithField() : TForm(Window("With a field")), Field(*this, FieldSettings()) {
    PopupMenu = &Menu;
    First.OnClick = [this] { ++firstClicks; };
  }
  static TEditSettings FieldSettings() {
    TEditSettings s;
    s.Bounds = {30, 40, 100, 20};
    return s;
  }

  TEdit Field;
  TMenuItem First{{"First"}};
  TMenuItem Second{{"Second", true, false}};
  TPopupMenu Menu{*this, {&First, &Second}};
  int firstClicks = 0;
};

// Controls in and beside a panel, the button before the field in the tab
// order though made after it.
class Box : public TForm {
 public:
  Box()
      : TForm(Window("Box")),
        Pane(*this, {.Bounds = {8, 8, 150, 60}}),
        Note(Pane, {.Bounds = {4, 4, 0, 0}, .Caption = "In the panel"}),
        Field(*this, {.Bounds = {8, 80, 100, 20}, .Text = "12"}),
        Ok(*this, {.Bounds = {120, 80, 60, 24}, .Caption = "OK", .TabOrder = 0}) {}

  TPanel Pane;
  TLabel Note;
  TEdit Field;
  TButton Ok;
};

class WindowRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  void TearDown() override {
    Application.DestroyForms();
    headless::Reset();
  }
};

// Guards against the activation going to whichever window the system picks
// (maybe another program's) when a form the program opened from its main
// form hides.
TEST_F(WindowRulesTest, AHiddenFormHandsTheActivationToTheMainForm) {
  Plain* main = nullptr;
  Application.CreateForm(main);
  Plain* first = nullptr;
  Application.CreateForm(first);
  Plain* second = nullptr;
  Application.CreateForm(second);
  main->Show();
  first->Show();
  second->Show();
  ASSERT_EQ(headless::ActiveForm(), second);
  second->Hide();
  EXPECT_EQ(headless::ActiveForm(), main) << "not the window active before";

  // Without a main form to take it, the system's choice stands.
  second->Show();
  main->Hide();
  second->Hide();
  EXPECT_EQ(headless::ActiveForm(), first);
}

// Where no window manager keeps them (the browser, the fake), the window
// stack hands the activation back: to the latest form active before that
// is still shown and enabled, never to one destroyed or minimized.
TEST_F(WindowRulesTest, TheActivationReturnsToTheLatestFormStillThere) {
  struct Case {
    const char* what;
    void (*meanwhile)(std::unique_ptr<Plain>& first, std::unique_ptr<Plain>& second);
    int back;  // 0: none, 1: first, 2: second
  };
  const Case cases[] = {
      {"both there", [](auto&, auto&) {}, 2},
      {"the one before destroyed", [](auto&, auto& second) { second.reset(); }, 1},
      {"the one before hidden", [](auto&, auto& second) { second->Hide(); }, 1},
      {"the one before disabled", [](auto&, auto& second) { second->SetEnabled(false); }, 1},
      {"both hidden", [](auto& first, auto& second) {
         first->Hide();
         second->Hide();
       }, 0},
  };
  for (const Case& c : cases) {
    headless::Reset();
    auto first = std::make_unique<Plain>();
    auto second = std::make_unique<Plain>();
    Plain third;
    first->Show();
    second->Show();
    third.Show();
    c.meanwhile(first, second);
    ASSERT_EQ(headless::ActiveForm(), &third) << c.what;
    third.Hide();
    const TForm* expected = c.back == 1 ? first.get() : c.back == 2 ? second.get() : nullptr;
    EXPECT_EQ(headless::ActiveForm(), expected) << c.what;
  }
}

TEST_F(WindowRulesTest, TheContextMenuOpensAtThePointerOrAtTheFocusedControl) {
  WithField form;
  form.Show();
  ASSERT_EQ(headless::Focus(), &form.Field);
  struct Case {
    const char* how;
    std::optional<TPoint> pointer;
    bool fieldFocused;
    TPoint at;
  };
  const TRect field = form.Field.BoundsRect();
  const TRect window = form.BoundsRect();
  const Case cases[] = {
      {"a right-click", TPoint{7, 9}, true, TPoint{7, 9}},
      {"the menu key in the field", std::nullopt, true, TPoint{field.Left, field.Top}},
      {"the menu key, nothing focused", std::nullopt, false, TPoint{window.Left, window.Top}},
  };
  for (const Case& c : cases) {
    if (!c.fieldFocused) headless::SwitchToOtherProgram();
    EXPECT_TRUE(form.ContextMenuRequested(c.pointer)) << c.how;
    ASSERT_FALSE(headless::MenusOpened().empty()) << c.how;
    const headless::MenuOpening& opened = headless::MenusOpened().back();
    EXPECT_EQ(opened.At.X, c.at.X) << c.how;
    EXPECT_EQ(opened.At.Y, c.at.Y) << c.how;
    EXPECT_EQ(opened.Captions, (std::vector<std::string>{"First", "Second"})) << c.how;
  }
}

TEST_F(WindowRulesTest, TheChosenItemRunsAndAMenuOffOrMissingOpensNothing) {
  WithField form;
  form.Show();
  headless::ChooseInNextMenu(0);
  EXPECT_TRUE(form.ContextMenuRequested(std::nullopt));
  EXPECT_EQ(form.firstClicks, 1);
  EXPECT_TRUE(form.Field.KeyboardMenuRequested()) << "the field's menu key opens the form's";
  EXPECT_EQ(headless::MenusOpened().size(), 2u);

  form.Menu.AutoPopup = false;
  EXPECT_TRUE(form.ContextMenuRequested(std::nullopt)) << "the request is still the form's";
  EXPECT_EQ(headless::MenusOpened().size(), 2u);

  form.PopupMenu = nullptr;
  EXPECT_FALSE(form.ContextMenuRequested(TPoint{1, 1})) << "left to the system";
  EXPECT_FALSE(form.Field.KeyboardMenuRequested()) << "the field keeps its own menu";
}

TEST_F(WindowRulesTest, DialogKeysWithCtrlOrAltBelongToTheControl) {
  WithField form;
  form.Show();
  EXPECT_FALSE(form.DialogKeyPressed(DialogKey::Tab, false, true));
  EXPECT_TRUE(form.DialogKeyPressed(DialogKey::Tab, false, false));
}

// Guards against a modal form that cannot end: the loop's end comes from
// the rules, whatever the backend's loop.
TEST_F(WindowRulesTest, ShowingAVisibleFormModallyFails) {
  Plain form;
  form.Show();
  EXPECT_THROW(form.ShowModal(), Error);
}

// Guards against a box opening behind the floating calculator, which then
// covers it while disabled: every box the program opens floats while a
// form of the program floats, and only then.
TEST_F(WindowRulesTest, BoxesFloatWhileAFormOfTheProgramFloats) {
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "a form floats" : "none floats");
    headless::Reset();
    Plain* main = nullptr;
    Application.CreateForm(main);
    main->Show();
    main->SetTopmost(floating);
    Plain dialog;
    std::optional<bool> floatedWhileShown;
    dialog.OnActivate = [&] {
      floatedWhileShown = dialog.Topmost();
      dialog.SetModalResult(mrOk);
    };
    dialog.ShowModal();
    EXPECT_EQ(floatedWhileShown, floating);
    EXPECT_FALSE(dialog.Topmost());
    EXPECT_EQ(main->Topmost(), floating);

    Application.ShowErrorBox("No more");
    ASSERT_EQ(headless::ErrorBoxesTopmost().size(), 1u);
    EXPECT_EQ(headless::ErrorBoxesTopmost()[0], floating);
    Application.DestroyForms();
  }
}

// A hidden floating form covers nothing.
TEST_F(WindowRulesTest, AHiddenFloatingFormLeavesTheBoxesInTheNormalBand) {
  Plain* main = nullptr;
  Application.CreateForm(main);
  main->SetTopmost(true);
  Application.ShowErrorBox("No more");
  ASSERT_EQ(headless::ErrorBoxesTopmost().size(), 1u);
  EXPECT_FALSE(headless::ErrorBoxesTopmost()[0]);
}

class SpinTest : public WindowRulesTest {
 protected:
  void SetUp() override {
    WindowRulesTest::SetUp();
    form = std::make_unique<Plain>();
    TSpinButtonSettings s;
    s.Bounds = {0, 0, 20, 40};
    s.AccessibleName = "Year";
    spin = std::make_unique<TSpinButton>(*form, s);
    spin->OnUpClick = [this] {
      ++ups;
      if (failUp) throw Error("No more");
    };
    spin->OnDownClick = [this] { ++downs; };
    form->Show();
  }
  void TearDown() override {
    spin.reset();
    form.reset();
    WindowRulesTest::TearDown();
  }

  std::unique_ptr<Plain> form;
  std::unique_ptr<TSpinButton> spin;
  int ups = 0;
  int downs = 0;
  bool failUp = false;
};

TEST_F(SpinTest, APressClicksAtOnceThenRepeatsAfter400AndEvery100Ms) {
  headless::HoldSpin(*spin, SpinHalf::Up);
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(spin->IsPressed());
  EXPECT_TRUE(headless::PointerCaptured(*spin));
  headless::Elapse(399);
  EXPECT_EQ(ups, 1);
  headless::Elapse(1);
  EXPECT_EQ(ups, 2);
  headless::Elapse(300);
  EXPECT_EQ(ups, 5);
  EXPECT_EQ(downs, 0);
  headless::ReleaseSpin(*spin);
  EXPECT_FALSE(spin->IsPressed());
  EXPECT_FALSE(headless::PointerCaptured(*spin));
  EXPECT_FALSE(headless::TimerRunning(*spin));
  headless::Elapse(500);
  EXPECT_EQ(ups, 5);
}

TEST_F(SpinTest, OffThePressedHalfNothingRepeatsUntilThePointerComesBack) {
  headless::HoldSpin(*spin, SpinHalf::Down);
  EXPECT_EQ(downs, 1);
  headless::MoveOnSpin(*spin, std::nullopt);
  EXPECT_EQ(spin->SunkenHalf(), std::nullopt);
  headless::Elapse(600);
  EXPECT_EQ(downs, 1);
  headless::MoveOnSpin(*spin, SpinHalf::Up);
  headless::Elapse(100);
  EXPECT_EQ(downs, 1) << "the other half is no press of its own";
  EXPECT_EQ(ups, 0);
  headless::MoveOnSpin(*spin, SpinHalf::Down);
  EXPECT_EQ(spin->SunkenHalf(), SpinHalf::Down);
  headless::Elapse(100);
  EXPECT_EQ(downs, 2);
}

// Guards against a failing handler piling error boxes on each other from
// the repeat.
TEST_F(SpinTest, AFailingClickEndsThePressBeforeTheErrorBox) {
  failUp = true;
  Application.Guard([this] { headless::HoldSpin(*spin, SpinHalf::Up); });
  EXPECT_FALSE(spin->IsPressed());
  EXPECT_FALSE(headless::PointerCaptured(*spin));
  headless::Elapse(1000);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(headless::ErrorBoxes(), std::vector<std::string>{"No more."});
}

TEST_F(SpinTest, DisablingEndsThePress) {
  headless::HoldSpin(*spin, SpinHalf::Up);
  spin->SetEnabled(false);
  EXPECT_FALSE(spin->IsPressed());
  headless::Elapse(1000);
  EXPECT_EQ(ups, 1);
}

TEST(CaptionButtonsTest, OnlyWithTheSystemMenuAndNoSizingButtonsOnADialog) {
  struct Case {
    TFormBorderStyle border;
    TBorderIcons icons;
    bool systemMenu, minimize, maximize;
  };
  const Case cases[] = {
      {bsSizeable, biSystemMenu | biMinimize | biMaximize, true, true, true},
      {bsSingle, biSystemMenu | biMinimize, true, true, false},
      {bsSingle, biMinimize | biMaximize, false, false, false},
      {bsDialog, biSystemMenu | biMinimize | biMaximize, true, false, false},
      {bsNone, biSystemMenu | biMinimize | biMaximize, false, false, false},
  };
  for (const Case& c : cases) {
    TFormSettings s;
    s.BorderStyle = c.border;
    s.BorderIcons = c.icons;
    const CaptionButtons buttons = CaptionButtonsOf(s);
    EXPECT_EQ(buttons.SystemMenu, c.systemMenu) << c.border << " " << c.icons;
    EXPECT_EQ(buttons.Minimize, c.minimize) << c.border << " " << c.icons;
    EXPECT_EQ(buttons.Maximize, c.maximize) << c.border << " " << c.icons;
  }
}

TEST(FormOriginTest, AsDesignedScaledOrCentredOnTheScreen) {
  TFormSettings s;
  s.Left = 96;
  s.Top = 48;
  const TRect screen{0, 0, 1024, 768};
  EXPECT_EQ(FormOrigin(s, TSize{300, 200}, screen, 96).X, 96);
  EXPECT_EQ(FormOrigin(s, TSize{300, 200}, screen, 144).Y, 72);
  s.Position = poScreenCenter;
  const TPoint centred = FormOrigin(s, TSize{301, 201}, TRect{10, 20, 1034, 788}, 144);
  EXPECT_EQ(centred.X, 10 + (1024 - 301) / 2);
  EXPECT_EQ(centred.Y, 20 + (768 - 201) / 2);
  // Larger than the screen: the caption still starts where the arithmetic
  // puts it, as on Windows.
  EXPECT_EQ(FormOrigin(s, TSize{1100, 200}, screen, 96).X, (1024 - 1100) / 2);
}

TEST_F(WindowRulesTest, ScreenReadersHearTheNameValueAndRoleOfDrawnControls) {
  Plain form;
  TSpinButtonSettings spin;
  spin.AccessibleName = "Year";
  TSpinButton year(form, spin);
  TCalendarSettings grid;
  grid.UseCurrentDate = false;
  grid.InitialDate = Date{1996, 6, 19};
  grid.AccessibleName = "Days";
  TCalendar days(form, grid);
  TPanelSettings frame;
  frame.Caption = "Frame";
  TPanel holder(form, frame);
  TPanelSettings heading;
  heading.Caption = "June";
  TPanel month(holder, heading);
  TBitBtnSettings ok;
  ok.Kind = bkOK;
  TBitBtn button(form, ok);

  EXPECT_EQ(year.Describe().Role, AccessibleRole::SpinButton);
  EXPECT_EQ(year.Describe().Name, "Year");
  EXPECT_EQ(year.Describe().Value, std::nullopt);
  // Its value as its form sets it: the year it steps, as a word to say.
  year.SetAccessibleValue("1996");
  EXPECT_EQ(year.Describe().Value, "1996");
  EXPECT_EQ(days.Describe().Role, AccessibleRole::Table);
  const std::string date = FormatShortDate(Date{1996, 6, 19}, Regional());
  // The date in the name, the month in words: screen readers speak a name
  // change, not every one a description change, and a new month is heard
  // as a word.
  EXPECT_EQ(days.Describe().Name, "Days, 19 June 1996");
  EXPECT_EQ(days.Describe().Value, date);
  EXPECT_EQ(days.Describe().Description,
            "Month: Shift+Page Up, Shift+Page Down. "
            "Year: Ctrl+Shift+Page Up, Ctrl+Shift+Page Down");
  days.KeyDown(GridKey::Right);
  EXPECT_EQ(days.Describe().Name, "Days, 20 June 1996");
  days.KeyDown(GridKey::MonthForward);
  EXPECT_EQ(days.Describe().Name, "Days, 20 July 1996");
  days.KeyDown(GridKey::MonthBack);
  // The day cells, each named by its date where it is drawn, the month in
  // words, the selected one current: a move is a focus move among them.
  const std::vector<TAccessiblePart> cells = days.AccessibleParts();
  ASSERT_EQ(cells.size(), 30u);
  for (int day : {1, 19, 20, 30}) {
    SCOPED_TRACE(day);
    const TAccessiblePart& cell = cells[static_cast<size_t>(day - 1)];
    EXPECT_EQ(cell.Name, std::to_string(day) + " June 1996");
    EXPECT_EQ(cell.Current, day == 20);
    const GridRect drawn = days.Geometry().CellRect(days.Layout().CellOf(day));
    EXPECT_EQ(cell.Bounds.Left, drawn.Left);
    EXPECT_EQ(cell.Bounds.Top, drawn.Top);
    EXPECT_EQ(cell.Bounds.Right, drawn.Right);
    EXPECT_EQ(cell.Bounds.Bottom, drawn.Bottom);
  }
  EXPECT_EQ(month.Describe().Role, AccessibleRole::Text);
  EXPECT_EQ(month.Describe().Name, "June");
  // A frame of other controls is a pane, which screen readers read through.
  EXPECT_EQ(holder.Describe().Role, AccessibleRole::Pane);
  EXPECT_EQ(button.Describe().Role, AccessibleRole::PushButton);
  EXPECT_EQ(button.Describe().Name, "OK");
  EXPECT_EQ(button.Describe().Actions, 0u);
  EXPECT_EQ(form.Describe().Role, AccessibleRole::Frame);
}

TEST_F(WindowRulesTest, FormsAreFramesOrDialogsNamedByTheirCaption) {
  TFormSettings settings = Window("About");
  settings.BorderStyle = bsDialog;
  struct Dialog : TForm {
    explicit Dialog(const TFormSettings& s) : TForm(s) {}
  } dialog(settings);
  EXPECT_EQ(dialog.Describe().Role, AccessibleRole::Dialog);
  EXPECT_EQ(dialog.Describe().Name, "About");
}

// Guards against spin buttons a screen reader could not step: Increase and
// Decrease do what a click on each half does, once, and only while the
// button could be clicked.
TEST_F(WindowRulesTest, SpinButtonActionsStepAsAClickDoes) {
  Plain form;
  TSpinButton spin(form, {});
  std::vector<std::string> steps;
  spin.OnUpClick = [&] { steps.push_back("up"); };
  spin.OnDownClick = [&] { steps.push_back("down"); };
  EXPECT_EQ(spin.Describe().Actions,
            ActionBit(AccessibleAction::Increase) | ActionBit(AccessibleAction::Decrease));
  form.Show();
  spin.AccessibleActionRequested(AccessibleAction::Increase);
  spin.AccessibleActionRequested(AccessibleAction::Decrease);
  EXPECT_EQ(steps, (std::vector<std::string>{"up", "down"}));
  EXPECT_FALSE(spin.IsPressed()) << "no repeat";
  spin.SetEnabled(false);
  spin.AccessibleActionRequested(AccessibleAction::Increase);
  EXPECT_EQ(steps.size(), 2u);
}

// A failing step reaches the error box, as a click's does.
TEST_F(WindowRulesTest, AFailingSpinActionReachesTheErrorBox) {
  Plain form;
  TSpinButton spin(form, {});
  spin.OnUpClick = [] { throw Error("No more"); };
  form.Show();
  // The backend's catch around each event.
  Application.Guard([&] { spin.AccessibleActionRequested(AccessibleAction::Increase); });
  EXPECT_EQ(headless::ErrorBoxes(), std::vector<std::string>{"No more."});
}

// Guards against a start-up that makes the windows of every form the user
// may never open, and against one made later in another order (tab order,
// stacking and a screen reader's walk follow it) or missing a control.
TEST_F(WindowRulesTest, AFormMadeBesideTheMainFormMakesItsWindowsWhenFirstShown) {
  Plain* main = nullptr;
  Application.CreateForm(main);
  Box* box = nullptr;
  Application.CreateForm(box);
  using Made = std::vector<const TWinControl*>;
  box->SetActiveControl(&box->Field);
  EXPECT_EQ(headless::WindowsMade(), (Made{main})) << "the main form's windows only";

  main->Show();
  // The error box asks every form whether it floats; one never shown is
  // not asked.
  main->SetTopmost(true);
  ShowErrorBox("Asked of the forms");
  EXPECT_EQ(headless::ErrorBoxesTopmost(), std::vector<bool>{true});
  EXPECT_EQ(headless::WindowsMade(), (Made{main}));
  main->SetTopmost(false);

  box->Show();
  EXPECT_EQ(headless::WindowsMade(),
            (Made{main, box, &box->Pane, &box->Note, &box->Field, &box->Ok}));
  EXPECT_EQ(box->Children(), (std::vector<TWinControl*>{&box->Pane, &box->Ok, &box->Field}));
  EXPECT_EQ(headless::Focus(), &box->Field) << "the control made active before";
  EXPECT_EQ(box->Field.Text(), "12");
  EXPECT_EQ(box->Note.Caption(), "In the panel");
  EXPECT_EQ(box->Field.BoundsRect().Left, 8);
  EXPECT_EQ(box->Field.BoundsRect().Bottom, 100);
  box->Hide();
  box->Show();
  EXPECT_EQ(headless::WindowsMade().size(), 6u) << "made once";
}

// Guards against a control reached before its form was shown (a test, a
// screen reader, the program) meeting a control without its window.
TEST_F(WindowRulesTest, ReachingAWaitingControlMakesTheFormsWindowsFirst) {
  Plain* main = nullptr;
  Application.CreateForm(main);
  Box* box = nullptr;
  Application.CreateForm(box);
  EXPECT_EQ(box->Field.Text(), "12");
  using Made = std::vector<const TWinControl*>;
  EXPECT_EQ(headless::WindowsMade(),
            (Made{main, box, &box->Pane, &box->Note, &box->Field, &box->Ok}));
  EXPECT_FALSE(box->Visible());

  // A form never shown goes with its controls, none of whose windows was made.
  Box* unopened = nullptr;
  Application.CreateForm(unopened);
  Application.DestroyForm(unopened);
  EXPECT_EQ(headless::WindowsMade().size(), 6u);
  Box* other = nullptr;
  Application.CreateForm(other);
  EXPECT_EQ(other->Caption(), "Box");
  EXPECT_EQ(headless::WindowsMade().size(), 11u) << "the form reached: its windows, all of them";

  // Made alone (a splash before the main form) or as the main form: at once.
  Application.DestroyForms();
  headless::Reset();
  Box alone;
  EXPECT_EQ(headless::WindowsMade().size(), 5u);
  Box* first = nullptr;
  Application.CreateForm(first);
  EXPECT_EQ(headless::WindowsMade().size(), 10u);
}

}  // namespace
}  // namespace ombrelix
