// The calculator window on the Qt backend, created for real and driven with
// key and mouse input through its window; everything is read back from the
// widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "tests/qt/support/qttest.h"
#include "tests/shared/calculator_cases.h"
#include "tests/shared/table_locale.h"

namespace ombrelix {
namespace {

using qttest::PressKey;
using qttest::TextOf;
using qttest::TypeText;
using qttest::WidgetOf;

QColor ToQColor(TColor color) {
  return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    form_->Show();
    ASSERT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }));
  }

  void TearDown() override {
    form_.reset();
    qttest::Settle();
  }

  QWidget* Window() const { return WidgetOf(*form_); }
  std::string Tax() const { return TextOf(form_->Edit3); }
  std::string Total() const { return TextOf(form_->Edit4); }

  bool FocusIs(const TEdit& edit) const {
    return qttest::PollUntil([&edit] { return QApplication::focusWidget() == WidgetOf(edit); },
                             2000);
  }
  static bool AllSelected(const TEdit& edit) {
    const qttest::Selection selection = qttest::SelectionOf(edit);
    return selection.start == 0 && selection.length == static_cast<int>(TextOf(edit).size());
  }
  static bool NothingSelected(const TEdit& edit) { return qttest::SelectionOf(edit).length == 0; }

  std::unique_ptr<TForm1> form_;
};

TEST_F(CalculatorTest, WindowSettingsReadBack) {
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Ombrelix");
  EXPECT_EQ(Window()->size(),
            QSize(shared::kCalculatorClient.Width, shared::kCalculatorClient.Height));
  EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize()) << "the border must not be sizeable";
  const Qt::WindowFlags flags = Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  for (const shared::FieldCase& field : shared::CalculatorFields(*form_)) {
    SCOPED_TRACE(field.name);
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(field.edit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(),
              QRect(field.rect.Left, field.rect.Top, field.rect.Width(), field.rect.Height()));
    EXPECT_EQ(TextOf(field.edit), "0.00");
    const QFontInfo font(edit->font());
    EXPECT_EQ(font.family().toStdString(), "Liberation Sans") << "Arial's metrics";
    EXPECT_EQ(edit->font().pixelSize(), 12);
    EXPECT_TRUE(edit->font().bold());
    EXPECT_EQ(edit->focusPolicy() == Qt::StrongFocus, field.input) << "tab stop";
    EXPECT_EQ(edit->isReadOnly(), !field.input);
    const QRect inside = edit->rect().adjusted(3, 3, -3, -3);
    EXPECT_EQ(qttest::DominantColour(edit, inside), ToQColor(field.background));
  }

  for (const shared::LabelCase& label : shared::CalculatorLabels(*form_)) {
    SCOPED_TRACE(label.caption);
    QWidget* widget = WidgetOf(label.label);
    EXPECT_EQ(widget->pos(), QPoint(label.topLeft.X, label.topLeft.Y));
    // Red under the label, the caption in white on it.
    EXPECT_EQ(qttest::DominantColour(widget, widget->rect()), QColor(255, 0, 0));
    const QImage image = qttest::Grab(widget);
    bool white = false;
    for (int y = 0; y < image.height() && !white; ++y) {
      for (int x = 0; x < image.width() && !white; ++x) {
        white = image.pixelColor(x, y) == QColor(255, 255, 255);
      }
    }
    EXPECT_TRUE(white);
  }

  const TRect strip = shared::kCalculatorBareStrip;
  EXPECT_EQ(
      qttest::DominantColour(Window(), QRect(strip.Left, strip.Top, strip.Width(), strip.Height())),
      QColor(255, 0, 0));
}

TEST_F(CalculatorTest, ScreenReadersNameEachFieldByTheLabelBesideIt) {
  for (const shared::FieldCase& field : shared::CalculatorFields(*form_)) {
    SCOPED_TRACE(field.spoken);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(WidgetOf(field.edit));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), field.spoken);
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_EQ(read->text(QAccessible::Value).toStdString(), "0.00");
    EXPECT_EQ(read->state().readOnly, !field.input);
  }
}

