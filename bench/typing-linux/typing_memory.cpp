// Values typed into Tax Rate, one after another as a user types them
// (the field's text selected, then the new value), with the resident memory
// after every 1,000: the Linux program's forms, on the platform
// QT_QPA_PLATFORM names (offscreen when unset).
//   typing-memory [VALUES]   (default 9000)
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "forms/Unit1.h"
#include "platform/ui/application.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const long values = argc > 1 ? std::atol(argv[1]) : 9000;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  using namespace ombrelix;
  Application.Initialize();
  Application.SetTitle("Ombrelix");
  Application.CreateForm(Form1);
  Form1->Show();
  auto* field = static_cast<QLineEdit*>(Form1->Edit2.Handle());
  field->setFocus();
  QTest::qWait(50);
  const long start = ResidentKb();
  std::printf("values  resident_kB  growth_kB\n%6d  %11ld  %9d\n", 0, start, 0);
  static const char* const kValues[] = {"6", "7.25", "8.5", "19", "0.125", "21"};
  for (long i = 1; i <= values; ++i) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, kValues[i % 6]);
    if (i % 1000 == 0) {
      QCoreApplication::processEvents();
      const long now = ResidentKb();
      std::printf("%6ld  %11ld  %9ld\n", i, now, now - start);
      std::fflush(stdout);
    }
  }
  Application.DestroyForms();
  return 0;
}
