// A top-level window with its controls: border and caption buttons, focus
// and tab order, dialog keys, activation, closing, modal showing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

class NativeModal;  // the backend's state of one modal showing

struct TFormSettings {
  std::string Caption;
  TFormBorderStyle BorderStyle = bsSizeable;
  TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = poDesigned;
  int Left = 0;  // the window's outer top left on the screen
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  int Width = 0;  // the outer size, used instead of the client size when given
  int Height = 0;
  TColor Color = clBtnFace;
  TFont Font;
};

// Created hidden. The first form created through Application.CreateForm is
// the main form: closing it ends the program.
class TForm : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  explicit TForm(const TFormSettings& settings);
  ~TForm() override;
  TForm* AsForm() const override { return const_cast<TForm*>(this); }

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  void Show();  // shows and activates; entry selects the active control's text
  // Shows without taking the activation (a splash window), so no entry and
  // no OnActivate; the window manager then leaves it undecorated in place.
  void ShowInactive();
  void Hide();
  // Asks OnClose (default action caHide): caNone keeps the form; closing the
  // main form ends the program's message loop; a modal form ends its loop.
  void Close();
  // Disables the program's other windows and runs a nested loop until
  // ModalResult is set or the form is closed.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result);  // on a modal form: ends its loop
  bool IsModal() const { return modal_; }

  TWinControl* ActiveControl() const { return focused_; }
  // Focuses the control now if the form is active, otherwise on activation.
  void SetActiveControl(TWinControl* control);
  // The next (or previous) tab stop after the focused control, wrapping.
  void SelectNext(bool forward = true);
  // Asks the window for the next (or previous) tab stop, as a dialog asks
  // for its next control; the window's answer is SelectNext.
  void SendNextDialogControl(bool backward = false);
  // Enter, Escape and Tab before the focused control sees them; true: used.
  bool HandleDialogKey(DialogKey key, bool shift);

  // Stay in (or leave) the band of windows kept above all others; position,
  // size and focus unchanged.
  void SetTopmost(bool topmost);
  bool Topmost() const;
  // Why the system cannot keep a window above all others (empty: it can),
  // in the program's language.
  std::string TopmostUnavailable() const;

  // Show and paint at once, children included.
  void Repaint();

  TPopupMenuBase* PopupMenu = nullptr;
  std::function<void(TCloseAction& action)> OnClose;
  // Shown, or activated from another window of the program; not when the
  // user comes back from another application.
  std::function<void()> OnActivate;
  // The system ended the form's stay in the topmost band by itself (the
  // user closed the floating window that held it).
  std::function<void()> OnTopmostEnded;

  // The focus arrived at one of the form's controls (FocusArrived tells it)
  // (byClick: by a left click on it). Exits the previous control, and unless
  // its OnExit failed, enters the new one.
  void ControlFocused(TWinControl& control, bool byClick);
  // The backend reports: the window became the active one (not minimized);
  // fromOwnWindow: the activation came from another window of the program.
  void Activated(bool fromOwnWindow);
  // The backend reports: the window itself got the focus (back from
  // minimized); the remembered control takes it again.
  void FocusReturned();
  void ControlDestroyed(TWinControl& control);
  bool TearingDown() const { return tearingDown_; }
  // Never shown nor reached since it was made hidden beside the main form:
  // its windows are still to be made (platform/portable/backend.h).
  bool WindowsWait() const { return windowsWait_; }
  // A dialog (its border bsDialog) or a frame, named by its caption.
  TAccessible Describe() const override;
  // The backend reports Tab, Enter or Escape pressed in the form, before
  // the focused control sees it; ctrlOrAlt: with Ctrl, Alt (or Meta) held,
  // which leaves it to the control. True: the form used it.
  bool DialogKeyPressed(DialogKey key, bool shift, bool ctrlOrAlt);
  // The backend reports a request for the context menu: at a screen point
  // (a right-click), or from the keyboard (none), which opens it at the
  // focused control or else at the form's corner. False: no menu, the
  // system's own handling.
  bool ContextMenuRequested(std::optional<TPoint> screenPoint);
  // The backend reports that the system took the form out of the topmost
  // band by itself: OnTopmostEnded, while the form is live.
  void TopmostEnded();
  // Where nothing may block (platform/portable/backend.h): ends the modal
  // showing once its result is set or the form hidden; true: it ended.
  bool ModalStep();

 private:
  void CreateNative(const TFormSettings& settings);
  bool IsActive() const;  // the active window of the system
  void Minimize();
  // The modal loop's check before each message: a result set asks OnClose
  // (caNone keeps the form open and the result cleared); a form hidden
  // meanwhile is cancelled. True: the loop ends.
  bool ModalEnded();
  void EndModal();
  void EnterOnShow();
  void RestoreFocus();
  std::vector<TWinControl*> TabOrderList();
  TWinControl* FindButton(bool defaultButton);

  friend class NativeSlot;
  // The form and the controls whose windows wait for its first showing, in
  // the order they were made, linked through their slots.
  TWinControl* firstWaiting_ = nullptr;
  TWinControl* lastWaiting_ = nullptr;

  // Made hidden beside the program's main form: its window and its
  // controls' wait until it is first shown or one of them is reached.
  bool windowsWait_;
  TWinControl* focused_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool floatsWhileModal_ = false;  // put in the topmost band for its showing
  bool enterOnActivate_ = false;  // set by Show: the next activation is the window opening
  bool restoringFocus_ = false;   // activation puts the remembered focus back
  bool tearingDown_ = false;
  bool dialog_ = false;
  bool freeOnModalEnd_ = false;  // its OnClose said caFree
  NativeModal* modalState_ = nullptr;
};

}  // namespace ombrelix
