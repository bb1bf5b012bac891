// The edit field: a text input, the program's rules deciding what its
// typing does.

function createEdit(node, id) {
  var el = document.createElement('input');
  el.type = 'text';
  el.className = 'edit';
  el.id = 'ombrelix-' + id;
  el.value = node.text;
  el.spellcheck = false;
  el.autocomplete = 'off';
  el.setAttribute('inputmode', 'decimal');
  el.style.backgroundColor = css(node.color);
  el.addEventListener('input', function () {
    Module._ombrelix_web_edit_changed(nativeOf(id));
  });
  // Typed or pasted text beyond the field's limit is cut: said so.
  el.addEventListener('beforeinput', function (e) {
    var text = e.data !== null ? e.data
        : e.dataTransfer ? e.dataTransfer.getData('text/plain') : null;
    if (text === null || el.maxLength < 0) return;
    var kept = el.value.length - (el.selectionEnd - el.selectionStart);
    if (kept + text.length > el.maxLength) {
      setTimeout(function () { Module._ombrelix_web_text_cut(nativeOf(id)); }, 0);
    }
  });
  return el;
}

function keyPress(e) {
  if (menu || boxes.length || e.key.length !== 1) return;
  var node = nodeOfElement(e.target);
  if (!node || node.kind !== 'edit' || node.el.readOnly) return;
  var code = e.key.charCodeAt(0);
  if (code > 0x7F) return;
  var answer = Module._ombrelix_web_key_press(nativeOf(node.el.ombrelixId), code);
  if (answer === code) return;
  e.preventDefault();
  if (answer) node.el.setRangeText(String.fromCharCode(answer), node.el.selectionStart,
                                   node.el.selectionEnd, 'end');
  if (answer) node.el.dispatchEvent(new Event('input'));
}

function select(id) {
  nodes[id].el.select();
}

function setMaxLength(id, length) {
  nodes[id].el.maxLength = length;
}

function setReadOnly(id, readOnly) {
  nodes[id].el.readOnly = readOnly;
}

// Start, end, and 1 where the caret is at the start.
function selection(id) {
  var el = nodes[id].el;
  return [el.selectionStart | 0, el.selectionEnd | 0, el.selectionDirection === 'backward' ? 1 : 0];
}

function setSelection(id, anchor, caret) {
  var el = nodes[id].el;
  if (caret < anchor) el.setSelectionRange(caret, anchor, 'backward');
  else el.setSelectionRange(anchor, caret, 'forward');
}

share({ select: select, setMaxLength: setMaxLength, setReadOnly: setReadOnly,
        selection: selection, setSelection: setSelection });
