// The edit field's Qt half: a QLineEdit whose typed characters, context
// menu and focus go through the control first.
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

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
    auto* widget = new ControlWidget<QLineEdit>(*this);
    widget->setText(ToQString(settings.Text));
    widget->setReadOnly(settings.ReadOnly);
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
  }

  ~EditNative() override { QObject::disconnect(changed_); }

  QLineEdit* LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

  bool Event(QEvent& event) override {
    switch (event.type()) {
      case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent&>(event));
      case QEvent::ContextMenu: {
        // Shift+F10 and the menu key open the form's menu, the program's
        // only way to its commands; a right-click keeps the field's edit
        // menu.
        auto& request = static_cast<QContextMenuEvent&>(event);
        if (request.reason() == QContextMenuEvent::Keyboard && edit_.KeyboardMenuRequested()) {
          request.accept();
          return true;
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
  // A character the key types goes to the form's handler first; a swallowed
  // one never reaches the field, so nothing is inserted.
  bool KeyPress(QKeyEvent& event) {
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

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  LineEditOf(NativeOf(*this))->setReadOnly(readOnly);
}

}  // namespace ombrelix
