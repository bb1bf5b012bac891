// The context menu's Qt primitive: a QMenu made for one opening; exec
// returns the choice here.
#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <vector>

#include "platform/portable/backend.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

namespace {

constexpr char kMarked[] = "ombrelixMarked";

// Only a set mark is drawn, as in the Windows menu: a switch that is off
// shows no empty box, and a menu with no mark set keeps no column for one,
// while screen readers still hear the switch as not checked.
class SetMarksOnly : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuItem) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        const QStyleOptionMenuItem drawn = AsDrawn(*item, widget);
        QProxyStyle::drawControl(element, &drawn, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_MenuItem) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        const QStyleOptionMenuItem measured = AsDrawn(*item, widget);
        return QProxyStyle::sizeFromContents(type, &measured, size, widget);
      }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

 private:
  static QStyleOptionMenuItem AsDrawn(const QStyleOptionMenuItem& item, const QWidget* menu) {
    QStyleOptionMenuItem drawn(item);
    if (!drawn.checked) drawn.checkType = QStyleOptionMenuItem::NotCheckable;
    drawn.menuHasCheckableItems = menu && menu->property(kMarked).toBool();
    return drawn;
  }
};

}  // namespace

int native::ChooseFromMenu(NativeControl& owner, const std::vector<TMenuItem*>& items,
                           TPoint screen) {
  QMenu menu(owner.Widget());
  // Made once, on the application's style, and kept to the end.
  static SetMarksOnly* const style = new SetMarksOnly;
  menu.setStyle(style);
  bool marked = false;
  std::vector<QAction*> actions;
  for (const TMenuItem* item : items) {
    QAction* action = menu.addAction(ToQString(item->Caption));
    action->setCheckable(item->Checkable || item->Checked);
    action->setChecked(item->Checked);
    marked = marked || item->Checked;
    action->setEnabled(item->Enabled);
    actions.push_back(action);
  }
  menu.setProperty(kMarked, marked);
  QAction* chosen = menu.exec(QPoint(screen.X, screen.Y));
  for (size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == chosen) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ombrelix
