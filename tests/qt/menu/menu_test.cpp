// The calculator's pop-up menu and its four commands on the Qt backend: the
// menu is opened by real right-clicks and keys, read from a timer while it
// is up (captions, order, check marks), and answered with keys; the
// results are read back from the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "tests/qt/support/qttest.h"
#include "tests/shared/calculator_cases.h"

namespace ombrelix {
namespace {

using qttest::MenuItemRead;
using qttest::WidgetOf;

// README.TXT beside the test program.
std::string BesideReadme() {
  const std::string program = ProgramFileName();
  return program.substr(0, program.find_last_of('/') + 1) + "README.TXT";
}

// The read-me where an installed program looks: the documentation folder
// of the prefix the test program lies in, its own.
std::string InstalledReadme() {
  const std::string program = ProgramFileName();
  std::string prefix = program.substr(0, program.find_last_of('/'));
  prefix.erase(prefix.find_last_of('/'));
  return prefix + "/share/doc/ombrelix/README.TXT";
}

// What the recording opener of the tests' main() was given.
std::string Opened() {
  QFile log(QString::fromUtf8(qgetenv("OMBRELIX_TEST_OPENER_LOG")));
  if (!log.open(QIODevice::ReadOnly)) return "";
  return log.readAll().toStdString();
}

std::vector<std::string> Captions(const std::vector<MenuItemRead>& items) {
  std::vector<std::string> captions;
  for (const MenuItemRead& item : items) captions.push_back(item.caption);
  return captions;
}

bool StaysOnTop(QWidget* window) {
  return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

class MenuCommandsTest : public ::testing::Test {
 protected:
  // The windows as start-up makes them: the main window first, then the
  // About box and the calendar window, all owned by the application.
  void SetUp() override {
    QFile::remove(QString::fromStdString(BesideReadme()));
    QFile::remove(QString::fromStdString(InstalledReadme()));
    QFile::remove(QString::fromUtf8(qgetenv("OMBRELIX_TEST_OPENER_LOG")));
    Application.CreateForm(Form1);
    Application.CreateForm(AboutBox);
    Application.CreateForm(CalendarForm);
    Form1->Show();
    ASSERT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }));
  }

  void TearDown() override {
    Application.DestroyForms();
    Form1 = nullptr;
    AboutBox = nullptr;
    CalendarForm = nullptr;
    QFile::remove(QString::fromStdString(BesideReadme()));
    QFile::remove(QString::fromStdString(InstalledReadme()));
    qttest::Settle();
  }

  QWidget* Window() const { return WidgetOf(*Form1); }

  // Opens the menu with `open`; a timer reads it while it is up and
  // answers it with `keys`, then runs `afterwards`. Returns the items read.
  std::vector<MenuItemRead> RunMenu(const std::function<void()>& open, std::vector<Qt::Key> keys,
                                    std::function<void()> afterwards = {},
                                    QPoint* menuTopLeft = nullptr) {
    qttest::MenuWatcher watcher(std::move(keys), std::move(afterwards));
    open();
    EXPECT_TRUE(qttest::PollUntil([&] { return watcher.Done(); }, 20000));
    if (menuTopLeft) *menuTopLeft = watcher.MenuTopLeft();
    qttest::Settle();
    return watcher.Items();
  }

  std::vector<MenuItemRead> RightClickMenu(QWidget* on, QPoint at, std::vector<Qt::Key> keys,
                                           std::function<void()> afterwards = {}) {
    return RunMenu([on, at] { qttest::ClickAt(on, at, Qt::RightButton); }, std::move(keys),
                   std::move(afterwards));
  }

  // On the window's background, below the Total field.
  std::vector<MenuItemRead> Choose(int index, std::function<void()> afterwards = {}) {
    return RightClickMenu(Window(), QPoint(80, 108), qttest::ChooseKeys(index),
                          std::move(afterwards));
  }
  std::vector<MenuItemRead> ReadAndDismiss() {
    return RightClickMenu(Window(), QPoint(80, 108), {Qt::Key_Escape});
  }
};

