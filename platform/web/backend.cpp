// The browser backend: the primitives of platform/portable/backend.h over
// the page's elements (dom.js), and the page's events reported to the
// rules. Nothing here may block: a handler returns to the page's loop, so a
// modal form, a message box and the menu stay open after the call that
// opened them, and their ends come back as events.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/portable/backend.h"
#include "platform/portable/colors.h"
#include "platform/portable/form_frame.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/scale.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/button.h"
#include "platform/ui/calendar.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/spin_button.h"
#include "platform/ui/translate.h"
#include "platform/web/dom.h"
#include "platform/web/native.h"
#include "platform/web/web_canvas.h"

namespace ombrelix {

class NativeApplication {};

class NativeModal {
 public:
  NativeControl* Form = nullptr;
  TForm* Previous = nullptr;
  std::vector<NativeControl*> Disabled;
};

namespace {

// The page's kinds of element (dom.js).
enum Kind { kForm = 1, kEdit, kLabel, kPanel, kButton, kBitBtn, kCalendar, kSpin };
enum Extra { kPainted = 1, kMainWindow = 2, kBorderless = 4, kCloseBox = 8 };

// The events dom.js reports.
enum Event {
  kFocus = 1, kChange, kKeyPress, kDialogKey, kContextMenu, kEditMenuKey, kClick, kGridClick,
  kGridKey, kSpinPress, kSpinMove, kSpinEnd, kTimer, kMenuChosen, kActivate, kDeactivate,
  kClose, kPosted, kTextCut, kAccessibleAction
};

struct Page {
  std::vector<NativeControl*> forms;
  std::vector<NativeModal*> modals;     // shown now, innermost last
  std::vector<NativeControl*> painted;  // waiting for the next paint
  TWinControl* focus = nullptr;
  TForm* active = nullptr;
  TForm* lastActive = nullptr;  // before the page lost the focus
  std::vector<TForm*> activated;
  std::deque<std::function<void()>> posted;
  bool paintPosted = false;
  bool startingUp = true;  // until the event loop: only then may the module wait
  bool quit = false;
  bool leaveTopmostPending = false;
  NativeControl* topmostForm = nullptr;
  TMenuItem* topmostItem = nullptr;  // the menu's Stay-on-Top item, once seen
  // The label made just before, which names the field made next.
  NativeControl* labelBefore = nullptr;
};

Page& ThePage() {
  static Page page;
  return page;
}

void Post(std::function<void()> step) {
  ThePage().posted.push_back(std::move(step));
  ombrelix_dom_post();
}

std::string Take(char* text) {
  std::string out(text);
  std::free(text);
  return out;
}

TForm& FormOf(NativeControl& native) {
  return static_cast<TForm&>(native.Control);
}

bool Inside(const TWinControl* control, const TWinControl& ancestor) {
  for (; control; control = control->Parent()) {
    if (control == &ancestor) return true;
  }
  return false;
}

// A change of the active window: the window hears of it as from the
// system's activation.
void ActivateForm(TForm& form, bool fromOwnWindow) {
  Page& page = ThePage();
  if (page.active == &form) return;
  if (page.active) page.activated.push_back(page.active);
  page.active = &form;
  page.focus = nullptr;
  form.Activated(fromOwnWindow);
}

// The focus arrived at a control (or a window itself).
void Entered(TWinControl& control, bool byClick) {
  Page& page = ThePage();
  TForm* form = control.ParentForm();
  if (!form || page.focus == &control) return;
  if (page.active != form) {
    ActivateForm(*form, true);
    // The activation puts the window's remembered focus back; a click goes
    // on to the control clicked.
    if (page.focus != &control && &control != form && control.CanFocus()) {
      ombrelix_dom_focus(NativeOf(control).Id);
      if (page.focus == &control) return;
    } else if (page.focus == &control) {
      return;
    }
  }
  page.focus = &control;
  if (form == &control) {
    form->FocusReturned();
  } else {
    control.FocusArrived(byClick);
  }
}

void Withdraw(NativeControl& native) {
  Page& page = ThePage();
  native.Visible = false;
  auto* form = dynamic_cast<TForm*>(&native.Control);
  if (!form) return;
  if (Inside(page.focus, *form)) page.focus = nullptr;
  if (page.active != form) return;
  page.active = nullptr;
  for (auto it = page.activated.rbegin(); it != page.activated.rend(); ++it) {
    if (*it != form && (*it)->Visible() && (*it)->Enabled()) {
      ActivateForm(**it, true);
      return;
    }
  }
}

void PaintWaiting() {
  Page& page = ThePage();
  page.paintPosted = false;
  std::vector<NativeControl*> waiting;
  waiting.swap(page.painted);
  for (NativeControl* native : waiting) native->PaintNow();
}

// The controls the program draws itself, in a window or control.
void ForEachPainted(TWinControl& control, const std::function<void(NativeControl&)>& step) {
  NativeControl& native = NativeOf(control);
  if (native.Painted) step(native);
  for (TWinControl* child : control.Children()) ForEachPainted(*child, step);
}

// The check mark of Stay-on-Top follows the window: the user may close the
// Picture-in-Picture window, or the browser refuse it.
void TopmostEnded() {
  Page& page = ThePage();
  if (page.topmostItem && page.topmostForm && !ombrelix_dom_is_topmost(page.topmostForm->Id)) {
    page.topmostItem->Checked = false;
  }
}

}  // namespace

// --- Each control's object and element ----------------------------------------

NativeControl::~NativeControl() {
  Page& page = ThePage();
  // A modal window made for the length of one call (the notice) goes while
  // the page still shows it: the page keeps it up as a message box, and the
  // other windows take input again once it closes.
  for (NativeModal* modal : page.modals) {
    if (modal->Form != this) continue;
    native::EndInputBlock(*modal);
    page.modals.erase(std::find(page.modals.begin(), page.modals.end(), modal));
    delete modal;
    break;
  }
  if (page.focus == &Control) page.focus = nullptr;
  if (page.active == &Control) page.active = nullptr;
  if (page.lastActive == &Control) page.lastActive = nullptr;
  if (page.labelBefore == this) page.labelBefore = nullptr;
  if (page.topmostForm == this) page.topmostForm = nullptr;
  auto& activated = page.activated;
  activated.erase(std::remove(activated.begin(), activated.end(), &Control), activated.end());
  page.forms.erase(std::remove(page.forms.begin(), page.forms.end(), this), page.forms.end());
  page.painted.erase(std::remove(page.painted.begin(), page.painted.end(), this),
                     page.painted.end());
  ombrelix_dom_destroy(Id);
}

void NativeControlDeleter::operator()(NativeControl* native) const {
  delete native;
}

int NativeControl::Make(int kind, const std::string& text, const TRect& rect, TColor color,
                        int extra) {
  const TWinControl* parent = Control.Parent();
  const int parentId = parent ? NativeOf(*parent).Id : 0;
  Bounds = rect;
  Client = TSize{rect.Width(), rect.Height()};
  Painted = (extra & kPainted) != 0;
  Id = ombrelix_dom_create(this, kind, parentId, text.c_str(), rect.Left, rect.Top, rect.Width(),
                           rect.Height(), color, extra);
  if (Painted) SchedulePaint();
  return Id;
}

void NativeControl::Style(const TFont& font, TAlignment alignment, int tabIndex, bool readOnly) {
  ombrelix_dom_style(Id, font.Name.c_str(), font.Height, font.Bold, font.Italic, font.Color,
                     alignment, tabIndex, readOnly);
}

void NativeControl::Create(const TFormSettings& s) {
  int extra = kPainted;
  if (Application.CreatingMainForm()) extra |= kMainWindow;
  if (s.BorderStyle == bsNone) extra |= kBorderless;
  // The browser window has its own minimize; a window of the page has none.
  if (CaptionButtonsOf(s).SystemMenu) extra |= kCloseBox;
  const bool outerGiven = s.Width > 0 && s.Height > 0;
  TRect rect{0, 0, outerGiven ? s.Width : s.ClientWidth, outerGiven ? s.Height : s.ClientHeight};
  Make(kForm, s.Caption, rect, s.Color, extra);
  const int frame = ombrelix_dom_frame_size(Id);
  TSize outer{frame >> 16, frame & 0xFFFF};
  if (outerGiven) {
    // The client area is what the frame leaves.
    Client = TSize{2 * s.Width - outer.Width, 2 * s.Height - outer.Height};
    outer = TSize{s.Width, s.Height};
  }
  const TRect screen{0, 0, ombrelix_dom_screen_width(), ombrelix_dom_screen_height()};
  const TPoint origin = FormOrigin(s, outer, screen, 96);
  Bounds = TRect{origin.X, origin.Y, origin.X + outer.Width, origin.Y + outer.Height};
  ombrelix_dom_set_bounds(Id, origin.X, origin.Y, Client.Width, Client.Height);
  Visible = false;
  ThePage().forms.push_back(this);
}

void NativeControl::Create(const TEditSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  const TRect rect = ScaleBounds(s.Bounds, 96);
  Make(kEdit, s.Text, rect, s.Color, 0);
  // The system's edit field holds 30,000 characters at most.
  EM_ASM({ OmbrelixDom.nodes[$0].el.maxLength = 30000; }, Id);
  Style(font, taLeftJustify, s.TabStop ? 0 : -1, s.ReadOnly);
  Page& page = ThePage();
  if (page.labelBefore && &page.labelBefore->Control != &Control &&
      page.labelBefore->Control.Parent() == Control.Parent()) {
    ombrelix_dom_label_for(page.labelBefore->Id, Id);
  }
  page.labelBefore = nullptr;
}

void NativeControl::Create(const TLabelSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  TRect rect = ScaleBounds(s.Bounds, 96);
  if (s.AutoSize) {
    const TSize size = PageTextExtent(s.Caption, font, s.WordWrap ? s.Bounds.Width : 0);
    rect.Right = rect.Left + (s.WordWrap ? s.Bounds.Width : size.Width);
    rect.Bottom = rect.Top + size.Height;
  }
  Make(kLabel, s.Caption, rect, 0, 0);
  Style(font, s.Alignment, -1, false);
  ombrelix_dom_label_layout(Id, s.WordWrap, s.Transparent, Control.Color());
  ThePage().labelBefore = this;
}

void NativeControl::Create(const TPanelSettings& s) {
  Make(kPanel, s.Caption, ScaleBounds(s.Bounds, 96), s.Color, kPainted);
  Tell();
  ThePage().labelBefore = nullptr;
}

void NativeControl::Create(const TButtonSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  Make(kButton, s.Caption, ScaleBounds(s.Bounds, 96), clBtnFace, 0);
  Style(font, taCenter, 0, false);
}

void NativeControl::Create(const TBitBtnSettings& s) {
  Make(kBitBtn, "", ScaleBounds(s.Bounds, 96), clBtnFace, kPainted);
  ombrelix_dom_style(Id, "Arial", 11, 0, 0, clBlack, 0, 0, 0);
  // The hint shows while the pointer rests on the button.
  if (!s.Hint.empty()) {
    EM_ASM({ OmbrelixDom.nodes[$0].el.title = UTF8ToString($1); }, Id, s.Hint.c_str());
  }
  Tell();
}

// The 2-pixel sunken edge lies outside the client area.
void NativeControl::Create(const TCalendarSettings& s) {
  const TRect outer = ScaleBounds(s.Bounds, 96);
  Make(kCalendar, "", TRect{outer.Left + 2, outer.Top + 2, outer.Right - 2, outer.Bottom - 2},
       s.Color, kPainted);
  ombrelix_dom_style(Id, "Arial", 11, 0, 0, clBlack, 0, 0, 0);
  Tell();
}

void NativeControl::Create(const TSpinButtonSettings& s) {
  Make(kSpin, "", ScaleBounds(s.Bounds, 96), clBtnFace, kPainted);
  Tell();
}

void NativeControl::SchedulePaint() {
  Page& page = ThePage();
  if (std::find(page.painted.begin(), page.painted.end(), this) == page.painted.end()) {
    page.painted.push_back(this);
  }
  if (!page.paintPosted) {
    page.paintPosted = true;
    Post(PaintWaiting);
  }
}

void NativeControl::PaintNow() {
  if (!Painted || !ombrelix_dom_begin_paint(Id)) return;
  WebCanvas canvas;
  if (auto* button = dynamic_cast<TBitBtn*>(&Control)) {
    button->PaintButton(canvas, TRect{0, 0, Client.Width, Client.Height}, Pressed,
                        ThePage().focus == &Control, Enabled);
  } else {
    Control.PaintClient(canvas);
  }
}

void NativeControl::Tell() {
  const TAccessible said = Control.Describe();
  if (said.Role == AccessibleRole::None) return;
  ombrelix_dom_describe(Id, static_cast<int>(said.Role), said.Name.c_str(),
                        said.Value ? said.Value->c_str() : "", said.Description.c_str());
  if (auto* grid = dynamic_cast<TCalendar*>(&Control)) TellGrid(*grid);
}

// The grid's rows of cells for screen readers, over the cells drawn: the
// header's day abbreviations, then each cell's day and name (none for an
// empty cell); the month tells the page when the cells are another
// month's, which are then new cells, and a step to the same day of
// another month is heard as a focus move.
void NativeControl::TellGrid(const TCalendar& grid) {
  const RegionalSettings& regional = Regional();
  const MonthLayout layout = grid.Layout();
  const GridGeometry geometry = grid.Geometry();
  const std::vector<TAccessiblePart> parts = grid.AccessibleParts();
  std::string header;
  for (int column = 0; column < kGridColumns; ++column) {
    if (column > 0) header += '\x1E';
    header += regional.DayAbbreviations[static_cast<size_t>(layout.HeaderDay(column))];
  }
  std::string cells;
  int current = -1;
  for (int row = 1; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const int index = (row - 1) * kGridColumns + column;
      if (index > 0) cells += '\x1E';
      const std::optional<int> day = layout.DayAt(GridCell{row, column});
      if (!day) continue;
      const TAccessiblePart& part = parts[static_cast<size_t>(*day - 1)];
      cells += std::to_string(*day) + '\x1F' + part.Name;
      if (part.Current) current = index;
    }
  }
  const Date date = grid.SelectedDate();
  ombrelix_dom_grid(Id, header.c_str(), cells.c_str(), current, date.Year * 12 + date.Month,
                    geometry.ColumnWidth, geometry.RowHeight, geometry.LineWidth);
}

