// The application object: its start, the forms it owns, the message loop,
// the guard around every handler, the error box, and which form is active.
#include "platform/ui/application.h"

#include <algorithm>

#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/translate.h"

namespace ombrelix {

TApplication Application;

TApplication::TApplication() = default;

TApplication::~TApplication() {
  DestroyForms();
  native_.reset();
}

void TApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Before any form is made: their texts are read in this language.
  UseLanguages(native::UserLanguages());
  native_.reset(native::StartApplication(title_, dpi_));
  StartRegionalSettings();
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (native_) native::SetApplicationTitle(*native_, title);
}

int TApplication::Run() {
  Initialize();
  terminated_ = false;
  if (mainForm_) {
    mainForm_->Show();
    if (!terminated_) native::RunEventLoop();
  }
  EndRun();
  return 0;
}

void TApplication::EndRun() {
  terminated_ = true;
  DestroyForms();
}

void TApplication::Terminate() {
  terminated_ = true;
  native::QuitEventLoops();
}

void TApplication::ProcessMessages() {
  if (!native::DispatchWaitingEvents()) terminated_ = true;
}

void TApplication::ShowErrorBox(const std::string& message) {
  KeepFocusedPlace();
  // The full stop is the language's own ("%s." in English).
  native::ShowErrorMessage(title_, TranslateWith("%s.", TranslateMessage(message)),
                           AnyFormTopmost());
}

bool TApplication::AnyFormTopmost() const {
  // A form whose windows wait was never shown, and stays unmade.
  return std::any_of(forms_.begin(), forms_.end(), [](const std::unique_ptr<TForm>& form) {
    return !form->WindowsWait() && form->Visible() && form->Topmost();
  });
}

void TApplication::BeginCreateForm() {
  Initialize();
  creatingMainForm_ = mainForm_ == nullptr;
}

void TApplication::EndCreateForm(std::unique_ptr<TForm> form) {
  if (form && creatingMainForm_) mainForm_ = form.get();
  creatingMainForm_ = false;
  if (form) forms_.push_back(std::move(form));
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    std::unique_ptr<TForm> form = std::move(forms_.back());
    forms_.pop_back();
    if (form.get() == mainForm_) mainForm_ = nullptr;
    form.reset();
  }
}

void TApplication::KeepForm(std::unique_ptr<TForm> form) {
  forms_.push_back(std::move(form));
}

void TApplication::DestroyForm(TForm* form) {
  const auto found =
      std::find_if(forms_.begin(), forms_.end(),
                   [form](const std::unique_ptr<TForm>& owned) { return owned.get() == form; });
  if (found == forms_.end()) return;
  std::unique_ptr<TForm> doomed = std::move(*found);
  forms_.erase(found);
  if (doomed.get() == mainForm_) mainForm_ = nullptr;
}

bool TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ShowErrorBox(e.what());
    } catch (...) {
      ShowErrorBox("Unknown error");
    }
  } catch (...) {
    // Out of memory while reporting: nothing more can be said.
  }
}

void TApplication::KeepFocusedPlace() {
  TWinControl* focused = activeForm_ ? activeForm_->ActiveControl() : nullptr;
  if (focused && focused->Focused()) focused->KeepPlace();
}

bool TApplication::FormActivated(TForm& form, bool fromOwnWindow) {
  const bool changed = activeForm_ != &form;
  activeForm_ = &form;
  return changed && fromOwnWindow;
}

void TApplication::FormHidden(TForm& form) {
  if (activeForm_ == &form) activeForm_ = nullptr;
}

int TApplication::Scale(int pixelsAt96) const {
  return ScaleByDpi(pixelsAt96, dpi_);
}

void ShowErrorBox(const std::string& message) {
  Application.ShowErrorBox(message);
}

void ProcessMessages() {
  Application.ProcessMessages();
}

int ScaleToScreen(int pixelsAt96) {
  return Application.Scale(pixelsAt96);
}

}  // namespace ombrelix
