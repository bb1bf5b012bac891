// The browser program's entry: the page has loaded the module.
#include <exception>

#include "app/startup.h"
#include "platform/ui/application.h"

int main() {
  try {
    return ombrelix::RunProgram();
  } catch (const std::exception& error) {
    // A window that cannot be built: say so instead of leaving an empty page.
    ombrelix::Application.ShowErrorBox(error.what());
    return 1;
  }
}
