// The context menu's shared half: when it opens and what its choice runs.
#include "platform/ui/menu.h"

#include "platform/portable/backend.h"
#include "platform/ui/application.h"

namespace ombrelix {

TPopupMenu::TPopupMenu(TWinControl& owner, std::initializer_list<TMenuItem*> items)
    : owner_(owner), items_(items) {}

void TPopupMenu::Popup(int screenX, int screenY) {
  if (!AutoPopup || items_.empty()) return;
  ItemChosen(native::ChooseFromMenu(NativeOf(owner_), *this, TPoint{screenX, screenY}));
}

// After the menu has closed.
void TPopupMenu::ItemChosen(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  TMenuItem* item = items_[static_cast<size_t>(index)];
  Application.Guard([item] { item->Click(); });
}

}  // namespace ombrelix