// Guards against Qt's accessibility cache never hearing of a field's end: a
// later field made at the same address was then read through a dead widget.
TEST(CalculatorWindow, ScreenReadersForgetTheFieldsOfAClosedWindow) {
  std::vector<QAccessible::Id> ids;
  {
    TForm1 form;
    for (const shared::FieldCase& field : shared::CalculatorFields(form)) {
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(WidgetOf(field.edit));
      ASSERT_NE(read, nullptr);
      ids.push_back(QAccessible::uniqueId(read));
    }
  }
  for (QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
}

TEST(CalculatorWindow, CreatedHiddenAtItsPlaceOnTheScreen) {
  TForm1 form;
  QWidget* window = WidgetOf(form);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(447, 22)) << "the frame's top left";
  EXPECT_EQ(window->size(),
            QSize(shared::kCalculatorClient.Width, shared::kCalculatorClient.Height));
}

TEST_F(CalculatorTest, EnterAndTabMoveBetweenTheInputFieldsSelectingAll) {
  ASSERT_TRUE(FocusIs(form_->Edit1)) << "the window opens in Amount";
  EXPECT_TRUE(AllSelected(form_->Edit1));

  TypeText("100");
  EXPECT_EQ(TextOf(form_->Edit1), "100");
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(AllSelected(form_->Edit2));
  EXPECT_EQ(TextOf(form_->Edit1), "100") << "Enter inserts nothing";
  EXPECT_EQ(Tax(), "$0.00");
  EXPECT_EQ(Total(), "$100.00");

  TypeText("6");
  EXPECT_EQ(Tax(), "$6.00");
  EXPECT_EQ(Total(), "$106.00");
  PressKey(Qt::Key_Enter);  // the keypad's Enter does the same
  ASSERT_TRUE(FocusIs(form_->Edit1)) << "Enter wraps from Tax Rate to Amount";
  EXPECT_TRUE(AllSelected(form_->Edit1));
  EXPECT_EQ(TextOf(form_->Edit2), "6");

  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit2)) << "Tab skips nothing but the result fields";
  EXPECT_TRUE(AllSelected(form_->Edit2));
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit1)) << "Tab passes over Tax and Total";
  EXPECT_TRUE(AllSelected(form_->Edit1));
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(AllSelected(form_->Edit2));
}

TEST_F(CalculatorTest, ClickPlacesTheCaretWithoutSelectingAndLeavingAmountRecomputes) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  TypeText("50");

  QWidget* rate = WidgetOf(form_->Edit2);
  qttest::ClickAt(rate, QPoint(3, rate->height() / 2));
  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(NothingSelected(form_->Edit2)) << "a click selects nothing";
  EXPECT_EQ(Tax(), "$0.00");
  EXPECT_EQ(Total(), "$50.00");

  QWidget* amount = WidgetOf(form_->Edit1);
  qttest::ClickAt(amount, amount->rect().center());
  ASSERT_TRUE(FocusIs(form_->Edit1));
  EXPECT_TRUE(NothingSelected(form_->Edit1));
}

// The activation coming back is no entry: what the user had stays as it was.
TEST_F(CalculatorTest, ReturningToTheWindowSelectsNothing) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  QWidget* rate = WidgetOf(form_->Edit2);
  qttest::ClickAt(rate, QPoint(3, rate->height() / 2));
  ASSERT_TRUE(FocusIs(form_->Edit2));

  QWidget other;
  other.resize(50, 50);
  other.show();
  ASSERT_TRUE(qttest::Activate(&other));
  ASSERT_TRUE(qttest::Activate(Window()));
  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(NothingSelected(form_->Edit2));
}

