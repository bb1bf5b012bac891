// The pop-up menu: the page's menu, opened without waiting; the choice
// comes back as an event.
#include <string>
#include <vector>

#include "platform/portable/backend.h"
#include "platform/ui/menu.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

namespace native {

// Each item's caption, its mark ("1" checked, "0" a switch not checked,
// empty none), whether it can be chosen ("1" or "0") and why not.
int ChooseFromMenu(NativeControl& owner, TPopupMenu& menu, TPoint screen) {
  Page& page = ThePage();
  std::string captions, checks, enabled, unavailable;
  const std::vector<TMenuItem*>& items = menu.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TMenuItem& item = *items[i];
    if (i > 0) {
      captions += '\x1E';
      checks += '\x1E';
      enabled += '\x1E';
      unavailable += '\x1E';
    }
    captions += item.Caption;
    checks += item.Checked ? "1" : item.Checkable ? "0" : "";
    enabled += item.Available() ? "1" : "0";
    unavailable += item.Unavailable;
  }
  page.menu = &menu;
  page.menuOwner = &owner;
  ombrelix_dom_open_menu(owner.Id, captions.c_str(), checks.c_str(), enabled.c_str(),
                         unavailable.c_str(), screen.X, screen.Y);
  return -1;
}

}  // namespace native

}  // namespace ombrelix

// The item at index chosen in the menu the element opened.
OMBRELIX_WEB_EVENT void ombrelix_web_menu_chosen(ombrelix::NativeControl* native, int index) {
  ombrelix::Report([=] {
    ombrelix::Page& page = ombrelix::ThePage();
    ombrelix::TPopupMenu* menu = page.menuOwner == native ? page.menu : nullptr;
    page.menu = nullptr;
    page.menuOwner = nullptr;
    if (menu) menu->ItemChosen(index);
  });
}
