// The base classes' shared half: the tab order among siblings, the focus
// events, the background and graphic controls a window paints, where the
// graphic controls lie.
#include "platform/ui/controls.h"

#include <algorithm>
#include <utility>

#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ombrelix {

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
  if (align_ == alClient) return Parent()->ClientRect();
  return ScaleBounds(bounds_, Application.ScreenDpi());
}

void TGraphicControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Invalidate();
}

void TGraphicControl::Invalidate() {
  Parent()->InvalidateArea(BoundsRect());
}

// Windowed controls.

TWinControl::TWinControl(TWinControl* parent, TColor color, const std::optional<TFont>& font,
                         bool tabStop, int tabOrder)
    : TControl(parent),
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
  if (native_.waitingFor_) NativeSlot::Forget(*this);
  // The window goes while the rest of the object is still whole.
  native_.reset();
}

void TWinControl::AttachNative(NativeControlPtr native) {
  native_ = std::move(native);
}

void TWinControl::SetFocus() {
  if (CanFocus()) native::Focus(*native_);
}

TForm* TWinControl::ParentForm() const {
  const TWinControl* control = this;
  while (control->Parent()) control = control->Parent();
  return control->AsForm();
}

bool TWinControl::FormIsLive() const {
  const TForm* form = ParentForm();
  return form && !form->TearingDown();
}

void TWinControl::Clicked() {
  if (FormIsLive()) Click();
}

void TWinControl::AccessibleActionRequested(AccessibleAction action) {
  if (!FormIsLive() || !CanFocus()) return;
  if ((Describe().Actions & ActionBit(action)) == 0) return;
  DoAccessibleAction(action);
}

void TWinControl::FocusArrived(bool byClick) {
  TForm* form = ParentForm();
  if (form && form != this && !form->TearingDown()) form->ControlFocused(*this, byClick);
}

bool TWinControl::WantsKey(DialogKey) const {
  return false;
}

void TWinControl::PaintClient(Canvas& canvas) {
  canvas.FillRect(ClientRect(), color_);
  for (TGraphicControl* graphic : graphics_) {
    if (graphic->Visible()) graphic->Paint(canvas);
  }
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

}  // namespace ombrelix