void TForm::CreateNative(const TFormSettings& s) { MakeNative<NativeControl>(*this, s); }
void TEdit::CreateNative(const TEditSettings& s) { MakeNative<NativeControl>(*this, s); }
void TLabel::CreateNative(const TLabelSettings& s) { MakeNative<NativeControl>(*this, s); }
void TPanel::CreateNative(const TPanelSettings& s) { MakeNative<NativeControl>(*this, s); }
void TButton::CreateNative(const TButtonSettings& s) { MakeNative<NativeControl>(*this, s); }
void TBitBtn::CreateNative(const TBitBtnSettings& s) { MakeNative<NativeControl>(*this, s); }
void TCalendar::CreateNative(const TCalendarSettings& s) { MakeNative<NativeControl>(*this, s); }
void TSpinButton::CreateNative(const TSpinButtonSettings& s) {
  MakeNative<NativeControl>(*this, s);
}

namespace native {

// --- The application ------------------------------------------------------------

NativeApplication* StartApplication(const std::string& title, int& dpi) {
  dpi = 96;  // the browser scales CSS pixels by itself
  ombrelix_dom_link();
  // What the caption's close button is called, and the texts' language.
  std::string language = CurrentLanguage().empty() ? "en" : CurrentLanguage();
  std::replace(language.begin(), language.end(), '_', '-');
  ombrelix_dom_start(Translate("Close").c_str(), language.c_str());
  static constexpr std::uint32_t kIcon[] = {
#include "program_icon.inc"
  };
  ombrelix_dom_set_icon(reinterpret_cast<const std::int32_t*>(kIcon));
  auto* application = new NativeApplication;
  SetApplicationTitle(*application, title);
  return application;
}


void SetApplicationTitle(NativeApplication&, const std::string& title) {
  if (title.empty()) return;
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}


// The page runs the events; the program's start-up ends here and the
// runtime stays, so Run's clean-up is not reached (the end is
// QuitEventLoops').
void RunEventLoop() {
  ThePage().startingUp = false;
  if (ThePage().quit) return;
  emscripten_exit_with_live_runtime();
}

// The main window closed: the windows go once the event is done.
void QuitEventLoops() {
  Page& page = ThePage();
  if (page.quit) return;
  page.quit = true;
  Post([] {
    Application.DestroyForms();
    ombrelix_dom_ended();
  });
}

bool DispatchWaitingEvents() { return !ThePage().quit; }
bool WaitAndDispatchEvents() { return false; }

// The box opens in the document of the window in front, the floating one
// included, so it is never behind the calculator: topmost asks for nothing
// more here.
void ShowErrorMessage(const std::string& caption, const std::string& text, bool) {
  ombrelix_dom_message_box(caption.c_str(), text.c_str());
}

Rgb SystemColorRgb(int index) {
  const int rgb = ombrelix_dom_system_color(index);
  return Rgb{(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
}

// --- Every windowed control -------------------------------------------------------

WindowHandle HandleOf(const NativeControl& native) {
  return const_cast<NativeControl*>(&native);
}
TRect ClientRectOf(const NativeControl& native) {
  return TRect{0, 0, native.Client.Width, native.Client.Height};
}
TPoint MenuAnchorOf(const NativeControl& native) {
  const int at = ombrelix_dom_anchor(native.Id);
  return TPoint{at >> 16, static_cast<std::int16_t>(at & 0xFFFF)};
}
bool IsFocusable(const NativeControl& native) {
  for (const TWinControl* control = &native.Control; control; control = control->Parent()) {
    if (!control->Visible()) return false;
  }
  return native.Enabled;
}

void SetShown(NativeControl& native, bool shown) {
  if (shown == native.Visible) return;
  if (shown) {
    native.Visible = true;
    ombrelix_dom_set_shown(native.Id, 1, 0, 0);
    ForEachPainted(native.Control, [](NativeControl& n) { n.SchedulePaint(); });
  } else {
    ombrelix_dom_set_shown(native.Id, 0, 0, 0);
    Withdraw(native);
  }
}

void SetEnabled(NativeControl& native, bool enabled) {
  if (native.Enabled == enabled) return;
  native.Enabled = enabled;
  EM_ASM({
    var node = OmbrelixDom.nodes[$0];
    if ('disabled' in node.el && node.kind !== 'form') node.el.disabled = !$1;
    else node.el.inert = !$1;
  }, native.Id, enabled);
  if (auto* spin = dynamic_cast<TSpinButton*>(&native.Control)) spin->EnabledChanged(enabled);
  if (native.Painted) native.SchedulePaint();
}

void Resize(NativeControl& native, TSize size) {
  native.Bounds.Right = native.Bounds.Left + size.Width;
  native.Bounds.Bottom = native.Bounds.Top + size.Height;
  native.Client = size;
  ombrelix_dom_set_bounds(native.Id, native.Bounds.Left, native.Bounds.Top, size.Width,
                          size.Height);
  if (native.Painted) native.SchedulePaint();
}

void Focus(NativeControl& native) {
  ombrelix_dom_focus(native.Id);
  // The page reports the focus as it arrives; an element it does not take
  // (the window itself) is entered here.
  if (ThePage().focus != &native.Control && dynamic_cast<TForm*>(&native.Control)) {
    Entered(native.Control, false);
  }
}

void Invalidate(NativeControl& native) {
  ForEachPainted(native.Control, [](NativeControl& n) { n.SchedulePaint(); });
}

void PaintNow(NativeControl& native) {
  ForEachPainted(native.Control, [](NativeControl& n) { n.PaintNow(); });
}

std::string TextOf(const NativeControl& native) { return Take(ombrelix_dom_get_text(native.Id)); }

// An edit reports its change, as the system's field does.
void SetTextOf(NativeControl& native, const std::string& text) {
  ombrelix_dom_set_text(native.Id, text.c_str());
  if (auto* edit = dynamic_cast<TEdit*>(&native.Control)) {
    edit->Changed();
    return;
  }
  native.Tell();
  if (native.Painted) native.SchedulePaint();
}

TSize MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  return PageTextExtent(text, font, maxWidth);
}

// Labels are the page's own text over the parent's canvas.
bool PaintParentUnder(NativeControl&, Canvas&) { return true; }

void StartTimer(NativeControl& native, std::uint32_t ms) {
  ombrelix_dom_start_timer(native.Id, static_cast<int>(ms));
}
void StopTimer(NativeControl& native) { ombrelix_dom_stop_timer(native.Id); }
std::uint32_t TickCount() {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ombrelix_dom_ticks()));
}
void CapturePointer(NativeControl& native) { ombrelix_dom_capture(native.Id); }
void ReleasePointer(NativeControl& native) { ombrelix_dom_release(native.Id); }

