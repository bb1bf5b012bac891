// What the browser backend's files share: the page's state (the windows,
// the focus, the active window, the steps posted to the page's loop) and
// the helpers over it. Each control's file has its element's primitives
// and the events its element reports.
#pragma once

#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/portable/window_stack.h"
#include "platform/ui/form.h"
#include "platform/web/page_numbers.h"
#include "platform/web/window.h"

namespace ombrelix {

class TPopupMenu;

class NativeModal {
 public:
  TForm* Previous = nullptr;
  std::vector<NativeControl*> Disabled;
};

struct Page {
  std::vector<NativeControl*> forms;
  std::vector<NativeControl*> painted;  // waiting for the next paint
  // The active window, the focus, and where the activation returns.
  WindowStack windows;
  std::deque<std::function<void()>> posted;
  bool paintPosted = false;
  bool startingUp = true;  // until the event loop: only then may the module wait
  bool quit = false;
  bool leaveTopmostPending = false;
  NativeControl* topmostForm = nullptr;
  // The menu open now, and the control that opened it: its choice comes
  // back as an event.
  TPopupMenu* menu = nullptr;
  NativeControl* menuOwner = nullptr;
  // The label made just before, which names the field made next.
  NativeControl* labelBefore = nullptr;
};

Page& ThePage();

// A step for the page's loop, after the event being handled.
void Post(std::function<void()> step);

// Every event of the page runs its handler here: inside the application's
// guard, so a failure reaches the error box, then a modal form whose end
// was asked for ends. A plain function and its context, so that an event
// costs the module no std::function of its own.
void ReportCall(void (*handler)(void*), void* context);
template <class Handler>
void Report(Handler handler) {
  ReportCall([](void* context) { (*static_cast<Handler*>(context))(); }, &handler);
}

// A text the page malloc'd.
inline std::string Take(char* text) {
  std::string out(text);
  std::free(text);
  return out;
}

inline TForm& FormOf(NativeControl& native) {
  return static_cast<TForm&>(native.Control);
}

// The window an element reporting an event lies in; none once its control
// has gone.
inline TForm* PageForm(NativeControl* native) {
  return native ? native->Control.ParentForm() : nullptr;
}

// The focus arrived at a control (or a window itself).
void Entered(TWinControl& control, bool byClick);
// Hidden: a window gives up the focus and the activation.
void Withdraw(NativeControl& native);
// The controls the program draws itself, in a window or control.
void ForEachPainted(TWinControl& control, const std::function<void(NativeControl&)>& step);

}  // namespace ombrelix

// The events the page reports: one exported function each, in the file of
// the control whose element reports it, called by the page side's
// pieces (platform/web/*.js).
#define OMBRELIX_WEB_EVENT extern "C" EMSCRIPTEN_KEEPALIVE
