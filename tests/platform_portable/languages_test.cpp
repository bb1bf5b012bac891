// The program's language: which catalog the user's languages choose, what
// the forms and the error box then say, and English left as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/locale/catalogs.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/menu.h"
#include "platform/ui/spin_button.h"
#include "platform/ui/translate.h"
#include "tests/platform_portable/form_fixture.h"
#include "tests/platform_portable/headless.h"

namespace ombrelix {
namespace {

// Turns the null that ChooseCatalog gives for English into "", so that a table row can compare
// plain strings whether or not a catalog was found.
std::string Chosen(const std::vector<std::string>& languages) {
  const Catalog* catalog = ChooseCatalog(languages);
  return catalog ? catalog->Language : "";
}

// An entry without a catalog is passed over, but an English, C or POSIX entry ends the search. So
// {"x-private", "gl-ES", "fr-CA"} reaches "fr", while {"en_US", "de"} gives "" and never gets to
// German.
TEST(ChooseCatalogTest, TheFirstLanguageWithACatalogAsGettextMatchesIt) {
  struct Case {
    std::vector<std::string> languages;
    const char* catalog;  // "": English
  };
  // The rows vary the spelling (hyphen or underscore, encoding, modifier, letter case: "NL-be"
  // gives "nl") and the fallback. A bare language catalog serves its territories, as "de" serves
  // de-AT, but a catalog made for one territory does not serve another. For Chinese the script
  // counts too: Hans finds zh_CN, Hant finds nothing.
  const Case cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"pt-BR"}, "pt_BR"},
      {{"pt_BR.UTF-8@modifier"}, "pt_BR"},
      {{"pt_PT"}, ""},  // Portugal's Portuguese is not Brazil's
      {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh-CN"}, "zh_CN"},
      {{"zh"}, "zh_CN"},
      {{"zh-TW"}, ""},
      {{"zh-Hant"}, ""},
      {{"x-private", "gl-ES", "fr-CA"}, "fr"},  // none for the first two: the third
      {{"", "ja_JP"}, "ja"},
      {{"sv_SE@euro"}, "sv"},
      {{"NL-be"}, "nl"},
      {{"en_US", "de"}, ""},  // English first: the program's own texts
      {{"C.UTF-8", "de"}, ""},
      {{"POSIX"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Chosen(c.languages), c.catalog) << testing::PrintToString(c.languages);
  }
}

// The Windows program reads its language from the system, not the
// environment.
#ifndef _WIN32
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the locale of whoever runs the tests, so that each test sees just the variables it
    // sets.
    for (const char* name : kNames) unsetenv(name);
  }
  // The environment belongs to the whole process, so a value left set would reach the tests that
  // run afterwards. The variables end unset, not restored.
  void TearDown() override { SetUp(); }
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
};

TEST_F(EnvironmentTest, LanguageListFirstThenTheMessagesLocale) {
  // The empty entry between the two colons is dropped, and the messages locale follows the list
  // with its encoding kept: three names from LANGUAGE, then "ja_JP.UTF-8".
  setenv("LANGUAGE", "sv:fr::de", 1);
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(EnvironmentLanguages(), (std::vector<std::string>{"sv", "fr", "de", "ja_JP.UTF-8"}));
  // The variables add up, nothing is unset in between: LC_MESSAGES must win over the LANG set
  // above, then LC_ALL over both. Only the last entry is compared because LANGUAGE's names still
  // come before it.
  setenv("LC_MESSAGES", "pl_PL.UTF-8", 1);
  EXPECT_EQ(EnvironmentLanguages().back(), "pl_PL.UTF-8");
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(EnvironmentLanguages().back(), "it_IT.UTF-8");
}

