// The contract of a backend of the window layer: the primitives it
// implements, and nothing else. Every rule (what a form does when shown,
// hidden or made modal, Run's steps, the error box's text, the spin
// button's press and repeat, the dialog keys, the context menu's anchor,
// caption buttons and centring, what a screen reader is told) is written
// once, in platform/portable, over these.
//
// The shape: free functions over the backend's own object (NativeControl,
// NativeApplication, NativeModal: opaque here, complete only in the
// backend), not an abstract class per native object, because
//  - each backend already has its own tree of native objects (Win32's
//    window procedure objects, Qt's widget template, the browser's DOM
//    elements); an abstract base would be a second tree beside each;
//  - there is then no virtual call and no table per native object, and a
//    primitive is one direct call: the Windows program keeps its size;
//  - a fake for the native tests is a struct of fields and one-line
//    functions (tests/platform_portable/headless.cpp).
// For the same size, a primitive that is exactly one public member (a
// control's Visible, a form's Topmost) is that member, defined by the
// backend, rather than a member calling a function.
//
// What a backend writes is BackendContract, at the end: every function,
// member, CreateNative and deleter it defines, the system services
// (platform/ui/shell.h, platform/locale/system_locale.h), the canvas, and
// the events it reports, each one entry. ombrelix_backend_contract
// (platform/CMakeLists.txt) links the list with the backend's library, so
// a backend missing an entry fails to link, the entry named; the programs
// never refer to the list and carry none of it. Beside the list:
//  - screen readers answered from TWinControl::Describe (name, value, role
//    and actions) for the controls it draws itself and for its forms
//    (Frame, Dialog), the role mapped to its toolkit's, the actions to its
//    own (Increase and Decrease: a spin button's or value's step up and
//    down); a menu item's Checkable, read as checked or not checked where
//    the toolkit's menus can tell it;
//  - each event run inside Application.Guard where a failure could leave
//    it, so that it reaches the error box;
//  - with no window manager to ask (the browser), the active form, the
//    focus and where the activation returns kept by WindowStack
//    (window_stack.h), as the tests' fake keeps them.
//
// Names say what happens on the screen, not which system call does it.
// Pixels are the backend's screen pixels; 96 px/inch figures are scaled by
// the rules before they come here, to the dpi StartApplication reports (96
// where the toolkit scales by itself).
//
// Loops. Where handlers can block in a nested loop (Win32, Qt), ShowModal
// runs its loop on WaitAndDispatchEvents and returns the result. A backend
// that cannot (the browser, where a handler must return to the page's event
// loop) is built with OMBRELIX_UI_NESTED_LOOPS off and never blocks:
// RunEventLoop does not run the loop (EndRun is reported once the quit's
// event is done), ShowModal shows the form modally and
// returns mrNone, and the backend calls ModalStep() after each event it
// dispatched; the modal form ends there as it would in the loop (OnClose
// asked, the other windows enabled again, the form hidden and the previous
// window activated), its ModalResult() then holding the result. The
// program's modal callers (the About command, the notice) do not read the
// result, so the two loops behave alike for the user; forms outlive the
// call that shows them (the notice is the application's, freed once it
// closed). A pop-up menu likewise reports its choice later
// (ChooseFromMenu).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/locale/system_locale.h"
#include "platform/portable/colors.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/button.h"
#include "platform/ui/calendar.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/date.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/shell.h"
#include "platform/ui/spin_button.h"
#include "platform/ui/types.h"

