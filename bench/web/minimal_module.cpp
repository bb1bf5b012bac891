// The yardstick of the start-up figure: a module that only puts one field
// on the page and gives it the focus.
#include <emscripten.h>

int main() {
  EM_ASM({
    var field = document.createElement('input');
    field.setAttribute('aria-label', 'Amount');
    document.body.appendChild(field);
    field.focus();
  });
}
