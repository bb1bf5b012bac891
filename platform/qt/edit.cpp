// The edit field's Qt half: a QLineEdit whose typed characters, context
// menu and focus go through the control first.
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "platform/portable/backend.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ombrelix {

namespace {

// One text line plus a two-pixel border and a pixel of room above and
// below, as high as the Windows field.
int AutoHeight(const TFont& font) {
  return QFontMetrics(ToQFont(font)).height() + 2 * 2 + 2;
}

class EditNative : public NativeControl {
 public:
  explicit EditNative(TEdit& edit) : NativeControl(edit), edit_(edit) {}

  void Create(const TEditSettings& settings) {
    ControlWidget<QLineEdit>* widget = nullptr;
    {
      const ApplicationFontWhile font(ToQFont(edit_.Font()));
      widget = new ControlWidget<QLineEdit>(*this);
    }
    widget->setText(ToQString(settings.Text));
    widget->setReadOnly(settings.ReadOnly);
    widget->setMaxLength(TEdit::Capacity());  // in place of Qt's 32,767
    // Fields that are no tab stops still take the focus when clicked.
    widget->setFocusPolicy(settings.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(settings.Color));
    palette.setColor(QPalette::Text, ToQColor(edit_.Font().Color));
    widget->setPalette(palette);
    TRect rect = RectOf(settings.Bounds);
    if (settings.AutoSize) rect.Bottom = rect.Top + AutoHeight(edit_.Font());
    Adopt(widget, rect);
    // Typing, deleting, pasting and SetText all change the text.
    changed_ = QObject::connect(widget, &QLineEdit::textChanged, widget,
                                [this] { Application.Guard([this] { edit_.Changed(); }); });
    edited_ = QObject::connect(widget, &QLineEdit::textEdited, widget, [this](const QString& text) {
      ++edits_;
      // What the edit's undo step holds: at most the text before and after.
      held_ += shownLength_ + text.size();
      shownLength_ = text.size();
    });
    shown_ = QObject::connect(widget, &QLineEdit::textChanged, widget,
                              [this](const QString& text) { shownLength_ = text.size(); });
    shownLength_ = widget->text().size();
    // Typed or pasted past the limit.
    rejected_ = QObject::connect(widget, &QLineEdit::inputRejected, widget,
                                 [this] { Application.Guard([this] { edit_.TextCut(); }); });
  }

  ~EditNative() override {
    QObject::disconnect(changed_);
    QObject::disconnect(edited_);
    QObject::disconnect(shown_);
    QObject::disconnect(rejected_);
  }

  QLineEdit* LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

  bool Event(QEvent& event) override {
    switch (event.type()) {
      case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent&>(event));
      case QEvent::MouseButtonPress:
        // A middle-click pastes too.
        BoundUndoHistory();
        return NativeControl::Event(event);
      case QEvent::ContextMenu: {
        BoundUndoHistory();  // its Paste edits
        // Shift+F10 and the menu key open the form's menu, the program's
        // only way to its commands; a right-click keeps the field's edit
        // menu.
        auto& request = static_cast<QContextMenuEvent&>(event);
        if (request.reason() == QContextMenuEvent::Keyboard) {
          const KeyboardMenuRequest fromKeyboard;
          if (edit_.KeyboardMenuRequested()) {
            request.accept();
            return true;
          }
        }
        return Default(event);
      }
      default:
        return NativeControl::Event(event);
    }
  }

  std::string Text() const override { return FromQString(LineEdit()->text()); }
  void SetText(const std::string& text) override { LineEdit()->setText(ToQString(text)); }

 private:
  // Ours alone: Qt's own connections to the widget, such as the
  // accessibility cache's to its destroyed signal, must stay.
  QMetaObject::Connection changed_;
  QMetaObject::Connection edited_;
  QMetaObject::Connection rejected_;
  QMetaObject::Connection shown_;

  // Qt keeps every edit for undo, so typing value after value grew the
  // memory without end, and 300 pastes of a full field took 54 MB. Before
  // the user edits again, a history long in edits or in the text it holds
  // is dropped (text, selection and caret kept): the last edits stay
  // undoable.
  static constexpr int kUndoEdits = 100;
  static constexpr qsizetype kUndoCharacters = 100000;
  int edits_ = 0;
  qsizetype held_ = 0;
  qsizetype shownLength_ = 0;
  void BoundUndoHistory() {
    if (edits_ < kUndoEdits && held_ < kUndoCharacters) return;
    edits_ = 0;
    held_ = 0;
    QLineEdit* field = LineEdit();
    const int caret = field->cursorPosition();
    const int start = field->selectionStart();
    const int length = field->selectionLength();
    const bool modified = field->isModified();
    {
      const QSignalBlocker quiet(field);
      field->setText(field->text());  // the one call that clears the history
      if (start < 0) {
        field->setCursorPosition(caret);
      } else if (caret == start) {
        field->setSelection(start + length, -length);
      } else {
        field->setSelection(start, length);
      }
    }
    field->setModified(modified);
  }

  // A character the key types goes to the form's handler first; a swallowed
  // one never reaches the field, so nothing is inserted.
  bool KeyPress(QKeyEvent& event) {
    BoundUndoHistory();
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() >= 0x80) return Default(event);
    const char typed = static_cast<char>(text[0].unicode());
    const char key = edit_.KeyPressed(typed);
    if (key == 0) {
      event.accept();
      return true;
    }
    if (key == typed) return Default(event);
    QKeyEvent replaced(QEvent::KeyPress, event.key(), event.modifiers(),
                       QString(QChar::fromLatin1(key)));
    return Default(replaced);
  }

  TEdit& edit_;
};

QLineEdit* LineEditOf(const NativeControl& native) {
  return static_cast<const EditNative&>(native).LineEdit();
}

}  // namespace

void TEdit::CreateNative(const TEditSettings& settings) {
  MakeNative<EditNative>(*this, settings);
}

void TEdit::SelectAll() {
  LineEditOf(NativeOf(*this))->selectAll();
}

TEditSelection TEdit::Selection() const {
  const QLineEdit* field = LineEditOf(NativeOf(*this));
  const int caret = field->cursorPosition();
  if (!field->hasSelectedText()) return {caret, caret};
  const int start = field->selectionStart();
  const int end = start + field->selectionLength();
  return {caret == start ? end : start, caret};
}

void TEdit::SetSelection(TEditSelection selection) {
  QLineEdit* field = LineEditOf(NativeOf(*this));
  if (selection.Anchor == selection.Caret) {
    field->setCursorPosition(selection.Caret);
  } else {
    field->setSelection(selection.Anchor, selection.Caret - selection.Anchor);
  }
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  LineEditOf(NativeOf(*this))->setReadOnly(readOnly);
}

}  // namespace ombrelix
