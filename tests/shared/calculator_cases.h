// The calculator window's settings, its menu and its keyboard road as
// tables, which the window tests of both backends read back from their
// real windows.
#pragma once

#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "platform/ui/types.h"

namespace ombrelix::shared {

struct FieldCase {
  const char* name;
  const TEdit& edit;
  TRect rect;  // on the window's client area, at 96 px/inch
  TColor background;
  bool input;          // typed by the user: a tab stop, not read-only
  const char* spoken;  // what screen readers call it: the label beside it
};

inline std::vector<FieldCase> CalculatorFields(const TForm1& form) {
  return {
      {"Edit1", form.Edit1, {60, 4, 160, 24}, clWhite, true, "Amount"},
      {"Edit2", form.Edit2, {60, 28, 115, 48}, clWhite, true, "Tax Rate"},
      {"Edit3", form.Edit3, {60, 52, 160, 72}, clAqua, false, "Tax"},
      {"Edit4", form.Edit4, {60, 76, 160, 96}, clYellow, false, "Total"},
  };
}

struct LabelCase {
  const TLabel& label;
  const char* caption;
  TPoint topLeft;
  int fontHeight;  // Arial bold, white
};

inline std::vector<LabelCase> CalculatorLabels(const TForm1& form) {
  return {
      {form.Label1, "Amount", {8, 7}, 12}, {form.Label2, "Tax Rate", {6, 31}, 12},
      {form.Label3, "Tax", {8, 55}, 12},   {form.Label4, "Total", {8, 79}, 12},
      {form.Label5, "%", {118, 30}, 16},
  };
}

// The pop-up menu's items, in order.
inline const std::vector<std::string> kMenuCaptions = {"Stay-on-Top", "Calendar",
                                                       "About Ombrelix", "View Readme.txt"};

// The fields a right-click enters, in an order that leaves the focus
// elsewhere before each; a read-only field offers Copy alone.
struct MenuField {
  const char* name;
  const TEdit& field;
  bool cut;
};

inline std::vector<MenuField> RightClickFields(const TForm1& form) {
  return {{"Tax Rate", form.Edit2, true}, {"Tax", form.Edit3, false}, {"Amount", form.Edit1, true}};
}

// The client area, and the strip below the Total field that is bare
// background.
constexpr TSize kCalculatorClient{165, 117};
// The characters a field takes of a long paste: what the Windows program's
// edit control takes with no limit set (under Wine).
constexpr int kFieldCapacity = 30000;
constexpr TRect kCalculatorBareStrip{0, 97, 165, 117};

// Keystrokes in Tax Rate after the amount 19.99: every one recomputes.
struct RateStep {
  char key;
  const char* tax;
  const char* total;
};

inline const RateStep kRateSteps[] = {
    {'8', "$1.60", "$21.59"},
    {'.', "$1.60", "$21.59"},
    {'2', "$1.64", "$21.63"},
    {'5', "$1.65", "$21.64"},
};

}  // namespace ombrelix::shared
