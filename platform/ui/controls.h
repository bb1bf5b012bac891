// The window layer's controls. A control is either a window of its own
// (TWinControl: forms, edits, labels, panels, buttons, the grid) or a
// windowless graphic painted by its parent (TGraphicControl: bevels,
// images). Each control is built from one settings aggregate and owns
// everything it creates; copying is disabled.
//
// How a backend plugs in: these headers name no system type. Each windowed
// control owns one NativeControl, the backend's object for it (for Win32
// its window, for Qt its widget), which the backend defines together with
// NativeControlDeleter and reaches through NativeOf; the application owns a
// NativeApplication likewise. Every member is defined once, in
// platform/portable (the library ombrelix_platform_shared, compiled into
// the backend's own), over the primitives platform/portable/backend.h
// lists; a backend defines those, each control's CreateNative, and turns
// the user's actions into the calls these headers mark "the backend
// reports".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/types.h"

namespace ombrelix {

class NativeControl;  // the backend's object behind one windowed control
struct NativeControlDeleter {
  void operator()(NativeControl* native) const;  // where the type is complete
};
using NativeControlPtr = std::unique_ptr<NativeControl, NativeControlDeleter>;

class TWinControl;
class TForm;

// What a control's window is made from, step by step: its settings as
// given, or a copy kept while the window waits (made, then freed; or freed
// unmade).
enum class WindowStep { Make, MakeFromCopy, DropCopy };

// A windowed control's hold on its backend object. Until the object has its
// window, the slot names the form whose windows wait to be made (a hidden
// form's, platform/portable/backend.h MakeNative) and keeps what makes this
// one; any way to the object first makes them, so that the rest of the
// layer never meets a control without its window.
class NativeSlot {
 public:
  using MakeWindow = void (*)(TWinControl& control, void* settings, WindowStep step);

  NativeControl& operator*() const {
    if (waitingFor_) MakeWaitingWindows(*waitingFor_);
    return *native_;
  }
  NativeControl* operator->() const { return &**this; }
  NativeControl* get() const { return native_ ? &**this : nullptr; }
  explicit operator bool() const { return native_ != nullptr; }
  void reset() { native_.reset(); }
  NativeSlot& operator=(NativeControlPtr native) {
    native_ = std::move(native);
    return *this;
  }

  // For MakeNative: whether the control's window waits for its form's
  // first showing; if so, CreateLater keeps the copy of its settings and
  // the step that makes the window from it.
  static bool WindowWaits(const TWinControl& control);
  static void CreateLater(TWinControl& control, void* settings, MakeWindow make);

 private:
  friend class TWinControl;
  friend class TForm;
  // Makes the windows waiting on the form, in the order of their controls'
  // creation (platform/portable/form.cpp).
  static void MakeWaitingWindows(TForm& form);
  // A control going before its window was made leaves the form's list.
  static void Forget(TWinControl& control);

  NativeControlPtr native_;
  TForm* waitingFor_ = nullptr;
  void* settings_ = nullptr;
  MakeWindow make_ = nullptr;
  TWinControl* nextWaiting_ = nullptr;
};

class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  TWinControl* Parent() const { return parent_; }
  // Where the control lies on its parent's client area, in screen pixels.
  virtual TRect BoundsRect() const = 0;
  virtual bool Visible() const = 0;

 protected:
  explicit TControl(TWinControl* parent) : parent_(parent) {}

 private:
  TWinControl* parent_;
};

// Drawn by its parent, under the parent's child windows.
class TGraphicControl : public TControl {
 public:
  ~TGraphicControl() override;
  TRect BoundsRect() const override;
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible);
  virtual void Paint(Canvas& canvas) = 0;

 protected:
  TGraphicControl(TWinControl& parent, const TBounds& bounds, TAlign align = alNone);
  void Invalidate();

 private:
  TBounds bounds_;
  TAlign align_;
  bool visible_ = true;
};

