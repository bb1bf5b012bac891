// The application object: title, the forms it owns, the message loop, the
// error box, and the process-wide regional settings.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/regional_settings.h"
#include "platform/ui/form.h"

namespace ombrelix {

class NativeApplication;  // the backend's object behind the application
struct NativeApplicationDeleter {
  void operator()(NativeApplication* native) const;  // where the type is complete
};

class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Platform start: DPI awareness, the regional settings, the backend's
  // application object. Repeated calls do nothing.
  void Initialize();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Creates a form owned by the application (hidden); the first one is the
  // main form; `reference` points to it once it is made.
  template <class T, class... Args>
  T& CreateForm(T*& reference, Args&&... args) {
    BeginCreateForm();
    try {
      auto form = std::make_unique<T>(std::forward<Args>(args)...);
      reference = form.get();
      EndCreateForm(std::move(form));
    } catch (...) {
      EndCreateForm(nullptr);
      throw;
    }
    return *reference;
  }
  TForm* MainForm() const { return mainForm_; }
  bool CreatingMainForm() const { return creatingMainForm_; }

  // Shows the main form and dispatches messages until it closes; then
  // ends (EndRun). Returns the exit code, 0.
  int Run();
  // Run's end: the owned forms destroyed. Where Run's loop does not return
  // (nothing may block, platform/portable/backend.h) the backend reports
  // it, once the quit's event is done; a second call does nothing.
  void EndRun();
  void Terminate();  // ends Run's loop
  bool Terminated() const { return terminated_; }
  // Handles every message waiting, then returns; a quit message stays
  // queued for the loop it ends.
  void ProcessMessages();
  // Destroys the owned forms, last created first.
  void DestroyForms();
  void DestroyForm(TForm* form);  // one owned form; others are left alone
  // Owns a form made apart (never the main form), which outlives the call
  // that shows it: destroyed by Release, DestroyForm or the end.
  void KeepForm(std::unique_ptr<TForm> form);
  // A form's caFree: destroyed once the current message is done.
  void Release(TForm& form);

  // Runs a handler; an exception leaving it is shown in the error box and
  // false returned.
  bool Guard(const std::function<void()>& handler);
  void HandleException(std::exception_ptr error);
  // The error box: message + ".", caption Title, stop icon, OK; owned by the
  // active window.
  void ShowErrorBox(const std::string& message);

  // Whether a shown form floats in the band above all other windows: a
  // box the program opens then floats too, or that form would cover it.
  bool AnyFormTopmost() const;

  TForm* ActiveForm() const { return activeForm_; }
  // Called by forms on activation; true when OnActivate is due.
  bool FormActivated(TForm& form, bool fromOwnWindow);
  void FormHidden(TForm& form);
  // A box of the program opens: the active form's focused control keeps
  // where the user was in it, for when the focus comes back.
  void KeepFocusedPlace();

  WindowHandle Handle() const;  // the backend's application window, if any
  int ScreenDpi() const { return dpi_; }
  int Scale(int pixelsAt96) const;

 private:
  void BeginCreateForm();
  void EndCreateForm(std::unique_ptr<TForm> form);

  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::unique_ptr<NativeApplication, NativeApplicationDeleter> native_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool creatingMainForm_ = false;
  bool initialized_ = false;
  bool terminated_ = false;
  int dpi_ = 96;
};

extern TApplication Application;

void ShowErrorBox(const std::string& message);
void ProcessMessages();
// 96 px/inch figures on the screen.
int ScaleToScreen(int pixelsAt96);

// The process-wide regional settings: loaded at start-up, reloaded (all but
// the name tables) on WM_WININICHANGE.
const RegionalSettings& Regional();
void LoadRegionalSettingsFromSystem();
void ReloadRegionalSettingsFromSystem();
// Tests: answer locale items from this source from now on (null: the system).
void SetLocaleSourceForTesting(std::unique_ptr<LocaleSource> source);

}  // namespace ombrelix
