#include "platform/qt/accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>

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

// An object a screen reader finds nothing inside.
class LeafAccessible : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
};

// One part of a control (a day cell of the grid), asked through the
// control each time; it has no object of its own.
class PartAccessible : public LeafAccessible {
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

// The texts of a dialog that name no field, in the order they were made:
// a reader presenting the dialog leaves out those of fewer than three words
// ("Version 1.0"), so they are told together as its description, and each
// is marked as the dialog's (a label of the window), which leaves it out
// of that search.
QList<QLabel*> DialogLabels(QWidget* dialog) {
  QList<QLabel*> labels;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->buddy() || label->buddy() == dialog) labels << label;
  }
  return labels;
}

QString DialogTexts(QWidget* dialog) {
  QStringList texts;
  for (const QLabel* label : DialogLabels(dialog)) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  return texts.join(QLatin1Char('\n'));
}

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
      if (described.Role == QAccessible::Dialog && described.Value.isEmpty()) {
        const QString texts = DialogTexts(widget());
        if (!texts.isEmpty()) told << texts;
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

// Qt's own account of a widget, told through an object of ours that
// changes what Qt 6.4 gets wrong. Qt's object stays in Qt's cache, where the
// widget now finds ours; ours takes it along when it goes.
class QtAccount : public QAccessibleInterface {
 public:
  QtAccount(QAccessibleInterface* qts) : qts_(qts), qtsId_(QAccessible::uniqueId(qts)) {}
  ~QtAccount() override { QAccessible::deleteAccessibleInterface(qtsId_); }

  bool isValid() const override { return qts_->isValid(); }
  QObject* object() const override { return qts_->object(); }
  QWindow* window() const override { return qts_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return qts_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return qts_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qts_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qts_->parent(); }
  QAccessibleInterface* child(int index) const override { return qts_->child(index); }
  int childCount() const override { return qts_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return qts_->indexOfChild(child);
  }
  QString text(QAccessible::Text kind) const override { return qts_->text(kind); }
  void setText(QAccessible::Text kind, const QString& text) override { qts_->setText(kind, text); }
  QRect rect() const override { return qts_->rect(); }
  QAccessible::Role role() const override { return qts_->role(); }
  QAccessible::State state() const override { return qts_->state(); }
  QColor foregroundColor() const override { return qts_->foregroundColor(); }
  QColor backgroundColor() const override { return qts_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return qts_->interface_cast(type);
  }

 protected:
  QAccessibleInterface* Qts() const { return qts_; }

 private:
  QAccessibleInterface* qts_;
  QAccessible::Id qtsId_;
};

// A field: Qt 6.4 answers every offset with an empty attribute run, and a
// reader that splits the text by runs (Orca, by language) then drops the
// last character, or the whole text of one character. The text has one
// look throughout: one run.
class FieldAccessible : public QtAccount, public QAccessibleTextInterface {
 public:
  using QtAccount::QtAccount;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return Qts()->textInterface() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }
    return QtAccount::interface_cast(type);
  }

  void selection(int index, int* start, int* end) const override {
    Text()->selection(index, start, end);
  }
  int selectionCount() const override { return Text()->selectionCount(); }
  void addSelection(int start, int end) override { Text()->addSelection(start, end); }
  void removeSelection(int index) override { Text()->removeSelection(index); }
  void setSelection(int index, int start, int end) override {
    Text()->setSelection(index, start, end);
  }
  int cursorPosition() const override { return Text()->cursorPosition(); }
  void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
  QString text(int start, int end) const override { return Text()->text(start, end); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return Text()->textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return Text()->textAfterOffset(offset, type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return Text()->textAtOffset(offset, type, start, end);
  }
  int characterCount() const override { return Text()->characterCount(); }
  QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
  void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
  QString attributes(int offset, int* start, int* end) const override {
    const QString attributes = Text()->attributes(offset, start, end);
    *start = 0;
    *end = characterCount();
    return attributes;
  }

 private:
  QAccessibleTextInterface* Text() const { return Qts()->textInterface(); }
};

// A menu: Qt 6.4 finds the place of its items by their role alone, and so
// loses a switch told as a check box (a reader then takes it for gone).
class MenuAccessible : public QtAccount {
 public:
  using QtAccount::QtAccount;

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* menu = qobject_cast<const QMenu*>(object());
    const auto* action = child ? qobject_cast<const QAction*>(child->object()) : nullptr;
    if (menu && action) return static_cast<int>(menu->actions().indexOf(action));
    return QtAccount::indexOfChild(child);
  }
};

