// The program's entry and its start-up sequence.
#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>

#include "core/error.h"
#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Fsplash.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"

namespace ombrelix {
namespace {

// Keeps the splash window up for a while on purpose; every increment is
// really performed, so the time depends on the machine. No messages are
// processed meanwhile: the splash was painted before.
void SplashDelay() {
  volatile std::uint32_t counter = 1;
  while (counter < 6000001) counter = counter + 1;
}

int Start() {
  Application.Initialize();

  auto splash = std::make_unique<TSplashForm>();
  SplashForm = splash.get();
  // Shown without taking the activation, which goes to the main window
  // later; fully drawn now, children included, since no message is handled
  // before the main window's loop.
  splash->ShowInactive();
  splash->Repaint();
  SplashDelay();

  Application.SetTitle("Ombrelix");
  Application.CreateForm(Form1);
  // Hidden until the pop-up menu asks for them.
  Application.CreateForm(AboutBox);
  Application.CreateForm(CalendarForm);

  splash->Hide();
  SplashForm = nullptr;
  splash.reset();

  return Application.Run();
}

}  // namespace
}  // namespace ombrelix

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    return ombrelix::Start();
  } catch (const std::exception& error) {
    // A window that cannot be built: say so instead of vanishing.
    ombrelix::Application.ShowErrorBox(error.what());
    return 1;
  }
}