// --- Forms -----------------------------------------------------------------------

void ShowActive(NativeControl& form) {
  const bool modal = form.ModalNext;
  form.ModalNext = false;
  form.Visible = true;
  ombrelix_dom_set_shown(form.Id, 1, modal, 0);
  ForEachPainted(form.Control, [](NativeControl& n) { n.SchedulePaint(); });
  ActivateForm(FormOf(form), ThePage().active != nullptr);
  ombrelix_dom_activate(form.Id);
}

void ShowInactive(NativeControl& form) {
  form.Visible = true;
  ombrelix_dom_set_shown(form.Id, 1, 0, 0);
  ForEachPainted(form.Control, [](NativeControl& n) { n.SchedulePaint(); });
}

void Activate(NativeControl& form) {
  ActivateForm(FormOf(form), true);
  ombrelix_dom_activate(form.Id);
}

void Minimize(NativeControl& form) {
  ombrelix_dom_set_shown(form.Id, 0, 0, 0);
  Withdraw(form);
}

// The Picture-in-Picture window is the browser's band above all others. A
// step out that the same event takes back (the About command) is no step
// at all: the window would need a new gesture of the user to come back.
void SetTopmost(NativeControl& form, bool topmost) {
  Page& page = ThePage();
  // The browser keeps one such window: while a form floats, another put in
  // the band (a modal box) opens inside it (dom.js), in front.
  if (page.topmostForm && page.topmostForm != &form &&
      ombrelix_dom_is_topmost(page.topmostForm->Id)) {
    return;
  }
  page.topmostForm = &form;
  if (topmost) {
    page.leaveTopmostPending = false;
    ombrelix_dom_enter_topmost(form.Id);
    return;
  }
  if (!ombrelix_dom_is_topmost(form.Id) || page.leaveTopmostPending) return;
  page.leaveTopmostPending = true;
  NativeControl* native = &form;
  Post([native] {
    Page& p = ThePage();
    if (!p.leaveTopmostPending || p.topmostForm != native) return;
    p.leaveTopmostPending = false;
    ombrelix_dom_leave_topmost(native->Id);
  });
}

