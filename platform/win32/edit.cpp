// The edit field's Win32 half: the system's EDIT control, subclassed to see
// its keys, clicks and focus, coloured through the reflected WM_CTLCOLOR*.
#include "platform/portable/backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

// One text line plus the sunken border and a pixel of room above and below,
// measured on a memory context (the screen's resolution, and no word with
// the window server, unlike the screen's own).
int AutoHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return metrics.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
}

class EditWindow : public NativeControl {
 public:
  explicit EditWindow(TEdit& edit) : NativeControl(edit), edit_(edit) {}

  void Create(const TEditSettings& settings) {
    WindowCreation creation;
    creation.ClassName = "EDIT";
    creation.Style = WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL |
                     (settings.ReadOnly ? ES_READONLY : 0) | (settings.TabStop ? WS_TABSTOP : 0);
    creation.ExStyle = WS_EX_CLIENTEDGE;
    creation.Text = settings.Text;
    creation.Rect = ScaledRect(settings.Bounds);
    // Made at its final height: a resize after creation costs the system a
    // round of messages and trips to the window server.
    if (settings.AutoSize) creation.Rect.bottom = creation.Rect.top + AutoHeight(MakeFont());
    CreateFor(creation);
    background_.Reset(CreateSolidBrush(ToColorRef(settings.Color)));
    if (!background_.Get()) ThrowLastError("CreateSolidBrush");
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_CHAR: {
        const char key = edit_.KeyPressed(static_cast<char>(m.WParam));
        // Swallowed: the control never sees it, so nothing is inserted and
        // nothing beeps.
        if (key == 0) return 0;
        m.WParam = static_cast<unsigned char>(key);
        return Default(m);
      }
      case WM_KEYDOWN:
        // Dialog keys sent straight to the field, past the message loop.
        if (HandledAsDialogKey(Handle(), m.WParam)) return 0;
        return Default(m);
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        // The field takes the focus inside its own handling; a click places
        // the caret and selects nothing.
        clicking_ = true;
        const LRESULT result = Default(m);
        clicking_ = false;
        return result;
      }
      case WM_CONTEXTMENU: {
        // Shift+F10 and the menu key open the form's menu, the program's
        // only way to its commands; a right-click keeps the field's edit
        // menu.
        if (m.LParam == -1 && edit_.KeyboardMenuRequested()) return 0;
        // The control may read its selection for Cut and Copy before it
        // takes the focus itself; entering first lets the menu match the
        // select-all it then shows.
        if (edit_.FormIsLive() && !edit_.Focused()) edit_.SetFocus();
        return Default(m);
      }
      case WM_SETFOCUS: {
        const LRESULT result = Default(m);
        edit_.FocusArrived(clicking_);
        return result;
      }
      default:
        return NativeControl::Dispatch(m);
    }
  }

  bool Reflect(WindowMessage& m) override {
    switch (m.Id) {
      case WM_COMMAND:
        if (HIWORD(m.WParam) == EN_CHANGE) {
          edit_.Changed();
          m.Result = 0;
          return true;
        }
        if (HIWORD(m.WParam) == EN_MAXTEXT) {
          edit_.TextCut();
          m.Result = 0;
          return true;
        }
        return false;
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC: {  // read-only fields ask for the static colours
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ToColorRef(edit_.Font().Color));
        SetBkColor(dc, ToColorRef(edit_.Color()));
        m.Result = reinterpret_cast<LRESULT>(background_.Get());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  TEdit& edit_;
  GdiObject<HBRUSH> background_;
  bool clicking_ = false;  // inside the field's own left-button handling
};

}  // namespace

void TEdit::CreateNative(const TEditSettings& settings) {
  MakeNative<EditWindow>(*this, settings);
}

void TEdit::SelectAll() {
  SendMessageA(HandleOf(*this), EM_SETSEL, 0, -1);
}

// The edit keeps its selection while it has no focus, and tells it from
// the start: the rules only ever give back what it told.
TEditSelection TEdit::Selection() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(HandleOf(*this), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

void TEdit::SetSelection(TEditSelection selection) {
  SendMessageA(HandleOf(*this), EM_SETSEL, static_cast<WPARAM>(selection.Anchor),
               static_cast<LPARAM>(selection.Caret));
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SendMessageA(HandleOf(*this), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

}  // namespace ombrelix
