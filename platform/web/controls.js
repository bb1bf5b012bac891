// What every window and control of the page is: a node and its element,
// laid out at its window's scale, its face a canvas where the program draws
// it, its account for screen readers.

// Every window and control: its node (the page's record of it) and its
// element, made by its kind's builder (each in its control's piece).
var builders = { form: createForm, edit: createEdit, label: createLabel, panel: createPanel,
                 button: createButton, bitbtn: createBitBtn, calendar: createCalendar,
                 spin: createSpin };

function create(native, kind, parentId, text, left, top, width, height, color, extra) {
  var node = { native: native, kind: kinds[kind], parent: nodes[parentId] || null, shown: true,
               enabled: true, text: text, timer: 0, left: left, top: top, width: width,
               height: height, color: color, extra: extra };
  var id = nodes.length;
  nodes.push(node);
  var el = builders[node.kind](node, id);
  el.ombrelixId = id;
  node.el = el;
  if (node.kind !== 'form') {
    node.client = el;
    layout(node);
    node.parent.client.appendChild(el);
    el.addEventListener('focus', function () {
      if (boxes.length) return;
      Module._ombrelix_web_focused(nativeOf(id), pointerDown ? 1 : 0);
    });
  }
  if (extra & Extra.Painted) paintable(node);  // drawn by the program
  return id;
}

function paintable(node) {
  var canvas = document.createElement('canvas');
  canvas.className = 'face';
  canvas.setAttribute('aria-hidden', 'true');
  node.canvas = canvas;
  node.el.insertBefore(canvas, node.el.firstChild);
  if (node.pad && node.kind !== 'form') {
    canvas.style.left = node.pad[0] + 'px';
    canvas.style.top = node.pad[1] + 'px';
  }
  if (node.kind === 'form') node.client.insertBefore(canvas, node.client.firstChild);
  sizeCanvas(node);
  // Screen readers read the program's account of it (Describe); the
  // grid's is its rows of cells (grid).
  if (node.kind !== 'form' && node.kind !== 'calendar') {
    var said = document.createElement('span');
    said.className = 'said';
    node.el.appendChild(said);
    node.said = said;
  }
}

// The canvas holds the device's pixels of the control at its window's
// scale; the program paints in its own pixels.
function sizeCanvas(node) {
  var ratio = window.devicePixelRatio || 1;
  var scale = scaleOf(node);
  var w = node.width * scale;
  var h = node.height * scale;
  node.canvas.width = Math.max(1, Math.round(w * ratio));
  node.canvas.height = Math.max(1, Math.round(h * ratio));
  node.canvas.style.width = w + 'px';
  node.canvas.style.height = h + 'px';
  node.ratio = ratio;
  node.paintScale = scale;
}

function destroy(id) {
  var node = nodes[id];
  if (!node) return;
  clearTimeout(node.timer);
  if (node.kind === 'form') {
    if (node.el.open) node.el.close();
    if (topmostWindow && topmostWindow.node === node) leaveTopmost();
  }
  if (node.el.parentNode) node.el.parentNode.removeChild(node.el);
  nodes[id] = null;
}

function localPoint(node, e) {
  var r = (node.canvas || node.el).getBoundingClientRect();
  var sx = r.width ? node.width / r.width : 1;
  var sy = r.height ? node.height / r.height : 1;
  var at = { x: Math.floor((e.clientX - r.left) * sx), y: Math.floor((e.clientY - r.top) * sy) };
  // A press on the reach around a small target is a press on its edge.
  if (node.pad && e.target === node.el && (node.pad[0] || node.pad[1])) {
    at.x = Math.min(Math.max(at.x, 0), node.width - 1);
    at.y = Math.min(Math.max(at.y, 0), node.height - 1);
  }
  return at;
}

function setBounds(id, left, top, width, height) {
  var node = nodes[id];
  node.left = left; node.top = top; node.width = width; node.height = height;
  if (node.kind === 'form') {
    node.client.style.width = width * scaleOf(node) + 'px';
    node.client.style.height = height * scaleOf(node) + 'px';
    placeWindow(node);
  } else {
    layout(node);
  }
  if (node.canvas) sizeCanvas(node);
}

// Until the program paints it again, the face is stretched to its size.
function resizeFace(node) {
  var scale = scaleOf(node);
  node.canvas.style.width = node.width * scale + 'px';
  node.canvas.style.height = node.height * scale + 'px';
}

