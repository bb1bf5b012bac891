// The push button: the page's own button with the caption as its text.
// Its click, and the bitmap button's, are reported here.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/button.h"
#include "platform/web/page.h"

namespace ombrelix {

void NativeControl::Create(const TButtonSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  Make(page::Kind::Button, s.Caption, ScaleBounds(s.Bounds, 96), clBtnFace, 0);
  Style(font, taCenter, 0, false);
}

void TButton::CreateNative(const TButtonSettings& s) { MakeNative<NativeControl>(*this, s); }

}  // namespace ombrelix

OMBRELIX_WEB_EVENT void ombrelix_web_clicked(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (native) native->Control.Clicked();
  });
}