bool IsTopmost(const NativeControl& form) {
  return ombrelix_dom_is_topmost(form.Id) && !ThePage().leaveTopmostPending;
}

void RepaintNow(NativeControl& form) {
  if (!form.Visible) SetShown(form, true);
  PaintNow(form);
}

NativeModal* BeginModal(NativeControl& form) {
  Page& page = ThePage();
  auto* modal = new NativeModal;
  modal->Form = &form;
  modal->Previous = page.active;
  page.modals.push_back(modal);
  form.ModalNext = true;
  for (NativeControl* other : page.forms) {
    if (other != &form && other->Visible && other->Enabled) {
      SetEnabled(*other, false);
      modal->Disabled.push_back(other);
    }
  }
  return modal;
}

void EndInputBlock(NativeModal& modal) {
  for (NativeControl* form : modal.Disabled) {
    if (std::find(ThePage().forms.begin(), ThePage().forms.end(), form) != ThePage().forms.end()) {
      SetEnabled(*form, true);
    }
  }
}

void EndModal(NativeModal* modal) {
  auto& modals = ThePage().modals;
  modals.erase(std::remove(modals.begin(), modals.end(), modal), modals.end());
  if (modal->Previous && modal->Previous->Visible()) Activate(NativeOf(*modal->Previous));
  delete modal;
}

