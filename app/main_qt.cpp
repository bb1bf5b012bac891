// The Linux program's entry. The command line is not read, as on Windows.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <xcb/xcb.h>

#include <exception>

#include "app/startup.h"
#include "platform/ui/application.h"

int main() {
  // Through XWayland on a Wayland desktop: no Wayland protocol lets a
  // program keep its window above the others or place it on the screen.
  // A platform the user chose stays.
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  // Without an X server Qt aborts with advice to reinstall; a Wayland
  // desktop without XWayland is the usual cause, and the one line says so.
  const char* platform = getenv("QT_QPA_PLATFORM");
  const bool x11Only = strcmp(platform, "xcb") == 0 ||
                       (strncmp(platform, "xcb:", 4) == 0 && strchr(platform, ';') == nullptr);
  const char* display = getenv("DISPLAY");
  if (x11Only && (display == nullptr || *display == '\0')) {
    fputs("ombrelix: no X11 display (DISPLAY is not set); on a Wayland desktop it needs "
          "XWayland, since Wayland lets no program keep its window above the others or "
          "place it on the screen\n",
          stderr);
    return 1;
  }
  // Set, with no server behind it (one that stopped, a dead XWayland): Qt
  // aborted the same way.
  if (x11Only) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached) {
      fprintf(stderr, "ombrelix: cannot open the X11 display %s (DISPLAY): no X server answers there\n",
              display);
      return 1;
    }
  }
  try {
    return ombrelix::RunProgram();
  } catch (const std::exception& error) {
    // A window that cannot be built: say so instead of vanishing. The
    // windows go now, while Qt is still whole.
    ombrelix::Application.ShowErrorBox(error.what());
    ombrelix::Application.DestroyForms();
    return 1;
  }
}