// A control with a window of its own.
class TWinControl : public TControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  ~TWinControl() override;

  WindowHandle Handle() const;
  TRect BoundsRect() const override;
  // The client area, its top left at 0,0, in screen pixels.
  TRect ClientRect() const;
  bool Visible() const override;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Tab order among the siblings; the form moves the focus along it.
  bool TabStop() const { return tabStop_; }
  int TabOrder() const { return tabOrder_; }
  bool CanFocus() const;  // visible and enabled, up to the form
  void SetFocus();
  bool Focused() const;

  TForm* ParentForm() const;
  // The form is there and not being torn down: only then do the user's
  // actions reach the handlers.
  bool FormIsLive() const;
  const std::vector<TWinControl*>& Children() const { return children_; }
  const std::vector<TGraphicControl*>& Graphics() const { return graphics_; }

  TColor Color() const { return color_; }
  const TFont& Font() const { return font_; }

  // Focus moves within the form; exceptions leave them to the error box.
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

  // Dialog keys: whether the control, when focused, takes the key itself
  // (otherwise the form uses it: Tab moves on, Enter and Escape press the
  // default and cancel buttons).
  virtual bool WantsKey(DialogKey key) const;
  // Buttons: pressed by Enter (IsDefault) or Escape (IsCancel) anywhere in
  // the form, and by Enter when focused themselves.
  virtual bool IsButton() const { return false; }
  virtual bool IsDefault() const { return false; }
  virtual bool IsCancel() const { return false; }
  virtual void Click() {}
  // The form itself, for a form: a control is known for one without asking
  // its type at run time (the programs carry no type information).
  virtual TForm* AsForm() const { return nullptr; }
  // The backend reports a press of the control (a button): Click, while the
  // form is live.
  void Clicked();
  // The backend reports: the keyboard focus arrived at the control (byClick:
  // by a left click on it); the form's focus move follows unless the form is
  // being torn down.
  void FocusArrived(bool byClick);

  // Paints the client area (background, then graphic controls); the
  // backend paints the controls it draws itself through it, and transparent
  // labels paint what lies under them.
  virtual void PaintClient(Canvas& canvas);
  void Invalidate();
  void Update();  // paint now what is invalid, children included

  // Called by the form during a focus move: entry of the newly focused
  // control; keyboardEntry is false for a click on it.
  virtual void DoEnter(bool keyboardEntry);
  virtual void DoExit();
  // Where the user was in the control's contents (an edit's selection and
  // caret), kept by the form while a box of the program is up and given
  // back with the focus: some toolkits drop it when the focus leaves.
  virtual void KeepPlace() {}
  virtual void RestorePlace() {}
  // Instead of DoEnter, when the previous control's exit failed.
  virtual void EntryCutShort() {}
  // One of Describe's actions.
  virtual void DoAccessibleAction(AccessibleAction) {}

  // What screen readers are told of it, asked at every question; the
  // controls the system draws keep its own account (role None).
  virtual TAccessible Describe() const { return {}; }
  // The backend reports that a screen reader asked for one of Describe's
  // actions, as an event of its own once the request is answered, so that
  // a nested loop (an error box) never holds the screen reader's call; a
  // failure goes to the error box as any event's does. While the form is
  // live and the control could be clicked; an action it does not offer
  // does nothing.
  void AccessibleActionRequested(AccessibleAction action);

 protected:
  // parent null: a top-level window. The derived constructor then has the
  // backend make the control's object (CreateNative); tabOrder < 0 appends
  // after the siblings.
  TWinControl(TWinControl* parent, TColor color, const std::optional<TFont>& font, bool tabStop,
              int tabOrder);
  // Takes the object the backend made for this control, before its window
  // is created, so that what the creation sends finds it.
  void AttachNative(NativeControlPtr native);
  void SetColor(TColor color);
  // The text the system keeps for the control: a form's caption, an edit's
  // text, the caption of a label or panel that screen readers read.
  std::string NativeText() const;
  void SetNativeText(const std::string& text);

 private:
  friend class TGraphicControl;
  friend class NativeSlot;
  template <class Native, class Control, class Settings>
  friend Native& MakeNative(Control& control, const Settings& settings);
  // The backend's way to the object behind a control.
  friend NativeControl& NativeOf(const TWinControl& control) { return *control.native_; }
  void AddGraphic(TGraphicControl* graphic);
  void RemoveGraphic(TGraphicControl* graphic);
  // Marks part of the client area for painting, the children over it too.
  void InvalidateArea(const TRect& area);

  NativeSlot native_;
  std::vector<TWinControl*> children_;      // in tab order
  std::vector<TGraphicControl*> graphics_;  // in painting order
  TColor color_;
  TFont font_;
  bool tabStop_;
  int tabOrder_;
};