// --- Per control ---------------------------------------------------------------

void SelectAllText(NativeControl& edit) { ombrelix_dom_select_all(edit.Id); }

void SetReadOnly(NativeControl& edit, bool readOnly) {
  EM_ASM({ OmbrelixDom.nodes[$0].el.readOnly = !!$1; }, edit.Id, readOnly);
}

int ChooseFromMenu(NativeControl& owner, const std::vector<TMenuItem*>& items, TPoint screen) {
  Page& page = ThePage();
  std::string captions, checks, enabled;
  const bool topmostAvailable = ombrelix_dom_topmost_supported() != 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem& item = *items[i];
    if (i > 0) {
      captions += '\x1E';
      checks += '\x1E';
      enabled += '\x1E';
    }
    captions += item.Caption;
    const bool topmostItem = item.Caption == Translate("Stay-on-Top");
    if (topmostItem) {
      page.topmostItem = &item;
      checks += item.Checked ? "1" : "0";
    } else {
      checks += item.Checked ? "1" : "";
    }
    if (topmostItem && !topmostAvailable) {
      enabled += Translate(
          "This browser cannot keep a window above the others (no Document Picture-in-Picture).");
    } else {
      enabled += item.Enabled ? "1" : "0";
    }
  }
  ombrelix_dom_open_menu(owner.Id, captions.c_str(), checks.c_str(), enabled.c_str(), screen.X,
                         screen.Y);
  return -1;
}

}  // namespace native

