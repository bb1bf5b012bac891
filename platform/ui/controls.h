// The window layer's controls. A control is either a window of its own
// (TWinControl: forms, edits, labels, and later panels, buttons, the grid)
// or a windowless graphic painted by its parent (TGraphicControl: bevels,
// images). Each control is built from one settings aggregate and owns
// everything it creates; copying is disabled.
//
// Backend hooks (WindowMessage, WindowCreation, NativeWindow) are declared
// here and defined by the backend (platform/win32/window.h), so a new control
// adds its header here and its implementation there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/types.h"

namespace ombrelix {

struct WindowMessage;   // one message as the backend delivers it
struct WindowCreation;  // what the backend needs to create a window
struct NativeWindow;    // the backend's handles for one window

class TWinControl;
class TForm;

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
 public:
  ~TWinControl() override;

  WindowHandle Handle() const;
  TRect BoundsRect() const override;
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

  TForm* ParentForm();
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

  // Paints the client area (background, then graphic controls); WM_PAINT and
  // WM_PRINTCLIENT of the backend's own windows use it, and so do transparent
  // labels over this control.
  virtual void PaintClient(Canvas& canvas);
  void Invalidate();
  void Update();  // paint now what is invalid, children included

  // Backend: the window procedure's entry for this control, and the
  // control-specific part of a notification its parent reflects back to it
  // (true: handled, the result is in the message).
  virtual std::intptr_t Dispatch(WindowMessage& message);
  virtual bool Reflect(WindowMessage& message);
  NativeWindow& Native() { return *native_; }

  // Called by the form during a focus move: entry of the newly focused
  // control; keyboardEntry is false for a click on it.
  virtual void DoEnter(bool keyboardEntry);
  virtual void DoExit();

 protected:
  // parent null: a top-level window. The derived constructor calls
  // CreateHandle; tabOrder < 0 appends after the siblings.
  TWinControl(TWinControl* parent, TColor color, const std::optional<TFont>& font, bool tabStop,
              int tabOrder);
  void CreateHandle(const WindowCreation& creation);
  // The system's own handling of a message (the subclassed control's
  // procedure, or the default window procedure).
  std::intptr_t Default(WindowMessage& message);
  void SetColor(TColor color);

 private:
  friend class TGraphicControl;
  void AddGraphic(TGraphicControl* graphic);
  void RemoveGraphic(TGraphicControl* graphic);

  std::unique_ptr<NativeWindow> native_;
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

// A single-line edit field.
class TEdit : public TWinControl {
 public:
  TEdit(TWinControl& parent, const TEditSettings& settings);
  ~TEdit() override;

  std::string Text() const;
  void SetText(const std::string& text);  // fires OnChange
  void SelectAll();
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  std::function<void()> OnChange;
  // A character typed; setting it to 0 swallows it (nothing inserted, no beep).
  std::function<void(char& key)> OnKeyPress;

  std::intptr_t Dispatch(WindowMessage& message) override;
  bool Reflect(WindowMessage& message) override;
  void DoEnter(bool keyboardEntry) override;

 private:
  bool readOnly_;
  bool autoSelect_;
  bool clicking_ = false;  // inside the field's own left-button handling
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

// A text on its parent, as a real static window so that screen readers name
// the field after it; mouse clicks pass through it to the parent.
class TLabel : public TWinControl {
 public:
  TLabel(TWinControl& parent, const TLabelSettings& settings);
  ~TLabel() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  std::intptr_t Dispatch(WindowMessage& message) override;
  bool Reflect(WindowMessage& message) override;
  bool WantsKey(DialogKey) const override { return false; }
  void PaintClient(Canvas& canvas) override;

 private:
  // With AutoSize, the size its caption needs.
  TSize FittedSize() const;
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
