// The keyboard, and the gestures that ask for the context menu: each goes
// to the menu or message box open, else to the program, which says whether
// it took it.

var gridKeys = { ArrowLeft: GridKey.Left, ArrowRight: GridKey.Right, ArrowUp: GridKey.Up,
                 ArrowDown: GridKey.Down, Home: GridKey.Home, End: GridKey.End,
                 PageUp: GridKey.PageUp, PageDown: GridKey.PageDown };
var keyboardMenu = false;

function keyDown(e) {
  if (menu) { menuKey(e); return; }
  if (boxes.length) { boxKey(e); return; }
  var node = nodeOfElement(e.target);
  var form = formOf(node);
  if (!form) return;
  var formId = nodes.indexOf(form);
  var ctrlOrAlt = e.ctrlKey || e.altKey || e.metaKey ? 1 : 0;
  if ((e.key === 'F10' && e.shiftKey) || e.key === 'ContextMenu') {
    keyboardMenu = true;
    var opened = node && node.kind === 'edit'
        ? Module._ombrelix_web_edit_menu_key(nativeOf(node.el.ombrelixId))
        : Module._ombrelix_web_context_menu(nativeOf(formId), 0, 0, 1);
    keyboardMenu = false;
    if (opened) e.preventDefault();  // and the browser's own menu stays shut
    return;
  }
  var dialogKey = { Tab: DialogKey.Tab, Enter: DialogKey.Enter,
                    Escape: DialogKey.Escape }[e.key];
  if (dialogKey !== undefined && !e.isComposing) {
    if (Module._ombrelix_web_dialog_key(nativeOf(formId), dialogKey, e.shiftKey ? 1 : 0,
                                        ctrlOrAlt)) {
      e.preventDefault();
      return;
    }
    if (dialogKey === DialogKey.Tab) e.preventDefault();  // the focus moves only as the program says
    if (dialogKey === DialogKey.Enter && node && node.kind === 'edit') {
      // Enter is a character typed into the field, as on the desktop.
      e.preventDefault();
      Module._ombrelix_web_key_press(nativeOf(node.el.ombrelixId), 13);
    }
    return;
  }
  if (node && node.kind === 'calendar' && gridKeys[e.key] !== undefined) {
    // The program says which chords it takes (Shift steps the month, with
    // Ctrl the year); the others stay the browser's.
    var held = (e.shiftKey ? Held.Shift : 0) | (e.ctrlKey ? Held.Ctrl : 0) |
               (e.altKey || e.metaKey ? Held.AltOrMeta : 0);
    if (Module._ombrelix_web_grid_key(nativeOf(node.el.ombrelixId), gridKeys[e.key], held)) {
      e.preventDefault();
    }
    return;
  }
  // A screen reader's increment and decrement of a spin button come as
  // its arrow keys; they step as a click on its halves does.
  if (node && node.kind === 'spin' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
    e.preventDefault();
    Module._ombrelix_web_accessible_action(nativeOf(node.el.ombrelixId),
                                           e.key === 'ArrowUp' ? Action.Increase : Action.Decrease);
  }
}

function listenForContextMenu(doc) {
  doc.addEventListener('contextmenu', function (e) {
    if (menu) {
      e.preventDefault();  // the key that opened ours asks again
      return;
    }
    var node = nodeOfElement(e.target);
    // A field keeps its own menu, as on the desktop.
    if (!node || node.kind === 'edit') return;
    var form = formOf(node);
    if (!form) return;
    if (Module._ombrelix_web_context_menu(nativeOf(nodes.indexOf(form)), Math.round(e.clientX),
                                          Math.round(e.clientY), 0)) {
      e.preventDefault();
    }
  });
  // A long press on a touch screen asks for the menu too.
  var pressTimer = 0;
  doc.addEventListener('touchstart', function (e) {
    if (e.touches.length !== 1) return;
    var touch = e.touches[0];
    var node = nodeOfElement(e.target);
    if (!node || node.kind === 'edit' || node.kind === 'spin') return;
    clearTimeout(pressTimer);
    pressTimer = setTimeout(function () {
      var form = formOf(node);
      if (form) {
        Module._ombrelix_web_context_menu(nativeOf(nodes.indexOf(form)),
                                          Math.round(touch.clientX), Math.round(touch.clientY), 0);
      }
    }, 500);
  }, { passive: true });
  var cancel = function () { clearTimeout(pressTimer); };
  doc.addEventListener('touchend', cancel);
  doc.addEventListener('touchmove', cancel);
}
