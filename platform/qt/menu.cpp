// The context menu's Qt primitive: a QMenu made for one opening; exec
// returns the choice here.
#include "platform/ui/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QTimer>

#include <vector>

#include "platform/portable/backend.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

int native::ChooseFromMenu(NativeControl& owner, TPopupMenu& popup, TPoint screen) {
  QMenu menu(owner.Widget());
  std::vector<QAction*> actions;
  for (const TMenuItem* item : popup.Items()) {
    QAction* action = menu.addAction(ToQString(item->Caption));
    // Only a set mark is drawn, as in the Windows menu: an item that is not
    // checked shows no empty box. A switch is told as one all the same
    // (the item's accessible object, accessible.cpp).
    action->setCheckable(item->Checked);
    action->setChecked(item->Checked);
    action->setEnabled(item->Available());
    MarkMenuItem(*action, item->Checkable);
    actions.push_back(action);
  }
  // Opened from the keyboard, the first item is current at once, as the
  // first arrow key would make it, so that it is heard with the menu.
  if (KeyboardMenuRequest::Active()) {
    QTimer::singleShot(0, &menu, [&menu] {
      if (menu.activeAction()) return;
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(&menu, &down);
    });
  }
  QAction* chosen = menu.exec(QPoint(screen.X, screen.Y));
  for (size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == chosen) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ombrelix
