// The context menu of a form and its items. The menu is built afresh each
// time it opens, so an item's caption, check mark and state are plain data
// that handlers change between openings.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace ombrelix {

struct TMenuItemSettings {
  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  // A switch: where the backend's menu can tell it (a checkable menu item),
  // screen readers hear it as checked or not checked. Only the mark of a
  // checked item is drawn either way.
  bool Checkable = false;
};

class TMenuItem {
 public:
  explicit TMenuItem(const TMenuItemSettings& settings)
      : Caption(settings.Caption),
        Checked(settings.Checked),
        Enabled(settings.Enabled),
        Checkable(settings.Checkable) {}
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // What choosing the item does: runs OnClick.
  void Click() {
    if (OnClick) OnClick();
  }

  std::string Caption;
  bool Checked;
  bool Enabled;
  bool Checkable;
  // Why the item cannot be chosen on this system (its form sets it from
  // what the backend says, e.g. TForm::TopmostUnavailable); told with the
  // item where the menu can tell it. Set: the item is shown disabled.
  std::string Unavailable;
  std::function<void()> OnClick;

  bool Available() const { return Enabled && Unavailable.empty(); }
};

// Opened at a screen point by the owner form's context-menu handling (a
// right-click on its background or labels, Shift+F10, the menu key). The
// chosen item's OnClick runs after the menu has closed, inside the
// application's guard, so a failure reaches the error box.
class TPopupMenu : public TPopupMenuBase {
 public:
  // The items are the form's members, listed in menu order; they outlive
  // the menu.
  TPopupMenu(TWinControl& owner, std::initializer_list<TMenuItem*> items);
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  // Shows the menu and waits until it closes (chosen or dismissed). Off
  // AutoPopup, the form's context-menu requests open nothing.
  void Popup(int screenX, int screenY) override;

  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The backend reports the item chosen (its index; -1 none): its OnClick
  // runs inside the application's guard.
  void ItemChosen(int index);
  bool AutoPopup = true;

 private:
  TWinControl& owner_;
  std::vector<TMenuItem*> items_;
};

}  // namespace ombrelix
