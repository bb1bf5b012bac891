// Modal forms where nothing may block (backend.h): the forms shown
// modally, innermost last, each ended by ModalStep after an event.
#include <algorithm>
#include <vector>

#include "platform/portable/backend.h"
#include "platform/ui/form.h"

namespace ombrelix {

namespace {

std::vector<TForm*>& WaitingModalForms() {
  static std::vector<TForm*> forms;
  return forms;
}

}  // namespace

void WaitForModalEnd(TForm& form) {
  WaitingModalForms().push_back(&form);
}

void ForgetModalForm(TForm& form) {
  auto& waiting = WaitingModalForms();
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &form), waiting.end());
}

bool TForm::ModalStep() {
  if (!modal_ || !ModalEnded()) return false;
  EndModal();
  return true;
}

void ModalStep() {
  auto& waiting = WaitingModalForms();
  if (!waiting.empty() && waiting.back()->ModalStep()) waiting.pop_back();
}

}  // namespace ombrelix