namespace ombrelix {

class TForm;
class TMenuItem;
class TPopupMenu;
class NativeApplication;
class NativeModal;  // the backend's state of one modal showing

namespace native {

// --- The application --------------------------------------------------------

// The toolkit's start: DPI awareness, its application object, the hidden
// window that hears the system's broadcasts; dpi: the pixels per inch of
// the screen the rules scale 96 px/inch figures to. Called once. The
// backend defines NativeApplicationDeleter and NativeControlDeleter
// (application.h, controls.h) where its objects are complete.
NativeApplication* StartApplication(const std::string& title, int& dpi);
void SetApplicationTitle(NativeApplication& application, const std::string& title);

// Dispatches events until QuitEventLoops. Where nothing may block
// (kHasNestedLoop false), returns at once or never (the page runs the
// events); the backend then reports Run's end, TApplication::EndRun, once
// the event that quit is done.
void RunEventLoop();
// Ends every loop running, nested ones included.
void QuitEventLoops();
// Dispatches every event waiting, without waiting; false: the quit arrived,
// which stays for the loop it ends.
bool DispatchWaitingEvents();
// A modal loop's turn: waits for an event and dispatches what is waiting;
// false: the program is ending (the quit stays for the outer loop). Only
// called where kHasNestedLoop.
bool WaitAndDispatchEvents();
// Whether handlers may block in a nested loop: the build's backend says so
// (OMBRELIX_UI_NESTED_LOOPS, off for a backend that cannot).
#ifndef OMBRELIX_UI_NESTED_LOOPS
#define OMBRELIX_UI_NESTED_LOOPS 1
#endif
constexpr bool kHasNestedLoop = OMBRELIX_UI_NESTED_LOOPS != 0;

// A message box with the stop icon and OK, over the active window, which is
// active again once it closes; returns when it is closed (where nothing may
// block: at once, the box staying modal over the page). topmost: a form of
// the program floats in the band above all others, and the box is put in
// that band too, so that no form of the program covers it.
void ShowErrorMessage(const std::string& caption, const std::string& text, bool topmost);

// --- Every windowed control -------------------------------------------------

// The members that are primitives are listed in BackendContract, below.

// The client area's top left on the screen: where a menu opened from the
// keyboard on the control starts.
TPoint MenuAnchorOf(const NativeControl& native);
void Resize(NativeControl& native, TSize size);
// Gives it the keyboard focus; the backend then reports FocusArrived (a
// form itself: FocusReturned).
void Focus(NativeControl& native);
// A text's extent in a font at the screen's resolution, wrapped at
// maxWidth when it is > 0.
TSize MeasureText(const std::string& text, const TFont& font, int maxWidth);
// Under a transparent control: paints what its parent shows there on the
// canvas (or finds it painted already); false: it cannot, the control
// fills its background.
bool PaintParentUnder(NativeControl& native, Canvas& canvas);

// One-shot timer of the control: reports TimerFired to the control after
// `ms` (0: as soon as the backend's timers allow); a new start replaces the
// one running.
void StartTimer(NativeControl& native, std::uint32_t ms);
void StopTimer(NativeControl& native);
// Milliseconds of a wrapping 32-bit clock.
std::uint32_t TickCount();
// The pointer's moves and release go to the control until released (and
// where the toolkit does that by itself on a press, these do nothing).
void CapturePointer(NativeControl& native);
void ReleasePointer(NativeControl& native);

// --- Forms (the NativeControl of a TForm) ------------------------------------

// Shows (if hidden), brings to the front and activates.
void ShowActive(NativeControl& form);
// Makes it the active window (hand-back after another form hid).
void Activate(NativeControl& form);

// A modal showing: BeginModal keeps the input from the program's other
// windows and remembers the active window; EndInputBlock gives the input
// back before the form hides, so that the activation can return;
// EndModal, after it hid, activates the remembered window if it is still
// shown, and frees the state.
NativeModal* BeginModal(NativeControl& form);
void EndInputBlock(NativeModal& modal);
void EndModal(NativeModal* modal);

// --- Per control -------------------------------------------------------------

// Opens the menu's items (captions, check marks, whether available and why
// not) at a point on the screen, owned by the control's window; returns
// the index of the item chosen, -1 for none, once it closed. Where nothing
// may block: returns -1 at once and reports the choice later, as the
// menu's ItemChosen.
int ChooseFromMenu(NativeControl& owner, TPopupMenu& menu, TPoint screen);

// Why the system cannot keep a window above all others, in the program's
// language; empty: it can (SetTopmost).
std::string TopmostUnavailable();

}  // namespace native

// --- What the rules offer a backend -------------------------------------------

// Each control's CreateNative, written once: makes the backend's object for
// the control, hands it to the control before the window exists (so that
// whatever the creation sends finds it), then has it create its window or
// widget from the settings. On a form made hidden beside the main form
// (the About box, the calendar), the form's window and its controls' are
// made when the form is first shown or it or a control is first reached,
// from a copy of the settings, in the order they were made: tab order,
// stacking and what a screen reader meets stay as they were, and the
// program's start makes none of them.
template <class Native, class Settings>
void StepWindow(TWinControl& control, void* settings, WindowStep step) {
  auto* given = static_cast<Settings*>(settings);
  const std::unique_ptr<Settings> copy(step == WindowStep::Make ? nullptr : given);
  if (step != WindowStep::DropCopy) static_cast<Native&>(NativeOf(control)).Create(*given);
}

template <class Native, class Control, class Settings>
Native& MakeNative(Control& control, const Settings& settings) {
  auto* native = new Native(control);
  TWinControl& base = control;
  base.AttachNative(NativeControlPtr(native));
  if (NativeSlot::WindowWaits(base)) {
    NativeSlot::CreateLater(base, new Settings(settings), &StepWindow<Native, Settings>);
  } else {
    StepWindow<Native, Settings>(base, const_cast<Settings*>(&settings), WindowStep::Make);
  }
  return *native;
}

// Where nothing may block: after each event dispatched, ends the innermost
// modal form whose result is set or that was hidden.
void ModalStep();
// ShowModal's and ~TForm's bookkeeping for ModalStep.
void WaitForModalEnd(TForm& form);
void ForgetModalForm(TForm& form);

// --- The system services (the backend's) ---------------------------------------

// The local time by the system's clock.
LocalTime SystemLocalTime();

// What the desktop shows for a system colour (its index: clBtnFace's 15),
// for the rule that keeps fixed text colours readable on it.
namespace native {
Rgb SystemColorRgb(int index);
}  // namespace native

// For the notice window: the font of the system's message boxes (96 px/inch
// height), the screen's width and the extent of a text on the screen
// (wrapped when maxWidth > 0), in screen pixels.
TFont MessageFont();
int ScreenWidth();
TSize ScreenTextExtent(const std::string& text, const TFont& font, int maxWidth);

// For the choice of the program's language.
namespace native {
// The user's interface languages, most preferred first, as POSIX locale
// names or BCP 47 tags.
std::vector<std::string> UserLanguages();
// A UTF-8 text in the encoding the text primitives take, or nothing where
// the system cannot show it.
std::optional<std::string> SystemText(const std::string& utf8);
}  // namespace native

// --- The whole contract ----------------------------------------------------------

// Every entry a backend implements or reports, each once. The members and
// CreateNatives are declared in their classes (platform/ui), which name
// this struct their friend so that it may list their private ones.
struct BackendContract {
  // The functions above, each defined by the backend.
  static constexpr auto kFunctions = std::make_tuple(
      &native::StartApplication, &native::SetApplicationTitle, &native::RunEventLoop,
      &native::QuitEventLoops, &native::DispatchWaitingEvents, &native::WaitAndDispatchEvents,
      &native::ShowErrorMessage, &native::MenuAnchorOf, &native::Resize, &native::Focus,
      &native::MeasureText, &native::PaintParentUnder, &native::StartTimer, &native::StopTimer,
      &native::TickCount, &native::CapturePointer, &native::ReleasePointer, &native::ShowActive,
      &native::Activate, &native::BeginModal, &native::EndInputBlock, &native::EndModal,
      &native::ChooseFromMenu, &native::TopmostUnavailable, &native::SystemColorRgb,
      &native::UserLanguages, &native::SystemText, &SystemLocalTime, &MessageFont, &ScreenWidth,
      &ScreenTextExtent);

