// The browser program's application: the page's state, its loop (the
// page's own: nothing here may block, so a modal form, a message box and
// the menu stay open after the call that opened them, and their ends come
// back as events), the error box and the system's services.
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/portable/backend.h"
#include "platform/ui/application.h"
#include "platform/ui/translate.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"
#include "platform/web/web_canvas.h"

namespace ombrelix {

class NativeApplication {};

Page& ThePage() {
  static Page page;
  return page;
}

void Post(std::function<void()> step) {
  ThePage().posted.push_back(std::move(step));
  ombrelix_dom_post();
}

void ReportCall(void (*handler)(void*), void* context) {
  Application.Guard([=] { handler(context); });
  Application.Guard([] { ModalStep(); });
}

namespace native {

NativeApplication* StartApplication(const std::string& title, int& dpi) {
  dpi = 96;  // the browser scales CSS pixels by itself
  ombrelix_dom_link();
  // What the caption's close button is called, and the texts' language.
  std::string language = CurrentLanguage().empty() ? "en" : CurrentLanguage();
  std::replace(language.begin(), language.end(), '_', '-');
  ombrelix_dom_start(Translate("Close").c_str(), language.c_str());
  static constexpr std::uint32_t kIcon[] = {
#include "program_icon.inc"
  };
  ombrelix_dom_set_icon(reinterpret_cast<const std::int32_t*>(kIcon));
  auto* application = new NativeApplication;
  SetApplicationTitle(*application, title);
  return application;
}

void SetApplicationTitle(NativeApplication&, const std::string& title) {
  if (title.empty()) return;
  ombrelix_dom_set_title(title.c_str());
}

// The page runs the events; the program's start-up ends here and the
// runtime stays, so Run does not return: its end, EndRun, comes after the
// quit (QuitEventLoops).
void RunEventLoop() {
  ThePage().startingUp = false;
  if (ThePage().quit) return;
  emscripten_exit_with_live_runtime();
}

// The main window closed: the windows go once the event is done.
void QuitEventLoops() {
  Page& page = ThePage();
  if (page.quit) return;
  page.quit = true;
  Post([] {
    Application.EndRun();
    ombrelix_dom_ended();
  });
}

bool DispatchWaitingEvents() { return !ThePage().quit; }
bool WaitAndDispatchEvents() { return false; }

// The box opens in the document of the window in front, the floating one
// included, so it is never behind the calculator: topmost asks for nothing
// more here.
void ShowErrorMessage(const std::string& caption, const std::string& text, bool) {
  ombrelix_dom_message_box(caption.c_str(), text.c_str());
}

Rgb SystemColorRgb(int index) {
  const int rgb = ombrelix_dom_system_color(index);
  return Rgb{(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
}

}  // namespace native

TFont MessageFont() {
  return MakeFont("Arial", 12, 0, clWindowText);
}

int ScreenWidth() {
  return ombrelix_dom_screen_width();
}

TSize ScreenTextExtent(const std::string& text, const TFont& font, int maxWidth) {
  return PageTextExtent(text, font, maxWidth);
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const { delete native; }
WindowHandle TApplication::Handle() const { return nullptr; }
void TApplication::Release(TForm& form) {
  Post([&form] { Application.DestroyForm(&form); });
}

}  // namespace ombrelix

// A step posted to the page's loop is due.
OMBRELIX_WEB_EVENT void ombrelix_web_posted() {
  ombrelix::Report([] {
    ombrelix::Page& page = ombrelix::ThePage();
    if (page.posted.empty()) return;
    std::function<void()> step = std::move(page.posted.front());
    page.posted.pop_front();
    step();
  });
}

// The page has the focus again, back from another program: the window that
// was active is again.
OMBRELIX_WEB_EVENT void ombrelix_web_page_activated() {
  ombrelix::Report([] { ombrelix::ThePage().windows.Return(); });
}

OMBRELIX_WEB_EVENT void ombrelix_web_page_deactivated() {
  ombrelix::Report([] { ombrelix::ThePage().windows.Deactivate(); });
}
