// The push button: the page's own button with the caption as its text.

function createButton(node, id) {
  var el = document.createElement('button');
  el.type = 'button';
  el.className = 'button';
  el.textContent = node.text;
  el.addEventListener('click', function () { Module._ombrelix_web_clicked(nativeOf(id)); });
  return el;
}