// gettext ignores LANGUAGE when the messages locale is C.
TEST_F(EnvironmentTest, ACLocaleIsEnglishWhateverLanguageSays) {
  // With the three locale variables unset the locale is C, so the list is "C" alone and "de" does
  // not appear in it.
  setenv("LANGUAGE", "de", 1);
  EXPECT_EQ(EnvironmentLanguages(), (std::vector<std::string>{"C"}));
  // A C locale that names an encoding counts as C too. LANGUAGE still says "de", so a null catalog
  // here means that it was ignored.
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(ChooseCatalog(EnvironmentLanguages()), nullptr);
}
#endif

class FormsInALanguageTest : public FormFixture {
 protected:
  // The forms must go before the base fixture's clean-up, since as members they would otherwise
  // outlive it. The language is shared by the whole program, so it is put back to English for the
  // next test.
  void TearDown() override {
    about_.reset();
    calendar_.reset();
    main_.reset();
    UseLanguages({});
    FormFixture::TearDown();
  }
  // The language is set first, so that the forms' constructors run under it. A caller that makes
  // the forms twice resets them in between: the assignment alone would build each new form while
  // the old one still exists.
  void Make(const std::vector<std::string>& languages) {
    UseLanguages(languages);
    main_ = std::make_unique<TForm1>();
    calendar_ = std::make_unique<TCalendarForm>();
    about_ = std::make_unique<TAboutBox>();
  }
  // Tab moves the focus on, and leaving the field is what has the amount checked. The boxes add up
  // over a test, so the last one is taken; "" means that none was shown.
  std::string ErrorBoxAfterExitWith(const std::string& amount) {
    main_->Show();
    main_->Edit1.SetText(amount);
    headless::PressKey(DialogKey::Tab);
    return headless::ErrorBoxes().empty() ? "" : headless::ErrorBoxes().back();
  }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TCalendarForm> calendar_;
  std::unique_ptr<TAboutBox> about_;
};

TEST_F(FormsInALanguageTest, GermanEverywhereButTheNames) {
  Make({"de_DE.UTF-8"});
  // The catalog's own name is reported, not the locale that was asked for.
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(main_->Caption(), "Ombrelix");
  EXPECT_EQ(main_->Label1.Caption(), "Betrag");
  EXPECT_EQ(main_->Label2.Caption(), "Satz");
  EXPECT_EQ(main_->StayonTop1.Caption, "Immer im Vordergrund");
  EXPECT_EQ(main_->ViewReadmetxt1.Caption, "Readme.txt anzeigen");
  EXPECT_EQ(calendar_->Caption(), "Ombrelix:  Kalender");
  EXPECT_EQ(calendar_->SpinButton1.AccessibleName(), "Monat");
  EXPECT_EQ(calendar_->BitBtn1.Caption(), "OK");
  EXPECT_EQ(calendar_->BitBtn1.Hint(), "Kalender schließen");
  EXPECT_EQ(about_->Caption(), "Info");
  EXPECT_EQ(about_->Version.Caption(), "Version 1.0");
  EXPECT_EQ(about_->Label3.Caption(), "Die Nutzung erfolgt auf eigene Gefahr.");
  // The product's and maker's names and the address stay.
  EXPECT_EQ(about_->ProductName.Caption(), "Ombrelix:  stay-on-top Sales Tax Calculator");
  EXPECT_EQ(about_->Label4.Caption(), "Ombrelix Software");
}

TEST_F(FormsInALanguageTest, EnglishIsTheProgramsOwnTexts) {
  Make({"en_GB.UTF-8", "de"});
  // "de" stands second in the list and must not be used, as English before it has already ended
  // the search.
  EXPECT_EQ(CurrentLanguage(), "");
  EXPECT_EQ(main_->Label2.Caption(), "Tax Rate");
  EXPECT_EQ(calendar_->Caption(), "Ombrelix:  Calendar");
  EXPECT_EQ(ErrorBoxAfterExitWith("abc"), "'abc' is not a valid floating point value.");
}