TEST_F(MenuCommandsTest, RightClickOnTheBackgroundOrALabelOpensTheFourItems) {
  QWidget* label = WidgetOf(Form1->Label1);
  for (auto [on, at] :
       {std::pair{Window(), QPoint(80, 108)}, std::pair{label, label->rect().center()}}) {
    const std::vector<MenuItemRead> items = RightClickMenu(on, at, {Qt::Key_Escape});
    EXPECT_EQ(Captions(items), shared::kMenuCaptions);
    for (const MenuItemRead& item : items) {
      EXPECT_FALSE(item.checked) << item.caption;
      EXPECT_TRUE(item.enabled) << item.caption;
    }
  }
  // Dismissed: nothing ran.
  EXPECT_FALSE(StaysOnTop(Window()));
  EXPECT_FALSE(WidgetOf(*CalendarForm)->isVisible());
}

// The focus is always in a field, whose own edit menu would otherwise take
// these keys: keyboard users reach the commands only this way. Qt maps the
// menu key by itself, Shift+F10 is ours.
TEST_F(MenuCommandsTest, ShiftF10AndTheMenuKeyInAFieldOpenTheMenuAtTheField) {
  QWidget* amount = WidgetOf(Form1->Edit1);
  ASSERT_TRUE(qttest::PollUntil([&] { return QApplication::focusWidget() == amount; }));
  const QPoint corner = amount->mapToGlobal(QPoint(0, 0));
  struct Request {
    const char* name;
    std::function<void()> send;
  };
  const Request requests[] = {
      {"Shift+F10", [] { qttest::PressKey(Qt::Key_F10, Qt::ShiftModifier); }},
      // The desktop's platform turns the menu key into this request; the
      // offscreen one does not.
      {"menu key", [this] { qttest::KeyboardMenuRequest(Window()); }},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.name);
    QPoint menuTopLeft;
    const std::vector<MenuItemRead> items =
        RunMenu(request.send, {Qt::Key_Escape}, {}, &menuTopLeft);
    EXPECT_EQ(Captions(items), shared::kMenuCaptions);
    EXPECT_EQ(menuTopLeft, corner);
    EXPECT_TRUE(qttest::PollUntil([&] { return QApplication::focusWidget() == amount; }));
  }
}

// A right-click into a field that has no focus enters it as on Windows:
// its text is selected, and its own menu offers Cut and Copy of it.
TEST_F(MenuCommandsTest, RightClickIntoAnUnfocusedFieldOffersCutAndCopyOfTheTextItSelects) {
  ASSERT_TRUE(
      qttest::PollUntil([&] { return QApplication::focusWidget() == WidgetOf(Form1->Edit1); }));
  for (const shared::MenuField& f : shared::RightClickFields(*Form1)) {
    SCOPED_TRACE(f.name);
    QWidget* field = WidgetOf(f.field);
    ASSERT_NE(QApplication::focusWidget(), field);
    const std::vector<MenuItemRead> items =
        RightClickMenu(field, field->rect().center(), {Qt::Key_Escape});
    // Qt leaves the editing items out of a read-only field's menu.
    const auto offered = [&items](const std::string& caption) {
      for (const MenuItemRead& item : items) {
        if (item.caption.rfind(caption, 0) == 0) return item.enabled;
      }
      return false;
    };
    EXPECT_EQ(offered("Cu&t"), f.cut);
    EXPECT_TRUE(offered("&Copy"));
    EXPECT_EQ(QApplication::focusWidget(), field);
    const qttest::Selection selection = qttest::SelectionOf(f.field);
    EXPECT_EQ(selection.start, 0);
    EXPECT_EQ(selection.length, static_cast<int>(qttest::TextOf(f.field).size()));
  }
}

