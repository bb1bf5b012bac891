// The pop-up menu: the page's menu, opened without waiting; the choice
// comes back as an event.
#include <string>
#include <vector>

#include "platform/portable/backend.h"
#include "platform/ui/menu.h"
#include "platform/ui/translate.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

namespace native {

int ChooseFromMenu(NativeControl& owner, const std::vector<TMenuItem*>& items, TPoint screen) {
  Page& page = ThePage();
  std::string captions, checks, enabled;
  const bool topmostAvailable = ombrelix_dom_topmost_supported() != 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem& item = *items[i];
    if (i > 0) {
      captions += '\x1E';
      checks += '\x1E';
      enabled += '\x1E';
    }
    captions += item.Caption;
    const bool topmostItem = item.Caption == Translate("Stay-on-Top");
    if (topmostItem) {
      page.topmostItem = &item;
      checks += item.Checked ? "1" : "0";
    } else {
      checks += item.Checked ? "1" : "";
    }
    if (topmostItem && !topmostAvailable) {
      enabled += Translate(
          "This browser cannot keep a window above the others (no Document Picture-in-Picture).");
    } else {
      enabled += item.Enabled ? "1" : "0";
    }
  }
  ombrelix_dom_open_menu(owner.Id, captions.c_str(), checks.c_str(), enabled.c_str(), screen.X,
                         screen.Y);
  return -1;
}

}  // namespace native

}  // namespace ombrelix

// The item at index chosen in the menu its window opened.
OMBRELIX_WEB_EVENT void ombrelix_web_menu_chosen(ombrelix::NativeControl* native, int index) {
  ombrelix::Report([=] {
    ombrelix::TForm* form = ombrelix::PageForm(native);
    if (auto* menu = form ? dynamic_cast<ombrelix::TPopupMenu*>(form->PopupMenu) : nullptr) {
      menu->ItemChosen(index);
    }
  });
}