  // The members that are primitives, each one act on the screen, so that
  // the Windows program pays one call for each, not two.
  static constexpr auto kMembers = std::make_tuple(
      // The control's handle to the rest of the program.
      &TWinControl::Handle,
      // On the parent's client area; a top-level window: its outer
      // rectangle on the screen.
      &TWinControl::BoundsRect,
      // The client area, its top left at 0,0.
      &TWinControl::ClientRect,
      // Its own shown state (a child of a hidden form is shown); shows or
      // hides, never taking the activation.
      &TWinControl::Visible, &TWinControl::SetVisible,
      &TWinControl::Enabled, &TWinControl::SetEnabled,
      // Shown with all its parents, and enabled.
      &TWinControl::CanFocus,
      // Has the keyboard focus.
      &TWinControl::Focused,
      // Marks for painting (all or part), children included.
      &TWinControl::Invalidate, &TWinControl::InvalidateArea,
      // Paints now what is invalid, children included.
      &TWinControl::Update,
      // The text the system keeps for it: a caption, an edit's text, what
      // a screen reader reads for a label.
      &TWinControl::NativeText, &TWinControl::SetNativeText,
      // The active window of the system.
      &TForm::IsActive,
      &TForm::Minimize,
      // In (or out of) the band above all other windows; position, size and
      // focus unchanged. Where the system ends it by itself, the backend
      // reports TopmostEnded.
      &TForm::SetTopmost, &TForm::Topmost,
      // Shows and paints now, on the screen before returning.
      &TForm::Repaint,
      // Shows a hidden form without taking the activation: a splash window,
      // left undecorated in place.
      &TForm::ShowInactive,
      // Asks the window for its next tab stop; the answer comes back as
      // SelectNext.
      &TForm::SendNextDialogControl,
      &TEdit::SelectAll, &TEdit::SetReadOnly,
      // The selection and the caret (TEditSelection).
      &TEdit::Selection, &TEdit::SetSelection,
      // Screen readers hear that its name and value, Describe's, changed
      // (the date is in both).
      &TCalendar::AnnounceDate,
      // Screen readers hear that Describe's value changed.
      &TSpinButton::AnnounceValue,
      // The application's window, if it has one.
      &TApplication::Handle,
      // Application.DestroyForm(&form) once the current event is done.
      &TApplication::Release);

