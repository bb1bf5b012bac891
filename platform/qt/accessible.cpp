#include "platform/qt/accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/ui/calendar.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

namespace {

// Asks the control each time: the object may outlive the control's
// object, and then falls back to Qt's account of the bare widget.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, const WidgetHook& hook, QAccessible::Role role)
      : QAccessibleWidget(widget, role), hook_(hook) {}

  QAccessible::Role role() const override {
    const AccessibleDescription described = Described();
    return described.Role != QAccessible::NoRole ? described.Role : QAccessibleWidget::role();
  }

  QString text(QAccessible::Text kind) const override {
    const AccessibleDescription described = Described();
    if (described.Role == QAccessible::NoRole) return QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name) return described.Name;
    if (kind == QAccessible::Description && !described.Value.isEmpty()) return described.Value;
    return QAccessibleWidget::text(kind);
  }

 private:
  AccessibleDescription Described() const {
    const NativeControl* native = hook_.Native();
    return native ? native->Describe() : AccessibleDescription{};
  }

  const WidgetHook& hook_;
};

// Asked as soon as Qt first hears of the widget, which may be before the
// control's object has taken it.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  const auto* hook = dynamic_cast<const WidgetHook*>(object);
  const NativeControl* native = hook ? hook->Native() : nullptr;
  // Widgets Qt has a class for (fields, buttons, labels) keep Qt's account.
  if (!native || object->metaObject() != &QWidget::staticMetaObject) return nullptr;
  const AccessibleDescription described = native->Describe();
  if (described.Role == QAccessible::NoRole) return nullptr;
  return new ControlAccessible(static_cast<QWidget*>(object), *hook, described.Role);
}

QAccessible::Role RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Text:
      return QAccessible::StaticText;
    case AccessibleRole::PushButton:
      return QAccessible::PushButton;
    case AccessibleRole::SpinButton:
      return QAccessible::SpinBox;
    case AccessibleRole::Table:
      return QAccessible::Table;
    case AccessibleRole::None:
      break;
  }
  return QAccessible::NoRole;
}

}  // namespace

AccessibleDescription NativeControl::Describe() const {
  const TAccessible described = control_.Describe();
  return {RoleOf(described.Role), ToQString(described.Name),
          ToQString(described.Value.value_or(std::string()))};
}

void TCalendar::AnnounceDate() {
  AnnounceValueChange(WidgetOf(*this));
}

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void AnnounceValueChange(QWidget* widget) {
  if (!widget) return;
  QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace ombrelix