// --- The system's services ----------------------------------------------------------

// Every field from one reading of the clock: read one by one, the day could
// come from before midnight and the hour from after it.
LocalTime SystemLocalTime() {
  int parts[7] = {};
  ombrelix_dom_now(parts);
  return LocalTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
}

TFont MessageFont() {
  return MakeFont("Arial", 12, 0, clWindowText);
}

int ScreenWidth() {
  return ombrelix_dom_screen_width();
}

TSize ScreenTextExtent(const std::string& text, const TFont& font, int maxWidth) {
  return PageTextExtent(text, font, maxWidth);
}

// --- The members that are primitives -------------------------------------------------

void NativeApplicationDeleter::operator()(NativeApplication* native) const { delete native; }
WindowHandle TApplication::Handle() const { return nullptr; }
void TApplication::Release(TForm& form) {
  Post([&form] { Application.DestroyForm(&form); });
}

WindowHandle TWinControl::Handle() const { return native::HandleOf(*native_); }
TRect TWinControl::BoundsRect() const { return native_->Bounds; }
TRect TWinControl::ClientRect() const { return native::ClientRectOf(*native_); }
bool TWinControl::Visible() const { return native_->Visible; }
void TWinControl::SetVisible(bool visible) { native::SetShown(*native_, visible); }
bool TWinControl::Enabled() const { return native_->Enabled; }
void TWinControl::SetEnabled(bool enabled) { native::SetEnabled(*native_, enabled); }
bool TWinControl::CanFocus() const { return native::IsFocusable(*native_); }
bool TWinControl::Focused() const { return ThePage().focus == this; }
void TWinControl::Invalidate() { native::Invalidate(*native_); }
void TWinControl::InvalidateArea(const TRect&) { native::Invalidate(*native_); }
void TWinControl::Update() { native::PaintNow(*native_); }
std::string TWinControl::NativeText() const { return native::TextOf(*native_); }
void TWinControl::SetNativeText(const std::string& text) { native::SetTextOf(*native_, text); }

