// Plain value types of the window layer: colours, fonts, rectangles and the
// enumerations the forms' settings are written in. No OS header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrelix {

// A window or control's system handle, opaque outside the backend (tests and
// the program's entry cast it back).
using WindowHandle = void*;

// 0x00RRGGBB, or a system colour: kSystemColor | the system's colour index.
using TColor = std::uint32_t;
constexpr TColor kSystemColor = 0xFF000000u;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x800000;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = kSystemColor | 5;
constexpr TColor clWindowText = kSystemColor | 8;
constexpr TColor clHighlight = kSystemColor | 13;
constexpr TColor clHighlightText = kSystemColor | 14;
constexpr TColor clBtnFace = kSystemColor | 15;
constexpr TColor clBtnShadow = kSystemColor | 16;
constexpr TColor clGrayText = kSystemColor | 17;
constexpr TColor clBtnText = kSystemColor | 18;
constexpr TColor clBtnHighlight = kSystemColor | 20;
constexpr TColor cl3DDkShadow = kSystemColor | 21;
constexpr TColor cl3DLight = kSystemColor | 22;

// Height is the character height in pixels at 96 px/inch.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;
  bool Bold = false;
  bool Italic = false;
  TColor Color = clWindowText;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2 };
using TFontStyles = unsigned;  // a set of TFontStyle

// A font as a window's settings table gives it.
inline TFont MakeFont(const char* name, int height, TFontStyles styles, TColor color) {
  TFont font;
  font.Name = name;
  font.Height = height;
  font.Bold = (styles & fsBold) != 0;
  font.Italic = (styles & fsItalic) != 0;
  font.Color = color;
  return font;
}

// Position and size on the parent's client area, in pixels at 96 px/inch.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// Screen pixels (already scaled); Right and Bottom exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

struct TPoint {
  int X = 0;
  int Y = 0;
};

struct TSize {
  int Width = 0;
  int Height = 0;
};

enum TAlignment { taLeftJustify, taCenter, taRightJustify };
enum TAlign { alNone, alClient };

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;  // a set of TBorderIcon; 0: no caption buttons, no system menu
enum TPosition { poDesigned, poScreenCenter };

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// What OnClose lets happen to a closing form.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// ShowModal's answer; the values of the system's dialog results.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

// Keys a form treats as dialog keys before the focused control sees them.
enum class DialogKey { Tab, Enter, Escape };

// What a screen reader is told of a control the program draws itself, and
// of each form; each backend maps the role to its system's. Frame and Dialog
// are the roles of top-level windows (a form's own), Pane a frame of other
// controls that has no text of its own.
enum class AccessibleRole { None, Text, PushButton, SpinButton, Table, Frame, Dialog, Pane };
// What a screen reader may ask a control to do: a spin button's Increase
// and Decrease do what a click on its upper and lower half does.
enum class AccessibleAction { Increase, Decrease };
constexpr AccessibleAction kAccessibleActions[] = {AccessibleAction::Increase,
                                                   AccessibleAction::Decrease};
// An action's bit in TAccessible::Actions.
constexpr unsigned ActionBit(AccessibleAction action) {
  return 1u << static_cast<unsigned>(action);
}
// A part of a control that a screen reader moves among (a grid's day
// cell): its name, its place on the control's client area, and whether it
// is the current one, which has the focus while the control has it. Told
// by the control's own AccessibleParts (TCalendar's), apart from Describe,
// so that a backend that does not tell parts does not carry them.
struct TAccessiblePart {
  std::string Name;
  TRect Bounds;
  bool Current = false;
};
struct TAccessible {
  AccessibleRole Role = AccessibleRole::None;  // none: the system's own account
  std::string Name;
  std::optional<std::string> Value = std::nullopt;  // none: the system's answer
  // The actions TWinControl::DoAccessibleAction takes, one ActionBit
  // each, offered in the order of kAccessibleActions.
  unsigned Actions = 0;
  // What else a screen reader may tell of it: the keys that work it.
  std::string Description = std::string();
};

}  // namespace ombrelix
