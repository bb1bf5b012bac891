// The context menu: a system pop-up menu made for one opening, tracked with
// TPM_RETURNCMD so the choice comes back here instead of as a WM_COMMAND
// that could reach the wrong window.
#include "platform/ui/menu.h"

#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

// Owns the menu handle for one opening.
class MenuHandle {
 public:
  MenuHandle() : handle_(CreatePopupMenu()) {
    if (!handle_) ThrowLastError("CreatePopupMenu");
  }
  MenuHandle(const MenuHandle&) = delete;
  MenuHandle& operator=(const MenuHandle&) = delete;
  ~MenuHandle() { DestroyMenu(handle_); }
  HMENU Get() const { return handle_; }

 private:
  HMENU handle_;
};

}  // namespace

int native::ChooseFromMenu(NativeControl& ownerControl, TPopupMenu& popup, TPoint screen) {
  MenuHandle menu;
  // Command ids are the item's position plus one: 0 means nothing chosen.
  UINT_PTR id = 1;
  for (const TMenuItem* item : popup.Items()) {
    const UINT flags = MF_STRING | (item->Checked ? MF_CHECKED : MF_UNCHECKED) |
                       (item->Available() ? MF_ENABLED : MF_GRAYED);
    if (!AppendMenuA(menu.Get(), flags, id++, item->Caption.c_str())) ThrowLastError("AppendMenu");
  }

  HWND owner = ownerControl.Handle();
  // Without the owner in the foreground the menu would not close when the
  // user clicks elsewhere.
  SetForegroundWindow(owner);
  const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
  const int chosen =
      static_cast<int>(TrackPopupMenu(menu.Get(), flags, screen.X, screen.Y, 0, owner, nullptr));
  // Lets the menu loop's exit finish before the next message.
  PostMessageA(owner, WM_NULL, 0, 0);
  return chosen - 1;
}

}  // namespace ombrelix
