// The accessibility library (oleacc) and the automation one (oleaut32, for
// the answers' strings) are loaded at the first question a screen reader
// asks, not linked in: most runs never meet one, and every start-up would
// otherwise load both and the COM libraries beneath them.
#include "platform/win32/accessible.h"

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <new>
#include <optional>
#include <string>

#include "platform/ui/calendar.h"
#include "platform/ui/spin_button.h"
#include "platform/ui/translate.h"

namespace ombrelix {

namespace {

struct AccessibilityLibrary {
  HRESULT(WINAPI* CreateStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
  LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
  BSTR(WINAPI* SysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
};

template <class Function>
bool LookUp(HMODULE library, const char* name, Function& entry) {
  if (!library) return false;
  // Through the untyped function pointer that any entry may be cast from.
  entry = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
  return entry != nullptr;
}

// Loaded once; null when the system lacks any of it, and the system's own
// answers then stand.
const AccessibilityLibrary* Library() {
  static const AccessibilityLibrary* const library = []() -> const AccessibilityLibrary* {
    static AccessibilityLibrary entries;
    HMODULE ole = LoadLibraryA("ole32.dll");
    HMODULE oleacc = LoadLibraryA("oleacc.dll");
    HMODULE oleaut = LoadLibraryA("oleaut32.dll");
    HRESULT(WINAPI * initialize)(LPVOID, DWORD) = nullptr;
    if (!LookUp(ole, "CoInitializeEx", initialize) ||
        !LookUp(oleacc, "CreateStdAccessibleObject", entries.CreateStdAccessibleObject) ||
        !LookUp(oleacc, "LresultFromObject", entries.LresultFromObject) ||
        !LookUp(oleaut, "SysAllocStringLen", entries.SysAllocStringLen)) {
      return nullptr;
    }
    // A screen reader in another process reaches our objects through COM,
    // which this thread must have joined; it stays in until the program
    // ends.
    const HRESULT joined = initialize(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE) return nullptr;
    return &entries;
  }();
  return library;
}

BSTR ToBstr(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR result = Library()->SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (result) {
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
  }
  return result;
}

LONG ToSystemRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Text:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::SpinButton:
      return ROLE_SYSTEM_SPINBUTTON;
    case AccessibleRole::Table:
      return ROLE_SYSTEM_TABLE;
    case AccessibleRole::Dialog:
      return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::Pane:
      return ROLE_SYSTEM_PANE;
    case AccessibleRole::Frame:  // a window's own client, as the system tells it
    case AccessibleRole::None:
      break;
  }
  return ROLE_SYSTEM_CLIENT;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

VARIANT Self() {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// A control's actions are its simple children 1..n, push buttons whose
// default action is the action, as the system's own spin control has them.
std::string ActionName(AccessibleAction action) {
  return action == AccessibleAction::Increase ? Translate("Increase") : Translate("Decrease");
}

// The system's client object of the control's window with our name, value
// and role. A screen reader may hold it after the control is gone: it then
// answers as a disconnected object.
class ControlAccessible final : public IAccessible, public IOleWindow {
 public:
  ControlAccessible(IAccessible* standard, HWND window, TWinControl* control, AccessibleRole role)
      : standard_(standard), window_(window), control_(control), role_(role) {}
  ControlAccessible(const ControlAccessible&) = delete;
  ControlAccessible& operator=(const ControlAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
    } else if (id == __uuidof(IOleWindow)) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // Screen readers ask through IAccessible itself, never by name.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (const std::optional<AccessibleAction> action = ActionOf(child)) {
      return Reply(ActionName(*action), name);
    }
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    std::optional<TAccessible> text;
    if (const HRESULT asked = Describe(name, text); asked != S_OK) return asked;
    return Reply(text->Name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child)) return standard_->get_accValue(child, value);
    std::optional<TAccessible> text;
    if (const HRESULT asked = Describe(value, text); asked != S_OK) return asked;
    if (!text->Value) return standard_->get_accValue(child, value);
    return Reply(*text->Value, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    const bool action = ActionOf(child).has_value();
    if (!action && !IsSelf(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    if (!Alive()) return RPC_E_DISCONNECTED;
    role->vt = VT_I4;
    role->lVal = action ? ROLE_SYSTEM_PUSHBUTTON : ToSystemRole(role_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (const unsigned actions = Actions()) {
      *count = 0;
      for (AccessibleAction action : kAccessibleActions) *count += (actions & ActionBit(action)) != 0;
      return S_OK;
    }
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (ActionOf(child)) {
      if (!object) return E_POINTER;
      *object = nullptr;
      return S_FALSE;  // a simple child: asked through this object
    }
    return standard_->get_accChild(child, object);
  }
  // The keys that work it, where it tells them.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, text);
    std::optional<TAccessible> described;
    if (const HRESULT asked = Describe(text, described); asked != S_OK) return asked;
    if (described->Description.empty()) return standard_->get_accDescription(child, text);
    return Reply(described->Description, text);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // An action's button is as available as the control.
    return standard_->get_accState(ActionOf(child) ? Self() : child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return standard_->get_accHelp(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return standard_->get_accKeyboardShortcut(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
    if (ActionOf(child)) return Reply(Translate("Press"), text);
    return standard_->get_accDefaultAction(child, text);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, ActionOf(child) ? Self() : child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  // Answered at once: the action runs from the message loop, where an
  // error box may wait without holding the screen reader's call.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (const std::optional<AccessibleAction> action = ActionOf(child)) {
      return PostMessageA(window_, kAccessibleAction, static_cast<WPARAM>(*action), 0) ? S_OK
                                                                                       : E_FAIL;
    }
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  ~ControlAccessible() { standard_->Release(); }

  bool Alive() const { return ControlFromHandle(window_) == control_; }

  unsigned Actions() const {
    if (!Alive()) return 0;
    try {
      return control_->Describe().Actions;
    } catch (...) {
      return 0;
    }
  }
  // The action of a simple child, counted from 1.
  std::optional<AccessibleAction> ActionOf(const VARIANT& child) const {
    if (child.vt != VT_I4) return std::nullopt;
    const unsigned actions = Actions();
    LONG place = 0;
    for (AccessibleAction action : kAccessibleActions) {
      if ((actions & ActionBit(action)) && ++place == child.lVal) return action;
    }
    return std::nullopt;
  }

  // The control's description now; no exception leaves for the caller's
  // side.
  HRESULT Describe(BSTR* out, std::optional<TAccessible>& text) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return RPC_E_DISCONNECTED;
    try {
      text = control_->Describe();
    } catch (...) {
      return E_FAIL;
    }
    return S_OK;
  }

  static HRESULT Reply(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;  // no text: no string
    *out = ToBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  ULONG references_ = 1;
  IAccessible* standard_;
  HWND window_;
  TWinControl* control_;
  AccessibleRole role_;
};

}  // namespace

bool AnswerGetObject(TWinControl& control, WindowMessage& m) {
  if (static_cast<DWORD>(m.LParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
  const AccessibleRole role = control.Describe().Role;
  // A frame is the system's own window and client.
  if (role == AccessibleRole::None || role == AccessibleRole::Frame) return false;
  const AccessibilityLibrary* library = Library();
  if (!library) return false;
  HWND window = HandleOf(control);
  IAccessible* standard = nullptr;
  if (FAILED(library->CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
    return false;
  }
  auto* object = new (std::nothrow) ControlAccessible(standard, window, &control, role);
  if (!object) {
    standard->Release();
    return false;
  }
  m.Result = library->LresultFromObject(__uuidof(IAccessible), m.WParam,
                                        static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

// The date is in the name and the value: readers that speak either hear it.
void TCalendar::AnnounceDate() {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, HandleOf(*this), OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, HandleOf(*this), OBJID_CLIENT, CHILDID_SELF);
}

// Never focused: watchers that follow it hear of the new month or year.
void TSpinButton::AnnounceValue() {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, HandleOf(*this), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace ombrelix
