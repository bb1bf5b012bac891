// The bitmap button: a page button whose face the program paints.

function createBitBtn(node, id) {
  var el = document.createElement('button');
  el.type = 'button';
  el.className = 'bitbtn';
  el.addEventListener('click', function () { Module._ombrelix_web_clicked(nativeOf(id)); });
  return el;
}

// The hint, shown while the pointer rests on the button.
function setHint(id, hint) {
  nodes[id].el.title = hint;
}

share({ setHint: setHint });