// The window's above state changes on the same native window, in place: a
// window made afresh would be mapped again, where the window manager likes.
TEST_F(MenuCommandsTest, StayOnTopTwiceEntersAndLeavesTheBandInPlaceWithTheCheckMark) {
  const WId before = Window()->winId();
  const QWindow* handle = Window()->windowHandle();
  const QPoint place = Window()->pos();

  Choose(0);
  EXPECT_TRUE(StaysOnTop(Window()));
  EXPECT_TRUE(Form1->Topmost());
  EXPECT_TRUE(Form1->StayonTop1.Checked);
  EXPECT_EQ(Window()->windowHandle(), handle);
  EXPECT_EQ(Window()->winId(), before);
  EXPECT_EQ(Window()->pos(), place);
  EXPECT_TRUE(Window()->isVisible());

  const std::vector<MenuItemRead> second = Choose(0);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_TRUE(second[0].checked);  // as it was shown before the second choice
  EXPECT_FALSE(StaysOnTop(Window()));
  EXPECT_EQ(Window()->winId(), before);

  const std::vector<MenuItemRead> after = ReadAndDismiss();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_FALSE(after[0].checked);
  EXPECT_FALSE(Form1->Topmost());
}

TEST_F(MenuCommandsTest, AboutLeavesTheBandWhileOpenOnlyWhenStayOnTopIsChecked) {
  QWidget* about = WidgetOf(*AboutBox);
  for (bool stayOnTop : {true, false}) {
    SCOPED_TRACE(stayOnTop ? "checked" : "unchecked");
    if (stayOnTop) Choose(0);
    ASSERT_EQ(StaysOnTop(Window()), stayOnTop);

    bool aboutShown = false;
    bool topmostDuring = true;
    bool mainBlockedDuring = false;
    Choose(2, [&] {
      aboutShown = qttest::PollUntil([&] { return about->isActiveWindow(); });
      topmostDuring = StaysOnTop(Window());
      mainBlockedDuring = QApplication::activeModalWidget() == about;
      // The box's loop ends once this timer's call has returned.
      qttest::PressKey(Qt::Key_Return);
    });
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(topmostDuring);
    EXPECT_TRUE(mainBlockedDuring) << "modal";
    EXPECT_EQ(StaysOnTop(Window()), stayOnTop);
    EXPECT_EQ(Form1->StayonTop1.Checked, stayOnTop);
    EXPECT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }));
    if (stayOnTop) Choose(0);
  }
}

TEST_F(MenuCommandsTest, CalendarShowsTheCalendarWindowModelessly) {
  Choose(1);
  QWidget* calendar = WidgetOf(*CalendarForm);
  EXPECT_TRUE(qttest::PollUntil([&] { return calendar->isActiveWindow(); }));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  CalendarForm->Hide();
}

TEST_F(MenuCommandsTest, ViewReadmeWithoutTheFileShowsTheNoticeClosedByEnterOrEscape) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
    // The notice's loop ends, and the command with it, once the key has
    // closed it.
    qttest::WindowRead notice;
    Choose(3, [&] {
      notice = qttest::ReadActiveModal();
      qttest::PressKey(key);
    });
    EXPECT_EQ(notice.caption, "Ombrelix");
    EXPECT_EQ(notice.texts, std::vector<std::string>{
                                "The README.TXT file was not found in the program directory."});
    EXPECT_EQ(notice.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }));
  }
  EXPECT_EQ(Opened(), "") << "an opener was started";
}