void TForm::ShowInactive() {
  if (!Visible()) native::ShowInactive(NativeOf(*this));
}
bool TForm::IsActive() const { return ThePage().active == this; }
void TForm::Minimize() { native::Minimize(NativeOf(*this)); }
void TForm::SendNextDialogControl(bool backward) { SelectNext(!backward); }
void TForm::SetTopmost(bool topmost) { native::SetTopmost(NativeOf(*this), topmost); }
bool TForm::Topmost() const { return native::IsTopmost(NativeOf(*this)); }
// "Painted before the program goes on": the page paints only between
// events, so start-up (the splash before the busy delay) waits for that
// paint; the module is built to suspend here and in its callers
// (ASYNCIFY_ONLY, app/web.cmake), nowhere else.
void TForm::Repaint() {
  native::RepaintNow(NativeOf(*this));
  if (ThePage().startingUp) ombrelix_dom_wait_for_paint();
}
void TCalendar::AnnounceDate() { NativeOf(*this).Tell(); }
void TSpinButton::AnnounceValue() { NativeOf(*this).Tell(); }
void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  native::SetReadOnly(NativeOf(*this), readOnly);
}
void TEdit::SelectAll() { native::SelectAllText(NativeOf(*this)); }

// The input's selection, its direction telling which end the caret is at.
TEditSelection TEdit::Selection() const {
  const int id = NativeOf(*this).Id;
  const int start = EM_ASM_INT({ return OmbrelixDom.nodes[$0].el.selectionStart | 0; }, id);
  const int end = EM_ASM_INT({ return OmbrelixDom.nodes[$0].el.selectionEnd | 0; }, id);
  const bool backward =
      EM_ASM_INT({ return OmbrelixDom.nodes[$0].el.selectionDirection === 'backward' ? 1 : 0; }, id);
  return backward ? TEditSelection{end, start} : TEditSelection{start, end};
}

void TEdit::SetSelection(TEditSelection selection) {
  EM_ASM(
      {
        var el = OmbrelixDom.nodes[$0].el;
        if ($2 < $1) el.setSelectionRange($2, $1, 'backward');
        else el.setSelectionRange($1, $2, 'forward');
      },
      NativeOf(*this).Id, selection.Anchor, selection.Caret);
}

// --- What the page reports ----------------------------------------------------------

namespace {

TForm* PageForm(NativeControl* native) {
  return native ? native->Control.ParentForm() : nullptr;
}

}  // namespace

// A key the page reports in the grid, a, with the modifiers held, b (1
// Shift, 2 Ctrl, 4 Alt or Meta): the grid's key, or none where a chord
// the grid does not step with stays the browser's, as before (Ctrl+Page
// Down moves to the next tab).
std::optional<GridKey> PageGridKey(int a, int b) {
  if (a < 0 || a > static_cast<int>(GridKey::PageDown)) return std::nullopt;
  const GridKey key =
      GridKeyWith(static_cast<GridKey>(a), (b & 1) != 0, (b & 2) != 0, (b & 4) != 0);
  if ((b & 6) != 0 && !IsGridStep(key)) return std::nullopt;
  return key;
}