TEST_F(CalculatorTest, AmountTypingChangesNothingRateTypingRecomputesEveryKeystroke) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  for (char c : std::string("19.99")) {
    TypeText(std::string(1, c));
    EXPECT_EQ(Tax(), "0.00") << "after '" << c << "' in Amount";
    EXPECT_EQ(Total(), "0.00");
  }
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit2));

  for (const shared::RateStep& step : shared::kRateSteps) {
    TypeText(std::string(1, step.key));
    EXPECT_EQ(Tax(), step.tax) << "after '" << step.key << "' in Tax Rate";
    EXPECT_EQ(Total(), step.total);
  }
  EXPECT_EQ(TextOf(form_->Edit2), "8.25");
}

TEST_F(CalculatorTest, EmptiedRateShowsTheErrorBoxAndKeepsTheResults) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  TypeText("100");
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit2));
  TypeText("6");
  ASSERT_EQ(Tax(), "$6.00");

  qttest::MessageBoxCloser closer;
  PressKey(Qt::Key_Backspace);
  const qttest::MessageBoxInfo box = closer.Wait();
  ASSERT_TRUE(box.shown) << "no error box";
  EXPECT_EQ(box.caption.toStdString(), "Ombrelix");
  EXPECT_EQ(box.text.toStdString(), "'' is not a valid floating point value.");
  EXPECT_EQ(box.buttons, QStringList{"OK"});
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.owner, Window());

  EXPECT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }, 2000))
      << "the calculator is active again";
  EXPECT_TRUE(FocusIs(form_->Edit2));
  EXPECT_EQ(TextOf(form_->Edit2), "");
  EXPECT_EQ(Tax(), "$6.00") << "a failed computation leaves the results";
  EXPECT_EQ(Total(), "$106.00");

  TypeText("7");
  EXPECT_EQ(Tax(), "$7.00");
  EXPECT_EQ(Total(), "$107.00");
}

// A typed text is shown as it stands, never read as markup.
TEST_F(CalculatorTest, TheErrorBoxShowsTheTypedTextAsItStands) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  TypeText("<b>1</b>");
  qttest::MessageBoxCloser closer;
  PressKey(Qt::Key_Tab);
  const qttest::MessageBoxInfo box = closer.Wait();
  EXPECT_EQ(box.text.toStdString(), "'<b>1</b>' is not a valid floating point value.");
  QMessageBox probe(QMessageBox::Critical, box.caption, box.text);
  EXPECT_EQ(probe.textFormat(), Qt::AutoText) << "the default would read markup";
}

TEST_F(CalculatorTest, InvalidAmountIsReportedAtEveryRateKeystroke) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  TypeText("abc");
  {
    qttest::MessageBoxCloser closer;
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(closer.Wait().text.toStdString(), "'abc' is not a valid floating point value.");
  }
  ASSERT_TRUE(FocusIs(form_->Edit2));
  PressKey(Qt::Key_End);
  for (char c : std::string("x5")) {
    // The amount is read first, so even an invalid rate reports the amount.
    qttest::MessageBoxCloser closer;
    TypeText(std::string(1, c));
    EXPECT_EQ(closer.Wait().text.toStdString(), "'abc' is not a valid floating point value.") << c;
  }
  EXPECT_EQ(Tax(), "0.00");
  EXPECT_EQ(Total(), "0.00");
}

// The error box cuts the entry into Tax Rate short; the following moves
// must not stay broken.
TEST_F(CalculatorTest, EnterInAnInvalidAmountLeavesTaxRateFocusedButUnselected) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  TypeText("abc");
  qttest::MessageBoxCloser closer;
  PressKey(Qt::Key_Return);
  EXPECT_EQ(closer.Wait().text.toStdString(), "'abc' is not a valid floating point value.");

  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(NothingSelected(form_->Edit2)) << "no select-all after the error";
  EXPECT_EQ(TextOf(form_->Edit2), "0.00");

  PressKey(Qt::Key_Return);
  ASSERT_TRUE(FocusIs(form_->Edit1));
  EXPECT_TRUE(AllSelected(form_->Edit1));
  TypeText("20");
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit2));
  EXPECT_TRUE(AllSelected(form_->Edit2));
  EXPECT_EQ(Total(), "$20.00");
}

