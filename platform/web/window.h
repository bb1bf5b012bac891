// The browser backend's object behind each windowed control: the id of its
// element in the page (platform/web/*.js) and what the rules ask of it
// that the page does not keep.
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

class TCalendar;

struct TFormSettings;
struct TEditSettings;
struct TLabelSettings;
struct TPanelSettings;
struct TButtonSettings;
struct TBitBtnSettings;
struct TCalendarSettings;
struct TSpinButtonSettings;

class NativeControl {
 public:
  explicit NativeControl(TWinControl& control) : Control(control) {}
  ~NativeControl();
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  void Create(const TFormSettings& settings);
  void Create(const TEditSettings& settings);
  void Create(const TLabelSettings& settings);
  void Create(const TPanelSettings& settings);
  void Create(const TButtonSettings& settings);
  void Create(const TBitBtnSettings& settings);
  void Create(const TCalendarSettings& settings);
  void Create(const TSpinButtonSettings& settings);

  // Drawn by the program: painted on the next turn of the page's loop.
  void SchedulePaint();
  void PaintNow();
  // Screen readers hear the control's Describe again.
  void Tell();

  TWinControl& Control;
  int Id = 0;
  TRect Bounds;  // on the parent's client area; a form: its outer rectangle
  TSize Client;
  bool Visible = true;
  bool Enabled = true;
  bool Painted = false;
  bool ModalNext = false;  // BeginModal: the next showing is modal
  bool Pressed = false;    // a button held down

 private:
  // The grid's rows and cells, as the page tells them.
  void TellGrid(const TCalendar& grid);
  int Make(int kind, const std::string& text, const TRect& rect, TColor color, int extra);
  void Style(const TFont& font, TAlignment alignment, int tabIndex, bool readOnly);
};

}  // namespace ombrelix
