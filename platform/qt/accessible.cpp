#include "platform/qt/accessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/calendar.h"
#include "platform/ui/spin_button.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

namespace {

QString ActionName(AccessibleAction action) {
  return action == AccessibleAction::Increase ? QAccessibleActionInterface::increaseAction()
                                              : QAccessibleActionInterface::decreaseAction();
}

AccessibleDescription DescribedBy(const WidgetHook& hook) {
  const NativeControl* native = hook.Native();
  return native ? native->Describe() : AccessibleDescription{};
}

// One part of a control (a day cell of the grid), asked through the
// control each time; it has no object of its own.
class PartAccessible : public QAccessibleInterface {
 public:
  PartAccessible(QWidget* widget, const WidgetHook& hook, int index)
      : widget_(widget), hook_(hook), index_(index) {}

  bool isValid() const override { return Part().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return widget_ ? widget_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    const std::optional<TAccessiblePart> part = Part();
    return part && kind == QAccessible::Name ? ToQString(part->Name) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const std::optional<TAccessiblePart> part = Part();
    const NativeControl* native = hook_.Native();
    if (!part || !native || !widget_) return {};
    const QPoint origin = widget_->mapToGlobal(native->ClientArea().topLeft());
    return QRect(origin.x() + part->Bounds.Left, origin.y() + part->Bounds.Top,
                 part->Bounds.Width(), part->Bounds.Height());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const std::optional<TAccessiblePart> part = Part();
    if (!part) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = part->Current;
    state.focused = part->Current && widget_->hasFocus();
    return state;
  }

 private:
  std::optional<TAccessiblePart> Part() const {
    if (!widget_) return std::nullopt;
    const AccessibleDescription described = DescribedBy(hook_);
    if (index_ >= static_cast<int>(described.Parts.size())) return std::nullopt;
    return described.Parts[static_cast<size_t>(index_)];
  }

