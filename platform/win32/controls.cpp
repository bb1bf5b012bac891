// The base classes: graphic controls painted by their parent, and windowed
// controls bound to one window each.
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

constexpr char kWindowClass[] = "OmbrelixWindow";

void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = &WindowProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // No background brush: PaintClient covers the whole client area.
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&windowClass)) ThrowLastError("RegisterClassEx");
  registered = true;
}

RECT ClientRect(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return rect;
}

TRect ToTRect(const RECT& rect) {
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

TControl::~TControl() = default;

// Graphic controls.

TGraphicControl::TGraphicControl(TWinControl& parent, const TBounds& bounds, TAlign align)
    : TControl(&parent), bounds_(bounds), align_(align) {
  parent.AddGraphic(this);
}

TGraphicControl::~TGraphicControl() {
  Parent()->RemoveGraphic(this);
}

TRect TGraphicControl::BoundsRect() const {
  if (align_ == alClient) return ToTRect(ClientRect(static_cast<HWND>(Parent()->Handle())));
  return ToTRect(ScaledRect(bounds_));
}

void TGraphicControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Invalidate();
}

void TGraphicControl::Invalidate() {
  const TRect bounds = BoundsRect();
  const RECT rect{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
  RedrawWindow(static_cast<HWND>(Parent()->Handle()), &rect, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Windowed controls.

TWinControl::TWinControl(TWinControl* parent, TColor color, const std::optional<TFont>& font,
                         bool tabStop, int tabOrder)
    : TControl(parent),
      native_(std::make_unique<NativeWindow>()),
      color_(color),
      font_(font ? *font : (parent ? parent->Font() : TFont{})),
      tabStop_(tabStop),
      tabOrder_(tabOrder) {
  Application.Initialize();
  if (!parent) return;
  auto& siblings = parent->children_;
  if (tabOrder_ < 0) tabOrder_ = static_cast<int>(siblings.size());
  const auto place = std::upper_bound(
      siblings.begin(), siblings.end(), tabOrder_,
      [](int order, const TWinControl* sibling) { return order < sibling->tabOrder_; });
  siblings.insert(place, this);
}

TWinControl::~TWinControl() {
  if (Parent()) {
    if (TForm* form = ParentForm()) form->ControlDestroyed(*this);
    auto& siblings = Parent()->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  if (HWND hwnd = native_->Handle) {
    // Let go of the window first: what its destruction sends goes to the
    // system's handling, not to this half-destroyed object.
    if (native_->SystemProc) {
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_->SystemProc));
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    native_->Handle = nullptr;
    DestroyWindow(hwnd);
  }
}

void TWinControl::CreateHandle(const WindowCreation& creation) {
  HWND parent = Parent() ? static_cast<HWND>(Parent()->Handle()) : creation.Owner;
  const DWORD style = creation.Style | (Parent() ? WS_CHILD : 0);
  const RECT& r = creation.Rect;
  // A child's id tells its notifications apart; any unique value serves.
  static UINT_PTR nextChildId = 100;
  HMENU menu = Parent() ? reinterpret_cast<HMENU>(nextChildId++) : nullptr;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND hwnd;
  if (!creation.ClassName) {
    RegisterWindowClass();
    hwnd = CreateWindowExA(creation.ExStyle, kWindowClass, creation.Text.c_str(), style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent, menu, instance, this);
  } else {
    hwnd =
        CreateWindowExA(creation.ExStyle, creation.ClassName, creation.Text.c_str(), style, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, parent, menu, instance, nullptr);
    if (hwnd) {
      native_->Handle = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      native_->SystemProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    }
  }
  if (!hwnd) ThrowLastError("CreateWindowEx");
  native_->Font.Reset(CreateFontFor(font_));
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native_->Font.Get()), FALSE);
}

WindowHandle TWinControl::Handle() const {
  return native_->Handle;
}

TRect TWinControl::BoundsRect() const {
  RECT rect{};
  GetWindowRect(native_->Handle, &rect);
  if (Parent())
    MapWindowPoints(nullptr, static_cast<HWND>(Parent()->Handle()), reinterpret_cast<POINT*>(&rect),
                    2);
  return ToTRect(rect);
}

bool TWinControl::Visible() const {
  return (GetWindowLongA(native_->Handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible) {
  ShowWindow(native_->Handle, visible ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::Enabled() const {
  return IsWindowEnabled(native_->Handle) != FALSE;
}

void TWinControl::SetEnabled(bool enabled) {
  EnableWindow(native_->Handle, enabled ? TRUE : FALSE);
}

bool TWinControl::CanFocus() const {
  return IsWindowVisible(native_->Handle) && IsWindowEnabled(native_->Handle);
}

void TWinControl::SetFocus() {
  if (CanFocus()) ::SetFocus(native_->Handle);
}

bool TWinControl::Focused() const {
  return native_->Handle && GetFocus() == native_->Handle;
}

TForm* TWinControl::ParentForm() {
  TWinControl* control = this;
  while (control->Parent()) control = control->Parent();
  return dynamic_cast<TForm*>(control);
}

bool TWinControl::WantsKey(DialogKey) const {
  return false;
}

void TWinControl::PaintClient(Canvas& canvas) {
  canvas.FillRect(ToTRect(ClientRect(native_->Handle)), color_);
  for (TGraphicControl* graphic : graphics_) {
    if (graphic->Visible()) graphic->Paint(canvas);
  }
}

void TWinControl::Invalidate() {
  RedrawWindow(native_->Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWinControl::Update() {
  RedrawWindow(native_->Handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TWinControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TWinControl::DoEnter(bool) {
  if (OnEnter) OnEnter();
}

void TWinControl::DoExit() {
  if (OnExit) OnExit();
}

void TWinControl::AddGraphic(TGraphicControl* graphic) {
  graphics_.push_back(graphic);
}

void TWinControl::RemoveGraphic(TGraphicControl* graphic) {
  graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), graphic), graphics_.end());
}

std::intptr_t TWinControl::Default(WindowMessage& m) {
  if (native_->SystemProc) {
    return CallWindowProcA(native_->SystemProc, native_->Handle, m.Id, m.WParam, m.LParam);
  }
  return DefWindowProcA(native_->Handle, m.Id, m.WParam, m.LParam);
}

bool TWinControl::Reflect(WindowMessage&) {
  return false;
}

// Notifications go back to the child that sent them, so that each control
// is complete in its own file.
std::intptr_t TWinControl::Dispatch(WindowMessage& m) {
  const bool ownClass = native_->SystemProc == nullptr;
  switch (m.Id) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TWinControl* child = ControlFromHandle(reinterpret_cast<HWND>(m.LParam))) {
        if (child->Reflect(m)) return m.Result;
      }
      return Default(m);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      if (item->CtlType != ODT_MENU) {
        if (TWinControl* child = ControlFromHandle(item->hwndItem)) {
          if (child->Reflect(m)) return m.Result;
        }
      }
      return Default(m);
    }
    case WM_SETFOCUS: {
      // Every control's focus goes through its form's focus move.
      const std::intptr_t result = Default(m);
      TForm* form = ParentForm();
      if (form && form != this && !form->TearingDown()) form->ControlFocused(*this, false);
      return result;
    }
    case WM_ERASEBKGND:
      if (ownClass) return 1;
      return Default(m);
    case WM_PAINT:
      if (ownClass) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(native_->Handle, &paint);
        {
          GdiCanvas canvas(dc);
          PaintClient(canvas);
        }
        EndPaint(native_->Handle, &paint);
        return 0;
      }
      return Default(m);
    case WM_PRINTCLIENT:
      if (ownClass) {
        GdiCanvas canvas(reinterpret_cast<HDC>(m.WParam));
        PaintClient(canvas);
        return 0;
      }
      return Default(m);
    default:
      return Default(m);
  }
}

}  // namespace ombrelix