  // Each control's object, made by one call of MakeNative with the
  // backend's class, whose Create(settings) makes the window or widget.
  static constexpr auto kCreateNative = std::make_tuple(
      &TForm::CreateNative, &TEdit::CreateNative, &TLabel::CreateNative, &TPanel::CreateNative,
      &TButton::CreateNative, &TBitBtn::CreateNative, &TCalendar::CreateNative,
      &TSpinButton::CreateNative);

  // Where the backend's objects are complete (controls.h, application.h).
  static constexpr auto kDeleters =
      std::make_tuple(&NativeControlDeleter::operator(), &NativeApplicationDeleter::operator());

  // The shell and the file system (platform/ui/shell.h), and the locale
  // source and string table (platform/locale/system_locale.h, one per
  // system rather than per backend).
  static constexpr auto kServices =
      std::make_tuple(&ProgramFileName, &ReadmePath, &FileExists, &DefaultBeep, &OpenWithProgram,
                      &SystemLocaleSource, &ProgramStringTable);

  // What the backend's canvas (platform/ui/canvas.h) overrides, all of it:
  // a canvas that misses one cannot be made, the compiler naming it.
  static constexpr auto kCanvas = std::make_tuple(
      &Canvas::FillRect, &Canvas::FrameRect, &Canvas::Frame3D, &Canvas::Line, &Canvas::Polygon,
      &Canvas::FocusRect, &Canvas::Text, &Canvas::TextExtent, &Canvas::ProgramIcon,
      &Canvas::Scale);

  // The events: what the backend calls when the user or the system acts,
  // defined by the rules (platform/ui says what each does).
  static constexpr auto kEvents = std::make_tuple(
      // A press of a button; the focus arrived (by a click or not); a
      // screen reader's action, once its call is answered.
      &TWinControl::Clicked, &TWinControl::FocusArrived, &TWinControl::AccessibleActionRequested,
      // Painting a control the backend draws itself, and a glyph button.
      &TWinControl::PaintClient, &TBitBtn::PaintButton,
      &TForm::Activated, &TForm::FocusReturned, &TForm::Close,
      &TForm::DialogKeyPressed, &TForm::ContextMenuRequested, &TForm::TopmostEnded,
      // SendNextDialogControl's answer.
      &TForm::SelectNext,
      // What screen readers are told, asked at every question; the grid's
      // day cells where the backend tells them.
      &TWinControl::Describe, &TCalendar::AccessibleParts,
      &TEdit::Changed, &TEdit::KeyPressed, &TEdit::KeyboardMenuRequested, &TEdit::TextCut,
      &TSpinButton::PointerPressed, &TSpinButton::PointerMoved, &TSpinButton::PressEnded,
      &TSpinButton::EnabledChanged, &TSpinButton::TimerFired,
      &TCalendar::ClickAt, &TCalendar::KeyDown,
      // Where nothing may block: the menu's choice, reported later.
      &TPopupMenu::ItemChosen,
      // Where nothing may block: after each event, and Run's end.
      static_cast<void (*)()>(&ModalStep), &TApplication::EndRun,
      // The system's regional settings changed.
      &ReloadRegionalSettingsFromSystem);
};

}  // namespace ombrelix
