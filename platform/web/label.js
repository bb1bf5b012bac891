// The label: the page's own text, the label of the field after it.

// A text of its own (a window's static text) is a paragraph: a screen
// reader reading the window reads it as a block, apart from the next one,
// as the screen shows it; it becomes a label when a field follows it.
function createLabel(node, id) {
  var el = document.createElement('p');
  el.className = 'label';
  el.id = 'ombrelix-' + id;
  el.textContent = node.text;
  return el;
}

function labelFor(labelId, editId) {
  var node = nodes[labelId];
  var text = node.el;
  var el = document.createElement('label');
  el.className = text.className;
  el.id = text.id;
  // Property by property: the page's policy refuses a style attribute.
  for (var i = 0; i < text.style.length; i++) {
    var name = text.style[i];
    el.style.setProperty(name, text.style.getPropertyValue(name),
                         text.style.getPropertyPriority(name));
  }
  while (text.firstChild) el.appendChild(text.firstChild);
  el.ombrelixId = text.ombrelixId;
  // A click on a label does nothing to its field, as on the desktop.
  el.addEventListener('click', function (e) { e.preventDefault(); });
  if (text.parentNode) text.parentNode.replaceChild(el, text);
  node.el = el;
  if (node.client === text) node.client = el;
  el.htmlFor = nodes[editId].el.id;
}

function labelLayout(id, wrap, transparent, color) {
  var el = nodes[id].el;
  el.style.whiteSpace = wrap ? 'normal' : 'pre';
  if (!transparent) el.style.backgroundColor = css(color);
}

share({ labelFor: labelFor, labelLayout: labelLayout });