namespace {

int Dispatch(int kind, NativeControl* native, int a, int b, int c) {
  Page& page = ThePage();
  // An element whose control has gone reports nothing.
  const bool needsControl = kind != kActivate && kind != kDeactivate && kind != kPosted;
  if (needsControl && !native) return 0;
  switch (kind) {
    case kFocus:
      if (native) Entered(native->Control, a != 0);
      return 0;
    case kChange:
      if (auto* edit = dynamic_cast<TEdit*>(&native->Control)) edit->Changed();
      return 0;
    case kKeyPress:
      if (auto* edit = dynamic_cast<TEdit*>(&native->Control)) {
        return static_cast<unsigned char>(edit->KeyPressed(static_cast<char>(a)));
      }
      return a;
    case kDialogKey: {
      TForm* form = PageForm(native);
      if (!form) return 0;
      const DialogKey key = a == 0 ? DialogKey::Tab : a == 1 ? DialogKey::Enter : DialogKey::Escape;
      return form->DialogKeyPressed(key, b != 0, c != 0) ? 1 : 0;
    }
    case kContextMenu: {
      TForm* form = PageForm(native);
      if (!form) return 0;
      std::optional<TPoint> at;
      if (c == 0) at = TPoint{a, b};
      return form->ContextMenuRequested(at) ? 1 : 0;
    }
    case kEditMenuKey:
      if (auto* edit = dynamic_cast<TEdit*>(&native->Control)) {
        return edit->KeyboardMenuRequested() ? 1 : 0;
      }
      return 0;
    case kClick:
      native->Control.Clicked();
      return 0;
    case kTextCut:
      if (auto* edit = dynamic_cast<TEdit*>(&native->Control)) edit->TextCut();
      return 0;
    case kGridClick:
      if (auto* grid = dynamic_cast<TCalendar*>(&native->Control)) grid->ClickAt(a, b);
      return 0;
    case kGridKey:
      if (auto* grid = dynamic_cast<TCalendar*>(&native->Control)) {
        const std::optional<GridKey> key = PageGridKey(a, b);
        if (!key) return 0;
        grid->KeyDown(*key);
        return 1;
      }
      return 0;
    case kAccessibleAction:
      if (a == 0 || a == 1) {
        native->Control.AccessibleActionRequested(a == 0 ? AccessibleAction::Increase
                                                         : AccessibleAction::Decrease);
      }
      return 0;
    case kSpinPress:
    case kSpinMove:
    case kSpinEnd:
    case kTimer:
      if (auto* spin = dynamic_cast<TSpinButton*>(&native->Control)) {
        if (kind == kSpinPress) spin->PointerPressed(TPoint{a, b});
        if (kind == kSpinMove) spin->PointerMoved(TPoint{a, b});
        if (kind == kSpinEnd) spin->PressEnded();
        if (kind == kTimer) spin->TimerFired();
      }
      return 0;
    case kMenuChosen: {
      TForm* form = PageForm(native);
      if (auto* menu = form ? dynamic_cast<TPopupMenu*>(form->PopupMenu) : nullptr) {
        menu->ItemChosen(a);
      }
      return 0;
    }
    case kActivate:
      if (native && page.active != PageForm(native)) {
        ActivateForm(*PageForm(native), a != 0);
      } else if (!native && !page.active && page.lastActive && page.lastActive->Visible()) {
        ActivateForm(*page.lastActive, false);  // back from another program
      }
      return 0;
    case kDeactivate:
      if (page.active) page.lastActive = page.active;
      page.active = nullptr;
      page.focus = nullptr;
      return 0;
    case kClose:
      if (TForm* form = PageForm(native)) form->Close();
      return 0;
    case kPosted:
      if (a == 1) {
        TopmostEnded();
        return 0;
      }
      if (!page.posted.empty()) {
        std::function<void()> step = std::move(page.posted.front());
        page.posted.pop_front();
        step();
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace ombrelix

// Every event of the page comes here: run inside the application's guard, so
// a failure reaches the error box, then a modal form whose end was asked for
// ends.
extern "C" EMSCRIPTEN_KEEPALIVE int ombrelix_web_event(int kind, ombrelix::NativeControl* native,
                                                       int a, int b, int c) {
  int answer = 0;
  // A grid key that fails (a step past the range's ends) was taken still.
  if (kind == ombrelix::kGridKey && native && ombrelix::PageGridKey(a, b)) answer = 1;
  ombrelix::Application.Guard(
      [&] { answer = ombrelix::Dispatch(kind, native, a, b, c); });
  ombrelix::Application.Guard([] { ombrelix::ModalStep(); });
  return answer;
}
