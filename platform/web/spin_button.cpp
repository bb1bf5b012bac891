// The spin button: drawn by the program, its press followed by the page's
// pointer events and a timer of the page, heard as a spin button.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/spin_button.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

void NativeControl::Create(const TSpinButtonSettings& s) {
  Make(page::Kind::Spin, "", ScaleBounds(s.Bounds, 96), clBtnFace,
       page::Extra::Painted);
  Tell();
}

void TSpinButton::CreateNative(const TSpinButtonSettings& s) {
  MakeNative<NativeControl>(*this, s);
}

void TSpinButton::AnnounceValue() { NativeOf(*this).Tell(); }

namespace native {

void StartTimer(NativeControl& native, std::uint32_t ms) {
  ombrelix_dom_start_timer(native.Id, static_cast<int>(ms));
}
void StopTimer(NativeControl& native) { ombrelix_dom_stop_timer(native.Id); }

}  // namespace native

namespace {

TSpinButton* SpinOf(NativeControl* native) {
  return native ? dynamic_cast<TSpinButton*>(&native->Control) : nullptr;
}

}  // namespace

}  // namespace ombrelix

// The primary button pressed at x, y on the face.
OMBRELIX_WEB_EVENT void ombrelix_web_spin_press(ombrelix::NativeControl* native, int x, int y) {
  ombrelix::Report([=] {
    if (auto* spin = ombrelix::SpinOf(native)) spin->PointerPressed(ombrelix::TPoint{x, y});
  });
}

OMBRELIX_WEB_EVENT void ombrelix_web_spin_move(ombrelix::NativeControl* native, int x, int y) {
  ombrelix::Report([=] {
    if (auto* spin = ombrelix::SpinOf(native)) spin->PointerMoved(ombrelix::TPoint{x, y});
  });
}

// Released, cancelled, or the capture lost.
OMBRELIX_WEB_EVENT void ombrelix_web_spin_end(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (auto* spin = ombrelix::SpinOf(native)) spin->PressEnded();
  });
}

OMBRELIX_WEB_EVENT void ombrelix_web_timer(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (auto* spin = ombrelix::SpinOf(native)) spin->TimerFired();
  });
}
