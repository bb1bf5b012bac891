// The error box as a Qt message box.
#pragma once

#include <QString>
#include <QWidget>

namespace ombrelix {

// The stop icon, the text and one OK button that Enter and Escape press;
// modal, over `owner` (null: the screen's centre); the window active before
// is active again afterwards. The text is shown as it stands, never as
// markup, so a typed "<b>" comes back as typed.
void ShowErrorMessage(QWidget* owner, const QString& caption, const QString& text, bool topmost);

}  // namespace ombrelix
