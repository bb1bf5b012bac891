// The bitmap button: a page button whose face the program paints, its hint
// the element's title.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/bitbtn.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

void NativeControl::Create(const TBitBtnSettings& s) {
  Make(page::Kind::BitBtn, "", ScaleBounds(s.Bounds, 96), clBtnFace,
       page::Extra::Painted);
  ombrelix_dom_style(Id, "Arial", 11, 0, 0, clBlack, page::Align::Left, 0, 0);
  // The hint shows while the pointer rests on the button.
  if (!s.Hint.empty()) {
    ombrelix_dom_set_hint(Id, s.Hint.c_str());
  }
  Tell();
}

void TBitBtn::CreateNative(const TBitBtnSettings& s) { MakeNative<NativeControl>(*this, s); }

}  // namespace ombrelix
