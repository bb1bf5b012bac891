// What screen readers learn of the controls Qt has no widget for: the
// accessible object of each such widget asks the control's object for its
// role, name and value (TWinControl::Describe, mapped to Qt's roles).
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace ombrelix {

struct AccessibleDescription {
  QAccessible::Role Role = QAccessible::NoRole;  // none: Qt's own account
  QString Name;
  QString Value;  // told as the object's description
};

// Makes Qt ask our controls first; repeated calls do nothing.
void InstallAccessibleFactory();
// Tells screen readers watching the widget that its value changed.
void AnnounceValueChange(QWidget* widget);

}  // namespace ombrelix