// Qt's fields dropped their selection while a box of the program was up,
// so a value typed after About or the notice was appended to the old one
// ('0.007', a total of $0.01 with no error).
TEST_F(MenuCommandsTest, TheFieldGetsItsSelectionAndCaretBackAfterAboutAndTheNotice) {
  auto* amount = static_cast<QLineEdit*>(WidgetOf(Form1->Edit1));
  struct Box {
    const char* name;
    int item;
  };
  struct Held {
    const char* name;
    std::function<void()> make;  // in Amount, which has the focus
    int start, length, caret;
    const char* typed;           // '7' typed afterwards gives this
  };
  const Held helds[] = {
      {"all, by Shift+Tab", [] { qttest::PressKey(Qt::Key_Tab, Qt::ShiftModifier);
                                 qttest::PressKey(Qt::Key_Tab, Qt::ShiftModifier); },
       0, 4, 4, "7"},
      {"part, caret at its start",
       [] { qttest::PressKey(Qt::Key_End);
            qttest::PressKey(Qt::Key_Left, Qt::ShiftModifier);
            qttest::PressKey(Qt::Key_Left, Qt::ShiftModifier); },
       2, 2, 2, "0.7"},
      {"none, caret inside", [] { qttest::PressKey(Qt::Key_Home); qttest::PressKey(Qt::Key_Right); },
       0, 0, 1, "07.00"},
  };
  for (const Box box : {Box{"About", 2}, Box{"notice", 3}}) {
    for (const Held& held : helds) {
      SCOPED_TRACE(std::string(box.name) + ", " + held.name);
      amount->setText("0.00");
      ASSERT_TRUE(qttest::PollUntil([&] { return QApplication::focusWidget() == amount; }));
      held.make();
      ASSERT_EQ(amount->cursorPosition(), held.caret);
      Choose(box.item, [] {
        qttest::PollUntil([] { return QApplication::activeModalWidget() != nullptr; });
        qttest::PressKey(Qt::Key_Return);
      });
      ASSERT_TRUE(qttest::PollUntil([this] { return Window()->isActiveWindow(); }));
      ASSERT_TRUE(qttest::PollUntil([&] { return QApplication::focusWidget() == amount; }));
      qttest::Settle();
      EXPECT_EQ(amount->selectionStart() < 0 ? 0 : amount->selectionStart(), held.start);
      EXPECT_EQ(amount->selectionLength(), held.length);
      EXPECT_EQ(amount->cursorPosition(), held.caret);
      qttest::TypeText("7");
      EXPECT_EQ(amount->text().toStdString(), held.typed);
    }
  }
  qttest::PressKey(Qt::Key_Tab);
  EXPECT_EQ(qttest::TextOf(Form1->Edit4), "$7.00") << "the total of the last value typed";
}

// Installed, the program finds its read-me in the documentation folder of
// its own prefix unless one lies beside it. It read the machine's installed
// one, and started the real viewer, whatever prefix it ran from.
TEST_F(MenuCommandsTest, TheReadmeBesideTheProgramComesBeforeTheInstalledOne) {
  EXPECT_EQ(ReadmePath(), InstalledReadme());
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(InstalledReadme()).section('/', 0, -2)));
  QFile installed(QString::fromStdString(InstalledReadme()));
  ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
  installed.close();
  qttest::MessageBoxCloser closer;
  Choose(3);
  EXPECT_TRUE(qttest::PollUntil([] { return Opened() == InstalledReadme() + "\nend\n"; }, 10000))
      << Opened();
  EXPECT_FALSE(closer.Wait(200).shown) << "a notice: the read-me was not found";

  QFile readme(QString::fromStdString(BesideReadme()));
  ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
  readme.close();
  EXPECT_EQ(ReadmePath(), BesideReadme());
}

// The desktop's opener stands in for Notepad: a stand-in on PATH records
// what it was given.
TEST_F(MenuCommandsTest, ViewReadmeOpensTheFileWithTheDesktopsViewerAsOneArgument) {
  QFile readme(QString::fromStdString(BesideReadme()));
  ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
  readme.write("Ombrelix\r\n");
  readme.close();

  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString record = bin.filePath("arguments");
  QFile opener(bin.filePath("xdg-open"));
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  opener.write(QString("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                   .arg(record)
                   .toUtf8());
  opener.close();
  opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ":" + path);

  qttest::MessageBoxCloser closer;
  Choose(3);
  const bool opened = qttest::PollUntil([&] { return QFile::exists(record); }, 10000);
  qputenv("PATH", path);
  ASSERT_TRUE(opened);
  QFile given(record);
  ASSERT_TRUE(given.open(QIODevice::ReadOnly));
  EXPECT_EQ(given.readAll().toStdString(), "1\n" + BesideReadme() + "\n");
  EXPECT_FALSE(closer.Wait(200).shown) << "no notice";
}

}  // namespace
}  // namespace ombrelix