function isTarget(node) {
  return node.kind === 'spin' || node.kind === 'bitbtn' || node.kind === 'button';
}

// A control at its place in its window, at the window's scale. A spin
// button's two halves are two targets.
function layout(node) {
  var el = node.el;
  var scale = scaleOf(node);
  var w = node.width * scale, h = node.height * scale;
  var padX = 0, padY = 0;
  if (scale !== 1 && isTarget(node) && node.kind !== 'button') {
    padX = Math.max(0, (kTarget - w) / 2);
    padY = Math.max(0, ((node.kind === 'spin' ? 2 : 1) * kTarget - h) / 2);
  } else if (scale !== 1 && node.kind === 'button') {
    w = Math.max(w, kTarget);
    h = Math.max(h, kTarget);
  }
  node.pad = padX || padY ? [padX, padY] : null;
  place(el, node.left * scale - padX, node.top * scale - padY, w + 2 * padX, h + 2 * padY);
  if (node.canvas && node.kind !== 'form') {
    node.canvas.style.left = padX ? padX + 'px' : '';
    node.canvas.style.top = padY ? padY + 'px' : '';
    resizeFace(node);
  }
  if (node.font) el.style.font = fontAt(node, scale);
}

function fontAt(node, scale) {
  var f = node.font;
  return font(f[0], f[1] * scale, f[2], f[3]);
}

function setText(id, text) {
  var node = nodes[id];
  node.text = text;
  switch (node.kind) {
    case 'form':
      node.title.textContent = text;
      if (topmostWindow && topmostWindow.node === node) topmostWindow.win.document.title = text;
      break;
    case 'edit':
      node.el.value = text;
      break;
    case 'label':
    case 'button':
      node.el.textContent = text;
      break;
    default:
      break;
  }
}

function getText(id) {
  var node = nodes[id];
  return node.kind === 'edit' ? node.el.value : node.text;
}

function setOrRemove(el, attribute, value) {
  if (value) el.setAttribute(attribute, value);
  else el.removeAttribute(attribute);
}

// The program's account of a control: name, value, role and description.
function describe(id, role, name, value, description) {
  var node = nodes[id];
  var el = node.el;
  switch (role) {
    case Role.Text:
      node.said.textContent = name;
      break;
    case Role.PushButton:
      node.said.textContent = name;
      break;
    case Role.SpinButton:  // the month or year it steps as its value
      el.setAttribute('role', 'spinbutton');
      el.setAttribute('aria-label', name);
      setOrRemove(el, 'aria-valuetext', value);
      setOrRemove(el, 'aria-description', description);
      break;
    case Role.Table:  // the month grid, its cells told by grid()
      el.setAttribute('role', 'grid');
      el.setAttribute('aria-label', name);
      setOrRemove(el, 'aria-description', description);
      break;
    default:
      break;
  }
}

function style(id, face, height, bold, italic, color, align, tabIndex, readOnly) {
  var node = nodes[id];
  var el = node.el;
  node.font = [face, height, bold, italic];
  el.style.font = fontAt(node, scaleOf(node));
  el.style.color = css(color);
  if (align !== Align.Left) el.style.textAlign = align === Align.Center ? 'center' : 'right';
  if (node.kind !== 'label') el.tabIndex = tabIndex;  // a label takes no focus
  if (node.kind === 'edit') el.readOnly = !!readOnly;
}

// Where a menu opened from the keyboard starts: the client area's corner.
function anchor(id) {
  var node = nodes[id];
  var r = (node.kind === 'form' ? node.client : node.el).getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top)];
}

function hasFocus(id) {
  var el = nodes[id].el;
  return el.ownerDocument.activeElement === el;
}

function focus(id) {
  nodes[id].el.focus({ preventScroll: true });
}

// A disabled control takes no input; a window, or an element with no
// disabled state, is made inert instead.
function setEnabled(id, enabled) {
  var node = nodes[id];
  if ('disabled' in node.el && node.kind !== 'form') node.el.disabled = !enabled;
  else node.el.inert = !enabled;
}

share({ create: create, destroy: destroy, setBounds: setBounds, setText: setText,
        getText: getText, describe: describe, style: style, anchor: anchor, hasFocus: hasFocus,
        focus: focus, setEnabled: setEnabled });
