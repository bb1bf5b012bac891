// The yardstick of the start-up figure: a module that only puts one field
// on the page, gives it the focus and marks that moment, as the program's
// page marks its own first field taking input.
#include <emscripten.h>

int main() {
  EM_ASM({
    var field = document.createElement('input');
    field.setAttribute('aria-label', 'Amount');
    document.body.appendChild(field);
    field.focus();
    performance.mark('first-input');
  });
}