// The form's context menu, opened on a right-click on the form's background
// or labels, Shift+F10 or the menu key. Screen pixels.
class TPopupMenuBase {
 public:
  virtual ~TPopupMenuBase() = default;
  virtual void Popup(int screenX, int screenY) = 0;
};

struct TEditSettings {
  TBounds Bounds;
  std::string Text;
  TColor Color = clWindow;
  std::optional<TFont> Font;  // none: the parent's font
  bool ReadOnly = false;
  bool TabStop = true;
  int TabOrder = -1;
  bool AutoSize = true;    // off: Bounds.Height is kept
  bool AutoSelect = true;  // select all on entry other than by a click
};

// An edit's selection: the characters from Anchor to Caret, the caret at
// Caret (the same: nothing selected).
struct TEditSelection {
  int Anchor = 0;
  int Caret = 0;
  bool operator==(const TEditSelection& other) const {
    return Anchor == other.Anchor && Caret == other.Caret;
  }
  bool operator!=(const TEditSelection& other) const { return !(*this == other); }
};

// A single-line edit field.
class TEdit : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TEdit(TWinControl& parent, const TEditSettings& settings);
  ~TEdit() override;

  std::string Text() const;
  void SetText(const std::string& text);  // fires OnChange
  void SelectAll();
  TEditSelection Selection() const;
  void SetSelection(TEditSelection selection);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  std::function<void()> OnChange;
  // A character typed; setting it to 0 swallows it (nothing inserted, no beep).
  std::function<void(char& key)> OnKeyPress;

  void DoEnter(bool keyboardEntry) override;
  void EntryCutShort() override;
  void DoExit() override;
  void KeepPlace() override;
  void RestorePlace() override;

  // The backend reports: the text changed, typed or set.
  void Changed();
  // The backend reports a character typed and inserts the one returned;
  // 0: swallowed.
  char KeyPressed(char key);
  // The backend reports the menu key or Shift+F10 in the field: true when
  // the form's menu opened (a right-click keeps the field's own menu).
  bool KeyboardMenuRequested();
  // The characters a field holds; its backend gives the field this limit.
  static int Capacity();
  // The backend reports typed or pasted text that did not fit whole.
  void TextCut();

 private:
  void CreateNative(const TEditSettings& settings);

  bool readOnly_;
  bool autoSelect_;
  std::optional<TEditSelection> kept_;
};

struct TLabelSettings {
  TBounds
      Bounds;  // with AutoSize, Width and Height follow the text (only Height when word-wrapped)
  std::string Caption;
  std::optional<TFont> Font;    // none: the parent's font
  std::optional<TColor> Color;  // none: the parent's colour; unused when transparent
  TAlignment Alignment = taLeftJustify;
  bool WordWrap = false;
  bool AutoSize = true;
  // Over what the parent paints (bevels, images, panel edges); off: filled
  // with Color.
  bool Transparent = true;
};

// A text on its parent, as a real window of the system's so that screen
// readers name the field after it; mouse clicks pass through it to the
// parent.
class TLabel : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TLabel(TWinControl& parent, const TLabelSettings& settings);
  ~TLabel() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool WordWrap() const { return wordWrap_; }

  bool WantsKey(DialogKey) const override { return false; }
  void PaintClient(Canvas& canvas) override;
  // The size its caption needs (with AutoSize, its size): the backend
  // makes the window at it.
  TSize FittedSize() const;

 private:
  void CreateNative(const TLabelSettings& settings);
  void FitToText();

  std::string caption_;
  TAlignment alignment_;
  bool wordWrap_;
  bool autoSize_;
  bool transparent_;
  TBounds bounds_;
};

struct TBevelSettings {
  TBounds Bounds;
  TAlign Align = alNone;
  TBevelShape Shape = bsBox;
  TBevelStyle Style = bsLowered;
};

class TBevel : public TGraphicControl {
 public:
  TBevel(TWinControl& parent, const TBevelSettings& settings);
  void Paint(Canvas& canvas) override;

 private:
  TBevelShape shape_;
  TBevelStyle style_;
};

struct TImageSettings {
  TBounds Bounds;
  TAlign Align = alNone;
};

// Shows the program's icon, stretched to the image's rectangle.
class TImage : public TGraphicControl {
 public:
  TImage(TWinControl& parent, const TImageSettings& settings);
  void Paint(Canvas& canvas) override;
};

}  // namespace ombrelix
