// Every window in every language, with the program's own fonts: each text
// fits the room the layout gives it, and no control runs into another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/locale/catalogs.h"
#include "platform/ui/translate.h"
#include "tests/qt/support/qttest.h"

namespace ombrelix {
namespace {

using qttest::WidgetOf;

std::string Where(const QWidget* widget) {
  std::string path;
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const std::string name =
        w->isWindow() ? w->windowTitle().toStdString() : w->metaObject()->className();
    path = path.empty() ? name : name + " > " + path;
  }
  return path;
}

// What does not fit under PARENT, one line each: a label's text wider or
// taller than the label (a word-wrapped one wraps in its width), a label
// outside its parent or running into a sibling. Other controls keep the
// places the layout gives them in every language.
void CheckRoom(const TWinControl& parent, std::vector<std::string>& faults) {
  const QWidget* parentWidget = WidgetOf(parent);
  for (const TWinControl* child : parent.Children()) {
    const QWidget* widget = WidgetOf(*child);
    const auto* label = dynamic_cast<const TLabel*>(child);
    if (label && !label->Caption().empty()) {
      const QString text = QString::fromStdString(label->Caption());
      const QRect rect = widget->geometry();
      const QFontMetrics metrics(widget->font());
      const QRect needed =
          label->WordWrap()
              ? metrics.boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap, text)
              : QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
      const std::string what = Where(widget) + " \"" + label->Caption() + "\"";
      if (needed.width() > rect.width() || needed.height() > rect.height()) {
        faults.push_back(what + " needs " + std::to_string(needed.width()) + "x" +
                         std::to_string(needed.height()) + " px, has " +
                         std::to_string(rect.width()) + "x" + std::to_string(rect.height()));
      }
      if (!parentWidget->rect().contains(rect)) faults.push_back(what + " leaves its parent");
      for (const TWinControl* other : parent.Children()) {
        const QRect o = WidgetOf(*other)->geometry();
        // A sibling may hold it (a bevel round the panels), not cross it.
        if (other != child && rect.intersects(o) && !o.contains(rect)) {
          faults.push_back(what + " runs into " + Where(WidgetOf(*other)));
        }
      }
    }
    CheckRoom(*child, faults);
  }
}

class LanguagesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override {
    about_.reset();
    calendar_.reset();
    main_.reset();
    UseLanguages({});
    qttest::Settle();
  }
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TCalendarForm> calendar_;
  std::unique_ptr<TAboutBox> about_;
};

TEST_P(LanguagesTest, EveryTextFitsItsRoom) {
  UseLanguages({GetParam()});
  ASSERT_EQ(CurrentLanguage(), GetParam() == "en" ? "" : GetParam());
  main_ = std::make_unique<TForm1>();
  calendar_ = std::make_unique<TCalendarForm>();
  about_ = std::make_unique<TAboutBox>();
  std::vector<std::string> faults;
  // Each window photographed too, for a person to look at.
  const QString shots = QStringLiteral(OMBRELIX_LANGUAGE_SHOTS);
  QDir().mkpath(shots);
  const std::pair<const TForm*, const char*> windows[] = {
      {main_.get(), "main"}, {calendar_.get(), "calendar"}, {about_.get(), "about"}};
  for (const auto& [form, name] : windows) {
    CheckRoom(*form, faults);
    qttest::Grab(WidgetOf(*form))
        .save(shots + "/" + QString::fromStdString(GetParam()) + "-" + name + ".png");
  }
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam() << ": " << fault;
}

std::vector<std::string> Languages() {
  std::vector<std::string> languages{"en"};
  std::size_t count = 0;
  const Catalog* catalogs = Catalogs(count);
  for (std::size_t i = 0; i < count; ++i) languages.push_back(catalogs[i].Language);
  return languages;
}

INSTANTIATE_TEST_SUITE_P(All, LanguagesTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ombrelix
