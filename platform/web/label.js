// The label: the page's own text, the label of the field after it.

function createLabel(node, id) {
  var el = document.createElement('label');
  el.className = 'label';
  el.id = 'ombrelix-' + id;
  el.textContent = node.text;
  // A click on a label does nothing to its field, as on the desktop.
  el.addEventListener('click', function (e) { e.preventDefault(); });
  return el;
}

function labelFor(labelId, editId) {
  nodes[labelId].el.htmlFor = nodes[editId].el.id;
}

function labelLayout(id, wrap, transparent, color) {
  var el = nodes[id].el;
  el.style.whiteSpace = wrap ? 'normal' : 'pre';
  if (!transparent) el.style.backgroundColor = css(color);
}

share({ labelFor: labelFor, labelLayout: labelLayout });