// Qt's fields kept every edit for undo, so memory grew with each value
// typed, without end: the history is bounded, and the last edits still undo.
TEST_F(CalculatorTest, TypingValueAfterValueKeepsABoundedUndoHistory) {
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(FocusIs(form_->Edit2));
  auto* field = static_cast<QLineEdit*>(WidgetOf(form_->Edit2));
  const char* const values[] = {"6", "7.25", "8.5"};
  for (int i = 0; i < 1000; ++i) {
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(values[i % 3]);
  }
  ASSERT_EQ(field->text().toStdString(), "6");
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(field->text().toStdString(), "6") << "the last edit undoes";
  int undos = 1;
  for (; field->isUndoAvailable() && undos < 5000; ++undos) field->undo();
  EXPECT_LE(undos, 400) << "undo steps kept after 1,000 values";
}

// The undo history was bounded by edits alone: 300 pastes of a full field
// grew the program from 38 MB to 92 MB. It is bounded by what it holds too.
TEST_F(CalculatorTest, PastingFullFieldsAgainAndAgainKeepsABoundedUndoHistory) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  auto* field = static_cast<QLineEdit*>(WidgetOf(form_->Edit1));
  for (int i = 0; i < 300; ++i) {
    QApplication::clipboard()->setText(QString(shared::kFieldCapacity, QChar('1' + i % 9)));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_V, Qt::ControlModifier);
  }
  ASSERT_EQ(field->text(), QString(shared::kFieldCapacity, QChar('1' + 299 % 9)));
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), QString(shared::kFieldCapacity, QChar('1' + 298 % 9)))
      << "the last paste undoes";
  int undos = 1;
  for (; field->isUndoAvailable() && undos < 1000; ++undos) field->undo();
  // Each step holds the field's text before and after: 60,000 characters.
  EXPECT_LE(undos, 4) << "undo steps kept after 300 pastes of a full field";
}

// A 1 MB paste: each field takes what the Windows program's field takes
// (Qt's own limit kept 32,767), the rest is refused as the beep tells;
// the beep itself is heard in the end-to-end test.
TEST_F(CalculatorTest, ALongPasteKeepsWhatTheWindowsFieldTakes) {
  ASSERT_TRUE(FocusIs(form_->Edit1));
  auto* field = static_cast<QLineEdit*>(WidgetOf(form_->Edit1));
  int refused = 0;
  QObject::connect(field, &QLineEdit::inputRejected, field, [&refused] { ++refused; });
  QApplication::clipboard()->setText(QString(1000000, QChar('7')));
  PressKey(Qt::Key_A, Qt::ControlModifier);
  PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text().size(), shared::kFieldCapacity);
  EXPECT_EQ(refused, 1);
  QApplication::clipboard()->setText("12");
  PressKey(Qt::Key_A, Qt::ControlModifier);
  PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text().toStdString(), "12");
  EXPECT_EQ(refused, 1) << "a paste that fits";
}

// Whether a font file whose name holds `part` is mapped into the process:
// FreeType maps each face it opens.
bool FaceFileMapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Guards against the fields' making loading the application's default face,
// which no window of the program shows (Liberation Serif stands in for the
// desktop's face here: nothing of the program asks for it).
TEST(CalculatorFaces, MakingTheWindowLoadsNoFaceButItsOwn) {
  const QFont desktop = QGuiApplication::font();
  QGuiApplication::setFont(QFont("Liberation Serif"));
  ASSERT_FALSE(FaceFileMapped("LiberationSerif"));
  {
    TForm1 form;
    EXPECT_FALSE(FaceFileMapped("LiberationSerif"));
  }
  QGuiApplication::setFont(desktop);
}

}  // namespace
}  // namespace ombrelix
