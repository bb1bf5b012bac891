// The bitmap button: a page button whose face the program paints, its hint
// the element's title.
#include <emscripten.h>

#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/bitbtn.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

void NativeControl::Create(const TBitBtnSettings& s) {
  Make(kBitBtn, "", ScaleBounds(s.Bounds, 96), clBtnFace, kPainted);
  ombrelix_dom_style(Id, "Arial", 11, 0, 0, clBlack, 0, 0, 0);
  // The hint shows while the pointer rests on the button.
  if (!s.Hint.empty()) {
    EM_ASM({ OmbrelixDom.nodes[$0].el.title = UTF8ToString($1); }, Id, s.Hint.c_str());
  }
  Tell();
}

void TBitBtn::CreateNative(const TBitBtnSettings& s) { MakeNative<NativeControl>(*this, s); }

}  // namespace ombrelix