// The user's text stays as typed, placeholders and all; the full stop is
// the language's.
TEST_F(FormsInALanguageTest, TheErrorBoxQuotesTheUsersTextInTheLanguagesSentence) {
  // The amount holds a placeholder and the very words that end the English message. A translation
  // that filled "%s" a second time, or took the first match of those words as the end of the
  // user's text, would garble the sentence.
  Make({"de"});
  EXPECT_EQ(ErrorBoxAfterExitWith("1%s' is not a valid floating point value"),
            "'1%s' is not a valid floating point value' ist kein gültiger Gleitkommawert.");
  main_.reset();
  calendar_.reset();
  about_.reset();
  Make({"ja"});
  EXPECT_EQ(ErrorBoxAfterExitWith("x"), "'x' は有効な浮動小数点値ではありません。");
}

// Every text the windows show or a screen reader reads, of CONTROL and
// what it holds.
void CollectTexts(const TWinControl& control, std::vector<std::string>& texts) {
  // Empty texts and repeats are collected as they come; the caller skips the empty ones, and
  // checking a text twice does no harm. The described Value is left out, as it holds data and not
  // a caption.
  const TAccessible described = control.Describe();
  texts.push_back(described.Name);
  texts.push_back(described.Description);
  if (const auto* form = dynamic_cast<const TForm*>(&control)) texts.push_back(form->Caption());
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) texts.push_back(label->Caption());
  if (const auto* button = dynamic_cast<const TBitBtn*>(&control)) {
    texts.push_back(button->Caption());
    texts.push_back(button->Hint());
  }
  if (const auto* spin = dynamic_cast<const TSpinButton*>(&control)) {
    texts.push_back(spin->AccessibleName());
  }
  // Controls inside a panel are children of the panel and not of the form, so the walk has to go
  // down through each level.
  for (const TWinControl* child : control.Children()) CollectTexts(*child, texts);
}

// A text left in English where its catalog has it otherwise is a text the
// forms do not pass through Translate.
TEST_F(FormsInALanguageTest, EveryCatalogReachesEveryText) {
  // Catalogs reports the number of entries through its argument, so it must be called before the
  // loop reads count.
  std::size_t count = 0;
  const Catalog* catalogs = Catalogs(count);
  for (std::size_t i = 0; i < count; ++i) {
    Make({catalogs[i].Language});
    std::vector<std::string> texts;
    for (const TForm* form :
         {static_cast<const TForm*>(main_.get()), static_cast<const TForm*>(calendar_.get()),
          static_cast<const TForm*>(about_.get())}) {
      CollectTexts(*form, texts);
    }
    // Menu items are not child controls, so the walk over the forms does not meet them.
    for (const TMenuItem* item : main_->PopupMenu1.Items()) texts.push_back(item->Caption);
    for (const std::string& text : texts) {
      if (text.empty()) continue;
      // Translating a text that is already translated finds no entry and gives it back unchanged.
      // In German "Satz" stays "Satz", but a "Tax Rate" left on a label would come back as "Satz"
      // and fail. Names without an entry and words equal in both languages, such as "OK", pass.
      EXPECT_EQ(Translate(text.c_str()), text)
          << catalogs[i].Language << ": \"" << text << "\" is shown in English";
    }
    about_.reset();
    calendar_.reset();
    main_.reset();
  }
}

TEST(TranslateMessageTest, WholeEntriesAndEntriesWithTheUsersText) {
  // No fixture resets the language here, so the test sets it back itself further down. The checks
  // are EXPECTs, which let it get there even after a failure.
  UseLanguages({"fr"});
  EXPECT_EQ(TranslateMessage("Floating point overflow"),
            "Dépassement de capacité en virgule flottante");
  // The user's text here is a single quote, between the two quotes of the message. All three must
  // survive.
  EXPECT_EQ(TranslateMessage("''' is not a valid floating point value"),
            "''' n'est pas une valeur à virgule flottante valide");
  // A message that the catalog does not know comes back in English, not empty.
  EXPECT_EQ(TranslateMessage("Something else"), "Something else");
  UseLanguages({});
  EXPECT_EQ(TranslateMessage("Floating point overflow"), "Floating point overflow");
}

}  // namespace
}  // namespace ombrelix