  QPointer<QWidget> widget_;
  const WidgetHook& hook_;
  int index_;
};

// Asks the control each time: the object may outlive the control's
// object, and then falls back to Qt's account of the bare widget. A text
// (a panel's caption) is also told as text, which screen readers' reviews
// of the window read.
class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ControlAccessible(QWidget* widget, const WidgetHook& hook, QAccessible::Role role)
      : QAccessibleWidget(widget, role), hook_(hook) {}
  ~ControlAccessible() override {
    for (QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
  }

  // The parts, made as they are first asked for and kept, so that each
  // keeps its place on the bus.
  int childCount() const override {
    const AccessibleDescription described = Described();
    if (described.Parts.empty()) return QAccessibleWidget::childCount();
    return static_cast<int>(described.Parts.size());
  }
  QAccessibleInterface* child(int index) const override {
    const AccessibleDescription described = Described();
    if (described.Parts.empty()) return QAccessibleWidget::child(index);
    if (index < 0 || index >= static_cast<int>(described.Parts.size())) return nullptr;
    while (static_cast<int>(parts_.size()) <= index) {
      parts_.push_back(QAccessible::registerAccessibleInterface(
          new PartAccessible(widget(), hook_, static_cast<int>(parts_.size()))));
      partNames_.push_back(described.Parts[parts_.size() - 1].Name);
    }
    const auto at = static_cast<size_t>(index);
    // Another date in this place is another cell: screen readers present a
    // focus move to a new object, never one to the object they are on.
    if (partNames_[at] != described.Parts[at].Name) {
      QAccessible::deleteAccessibleInterface(parts_[at]);
      parts_[at] =
          QAccessible::registerAccessibleInterface(new PartAccessible(widget(), hook_, index));
      partNames_[at] = described.Parts[at].Name;
    }
    return QAccessible::accessibleInterface(parts_[at]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (QAccessible::accessibleInterface(parts_[i]) == child) return static_cast<int>(i);
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* focusChild() const override {
    const AccessibleDescription described = Described();
    for (size_t i = 0; i < described.Parts.size(); ++i) {
      if (described.Parts[i].Current && widget()->hasFocus()) return child(static_cast<int>(i));
    }
    return QAccessibleWidget::focusChild();
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      const AccessibleDescription described = Described();
      const bool told = described.Role == QAccessible::StaticText ||
                        (described.Role == QAccessible::SpinBox && !described.Value.isEmpty());
      return told ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // The text: the name, read only, with no caret or selection.
  QString text(int start, int end) const override { return Shown().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QAccessible::Role role() const override {
    const AccessibleDescription described = Described();
    return described.Role != QAccessible::NoRole ? described.Role : QAccessibleWidget::role();
  }

  QString text(QAccessible::Text kind) const override {
    const AccessibleDescription described = Described();
    if (described.Role == QAccessible::NoRole) return QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name) return described.Name;
    if (kind == QAccessible::Description) {
      // A spin button's value is its text, which screen readers speak.
      QStringList told;
      if (!described.Value.isEmpty() && described.Value != described.Name &&
          described.Role != QAccessible::SpinBox) {
        told << described.Value;
      }
      if (!described.Description.isEmpty()) told << described.Description;
      if (!told.isEmpty()) return told.join(QStringLiteral(". "));
    }
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    const AccessibleDescription described = Described();
    if (described.Actions == 0) return QAccessibleWidget::actionNames();
    QStringList names;
    for (AccessibleAction action : kAccessibleActions) {
      if (described.Actions & ActionBit(action)) names << ActionName(action);
    }
    return names;
  }

  // Answered at once; the action runs from the event loop, where an error
  // box may wait without holding the screen reader's call.
  void doAction(const QString& name) override {
    const AccessibleDescription described = Described();
    if (described.Actions == 0) {
      QAccessibleWidget::doAction(name);
      return;
    }
    for (AccessibleAction action : kAccessibleActions) {
      if ((described.Actions & ActionBit(action)) == 0 || ActionName(action) != name) continue;
      const WidgetHook* hook = &hook_;
      QTimer::singleShot(0, widget(), [hook, action] {
        try {
          if (NativeControl* native = hook->Native()) {
            native->Control().AccessibleActionRequested(action);
          }
        } catch (...) {
          Application.HandleException(std::current_exception());
        }
      });
      return;
    }
  }

 private:
  AccessibleDescription Described() const { return DescribedBy(hook_); }
  // A text's name, a spin button's value (the month or year it steps).
  QString Shown() const {
    const AccessibleDescription described = Described();
    return described.Role == QAccessible::SpinBox ? described.Value : described.Name;
  }

  const WidgetHook& hook_;
  mutable std::vector<QAccessible::Id> parts_;
  mutable std::vector<std::string> partNames_;  // each part's name when it was made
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
    case AccessibleRole::Frame:
      return QAccessible::Window;
    case AccessibleRole::Dialog:
      return QAccessible::Dialog;
    case AccessibleRole::Pane:
      return QAccessible::Pane;
    case AccessibleRole::None:
      break;
  }
  return QAccessible::NoRole;
}

}  // namespace

AccessibleDescription NativeControl::Describe() const {
  const TAccessible described = control_.Describe();
  return {RoleOf(described.Role),
          ToQString(described.Name),
          ToQString(described.Value.value_or(std::string())),
          ToQString(described.Description),
          described.Actions,
          AccessibleParts()};
}

void TCalendar::AnnounceDate() {
  AnnounceValueChange(WidgetOf(*this));
}

// Never focused, so no screen reader presents the change; its text is
// read afresh at every question.
void TSpinButton::AnnounceValue() {}

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

// Orca presents a change of the focused object's name, not of its
// description.
void AnnounceValueChange(QWidget* widget) {
  if (!widget) return;
  QAccessibleEvent named(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent described(widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
  if (!widget->hasFocus()) return;
  const auto* hook = dynamic_cast<const WidgetHook*>(widget);
  const std::vector<TAccessiblePart> parts =
      hook ? DescribedBy(*hook).Parts : std::vector<TAccessiblePart>();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].Current) continue;
    QAccessibleEvent focused(widget, QAccessible::Focus);
    focused.setChild(static_cast<int>(i));
    QAccessible::updateAccessibility(&focused);
  }
}

}  // namespace ombrelix
