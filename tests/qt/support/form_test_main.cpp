// main() for in-process tests of the Qt backend's forms: Qt's offscreen
// platform (no display needed), the application object started with the
// "$" settings of tests/shared/table_locale.h and the title "Ombrelix".
// No test may start the desktop's viewer: an opener that only records its
// arguments (one per line, then "end", to OMBRELIX_TEST_OPENER_LOG) comes
// first on PATH for the whole run.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/translate.h"
#include "tests/shared/table_locale.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QTemporaryDir bin;
  QFile opener(bin.filePath("xdg-open"));
  if (!bin.isValid() || !opener.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot make the recording opener\n");
    return 1;
  }
  const QByteArray log = bin.filePath("opened").toUtf8();
  opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" end >>\"$OMBRELIX_TEST_OPENER_LOG\"\n");
  opener.close();
  opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("OMBRELIX_TEST_OPENER_LOG", log);
  qputenv("PATH", bin.path().toUtf8() + ":" + qgetenv("PATH"));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ombrelix::SetLocaleSourceForTesting(
      std::make_unique<ombrelix::shared::TableLocaleSource>(ombrelix::shared::DollarLocale()));
  ombrelix::Application.Initialize();
  // English, whatever language the environment asks for.
  ombrelix::UseLanguages({});
  ombrelix::Application.SetTitle("Ombrelix");
  return RUN_ALL_TESTS();
}
