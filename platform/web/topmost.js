// Stay-on-Top: the form in a Document Picture-in-Picture window.

function topmostSupported() {
  return 'documentPictureInPicture' in window;
}

// Moves the form into an always-on-top window of its own size; the form
// comes back when the program says so or the window is closed.
function enterTopmost(id) {
  var node = nodes[id];
  if (!topmostSupported()) return;
  if (topmostWindow && topmostWindow.node === node) return;
  var el = node.el;
  // The form's laid-out size; once its sheets apply there, the window is
  // fitted to what the browser honoured (fitFloating).
  var request = window.documentPictureInPicture.requestWindow({
    width: Math.max(1, el.offsetWidth), height: Math.max(1, el.offsetHeight) });
  node.topmost = true;
  request.then(function (win) {
    if (!node.topmost || nodes[id] !== node) { win.close(); return; }
    var doc = win.document;
    doc.title = node.text;
    var sheets = [].map.call(document.querySelectorAll('link[rel="stylesheet"]'),
                             function (link) {
      var copy = doc.createElement('link');
      copy.rel = 'stylesheet';
      copy.href = link.href;
      doc.head.appendChild(copy);
      return new Promise(function (done) { copy.onload = copy.onerror = done; });
    });
    Promise.all(sheets).then(fitFloating);
    doc.body.className = 'topmost';
    var had = focusOwner(document);
    var placeholder = document.createElement('div');
    placeholder.className = 'topmost-placeholder';
    el.parentNode.insertBefore(placeholder, el);
    doc.body.appendChild(el);
    topmostWindow = { win: win, node: node, placeholder: placeholder };
    placeWindow(node);
    doc.addEventListener('keydown', keyDown, true);
    doc.addEventListener('keypress', keyPress, true);
    doc.addEventListener('pointerdown', function () { pointerDown = true; }, true);
    doc.addEventListener('pointerup', function () { pointerDown = false; }, true);
    doc.addEventListener('pointerdown', closeMenuOutside, true);
    listenForContextMenu(doc);
    win.addEventListener('pagehide', function () {
      if (topmostWindow && topmostWindow.win === win) {
        bringBack();
        Module._ombrelix_web_topmost_ended();  // the window closed: the check mark follows
      }
    });
    // The focus goes with the window: the field that had it keeps it.
    giveFocusBack(had, el);
  }, function () {
    node.topmost = false;
    Module._ombrelix_web_topmost_ended();
  });
}

// The calculator, and every window and box that opened in the floating
// window, back on the page; the focus with them, in the window that had it.
function bringBack() {
  var t = topmostWindow;
  var doc = t.win.document;
  var had = focusOwner(doc);
  closeMenu(false);
  topmostWindow = null;
  t.node.topmost = false;
  t.placeholder.parentNode.insertBefore(t.node.el, t.placeholder);
  t.placeholder.parentNode.removeChild(t.placeholder);
  placeWindow(t.node);
  [].slice.call(doc.body.children).forEach(function (el) {
    var node = el.ombrelixId ? nodes[el.ombrelixId] : null;
    var wasOpen = el.open;
    if (wasOpen) el.close();
    (node ? desk : document.body).appendChild(el);
    if (wasOpen) {
      if (node ? node.modal : true) el.showModal(); else el.show();
    }
    if (node) placeWindow(node);
  });
  giveFocusBack(had, t.node.el);
}

function floatingDocument() {
  return topmostWindow ? topmostWindow.win.document : null;
}

// The program's window that has the focus in a document, if any.
function focusOwner(doc) {
  var node = nodeOfElement(doc.activeElement);
  var form = formOf(node);
  return form && form.el.ownerDocument === doc ? form : null;
}

// The window moved to another document: the focus, lost on the way, is
// given back; the program puts it on the control that had it.
function giveFocusBack(form, fallback) {
  var doc = (form ? form.el : fallback).ownerDocument;
  if (boxes.length) {
    var box = boxes[boxes.length - 1];
    if (box.ownerDocument === doc) box.querySelector('button').focus();
    return;
  }
  if (!form) form = nodeOfElement(fallback);
  if (!form || form.el.contains(doc.activeElement)) return;
  form.el.tabIndex = -1;
  form.el.focus({ preventScroll: true });
  Module._ombrelix_web_focused(nativeOf(nodes.indexOf(form)), 0);
}

// The floating window holds what it shows: the calculator and every
// window and box open in it.
function fitFloating() {
  if (!topmostWindow) return;
  var win = topmostWindow.win;
  var width = 0, height = 0;
  [].forEach.call(win.document.body.children, function (el) {
    if (el.hidden || (el.tagName === 'DIALOG' && !el.open)) return;
    if (el.classList.contains('message-box')) {
      width = Math.max(width, el.offsetWidth);
      height = Math.max(height, el.offsetHeight);
      return;
    }
    // Where placeWindow put it: the viewport may be scrolled, or too small.
    width = Math.max(width, (parseFloat(el.style.left) || 0) + el.offsetWidth);
    height = Math.max(height, (parseFloat(el.style.top) || 0) + el.offsetHeight);
  });
  width = Math.ceil(width);
  height = Math.ceil(height);
  if (!width || (width === win.innerWidth && height === win.innerHeight)) return;
  try {
    win.resizeTo(width + win.outerWidth - win.innerWidth,
                 height + win.outerHeight - win.innerHeight);
  } catch (e) { /* the browser keeps its size */ }
}

function leaveTopmost(id) {
  var node = id ? nodes[id] : topmostWindow && topmostWindow.node;
  if (node) node.topmost = false;
  if (!topmostWindow) return;
  var win = topmostWindow.win;
  bringBack();
  win.close();
}

function isTopmost(id) {
  return !!nodes[id].topmost;
}

share({ topmostSupported: topmostSupported, enterTopmost: enterTopmost,
        leaveTopmost: leaveTopmost, isTopmost: isTopmost });
