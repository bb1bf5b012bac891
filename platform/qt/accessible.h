// What screen readers learn of the controls Qt has no widget for, and of the
// forms: the accessible object of each such widget asks the control's
// object for its role, name, value and actions (TWinControl::Describe,
// mapped to Qt's roles and actions).
#pragma once

#include <QAccessible>
#include <QString>

#include <vector>

#include "platform/ui/types.h"

class QAction;
class QWidget;

namespace ombrelix {

struct AccessibleDescription {
  QAccessible::Role Role = QAccessible::NoRole;  // none: Qt's own account
  QString Name;
  QString Value;  // a spin button's text; else told in the description, unless it is the name
  QString Description;                 // told in the description, after the value
  unsigned Actions = 0;                // ActionBit each
  std::vector<TAccessiblePart> Parts;  // bounds on the control's client area
};

// Makes Qt ask our controls first; repeated calls do nothing.
void InstallAccessibleFactory();
// Before a dialog shows: its texts that name no field are told as its
// description (see accessible.cpp).
void MarkDialogTexts(QWidget& dialog);
// Makes an item of one of our menus told by our own accessible object:
// Qt's tells no switch that is off (no checkable state).
void MarkMenuItem(QAction& action, bool checkable);
// Tells screen readers watching the widget that its name and value changed,
// and, while it has the focus, that the focus moved to its current part (a
// part named anew, a day of another month, is a new object, so that the
// move is heard even where the part's place stays).
void AnnounceValueChange(QWidget* widget);

}  // namespace ombrelix