// Our menus' items, a switch told as one, on or off. Pressed through the
// menu's own keys, so that the menu returns the choice as for a user's.
constexpr char kMenuItemCheckable[] = "ombrelixCheckable";

class MenuItemAccessible : public LeafAccessible, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccessible(QAction* action) : action_(action) {}

  bool isValid() const override { return action_ && Menu(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return Menu() ? Menu()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Menu());
  }

  QString text(QAccessible::Text kind) const override {
    if (!action_) return {};
    if (kind == QAccessible::Name) return QString(action_->text()).remove(QLatin1Char('&'));
    if (kind == QAccessible::Accelerator) {
      return action_->shortcut().toString(QKeySequence::NativeText);
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QMenu* menu = Menu();
    if (!menu || !action_) return {};
    return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
  }
  // Qt 6.4 tells a reader neither a checkable state nor a check menu item:
  // a switch is a check box, which every reader tells as checked or not.
  QAccessible::Role role() const override {
    if (!action_) return QAccessible::MenuItem;
    if (action_->isSeparator()) return QAccessible::Separator;
    return Checkable() ? QAccessible::CheckBox : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    QMenu* menu = Menu();
    if (!menu || !action_) {
      state.invalid = true;
      return state;
    }
    state.invisible = !menu->isVisible() || !action_->isVisible();
    state.focused = menu->activeAction() == action_;
    state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, menu);
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checkable = Checkable();
    state.checked = action_->isChecked();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    return action_ && action_->isEnabled() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !action_ || !action_->isEnabled() || !Menu()) return;
    QPointer<QMenu> menu = Menu();
    QPointer<QAction> action = action_;
    QTimer::singleShot(0, menu, [menu, action] {
      if (!menu || !action) return;
      menu->setActiveAction(action);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(menu, &enter);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Menu() const { return action_ ? qobject_cast<QMenu*>(action_->parent()) : nullptr; }
  bool Checkable() const { return action_ && action_->property(kMenuItemCheckable).toBool(); }

  QPointer<QAction> action_;
};

QAccessibleInterface* Factory(const QString&, QObject* object);

// Qt's own account of a widget, from Qt's factories alone.
QAccessibleInterface* QtsAccountOf(QObject* object) {
  QAccessible::removeFactory(&Factory);
  QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(object);
  QAccessible::installFactory(&Factory);
  return qts;
}

// Asked as soon as Qt first hears of the widget, which may be before the
// control's object has taken it.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object)) {
    return action->property(kMenuItemCheckable).isValid() ? new MenuItemAccessible(action)
                                                           : nullptr;
  }
  const auto* hook = dynamic_cast<const WidgetHook*>(object);
  if (hook && qobject_cast<QLineEdit*>(object)) {
    QAccessibleInterface* qts = QtsAccountOf(object);
    return qts ? new FieldAccessible(qts) : nullptr;
  }
  if (qobject_cast<QMenu*>(object)) {
    QAccessibleInterface* qts = QtsAccountOf(object);
    return qts ? new MenuAccessible(qts) : nullptr;
  }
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

// While a window is hidden (being built, or put away), what changes in it
// is not told: a reader that hears a field's text set at creation takes
// the field for the focus and speaks it before any window is there. Its
// objects' creation, showing and hiding, and state changes are told.
bool TellsContent(QAccessible::Event type) {
  switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
      return true;
    default:
      return false;
  }
}

// A menu open over a window takes the keyboard from it, and Qt then tells
// the window active again after the menu's first item has the focus: a
// reader left the item for the window. The window is active all along.
bool ActivationUnderMenu(QAccessibleEvent* event, const QWidget* widget) {
  if (event->type() != QAccessible::StateChanged || !widget || !widget->isWindow()) return false;
  const QWidget* popup = QApplication::activePopupWidget();
  return popup && popup != widget &&
         static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active;
}

void Update(QAccessibleEvent* event) {
  const auto* widget = qobject_cast<const QWidget*>(event->object());
  if (widget && TellsContent(event->type()) && !widget->window()->isVisible()) return;
  if (ActivationUnderMenu(event, widget)) return;
  // To the platform, as with no handler.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Update);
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

void MarkDialogTexts(QWidget& dialog) {
  for (QLabel* label : DialogLabels(&dialog)) label->setBuddy(&dialog);
}

void MarkMenuItem(QAction& action, bool checkable) {
  action.setProperty(kMenuItemCheckable, checkable);
}

// Never focused, so no screen reader presents the change; its text is
// read afresh at every question.
void TSpinButton::AnnounceValue() {}

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    QAccessible::installUpdateHandler(&Update);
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
