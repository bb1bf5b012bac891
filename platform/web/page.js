// The page side of the browser backend, one piece per control as the
// program's side is: the document's elements behind each window and
// control, the events they report to the program, the canvas the
// self-drawn controls paint on, the message box, the menu,
// Picture-in-Picture and the beep. Everything the program decides is
// decided in the WebAssembly module; these files only show and report.
// The build joins them in one function's scope (join_js.cmake), after the
// numbers the program shares with them (page_numbers.h: Kind, Extra, Role,
// Align, GridKey, Held, DialogKey, Action): they share the state below,
// and the page sees only OmbrelixDom, what each piece shares.
/* global Module, UTF8ToString */

// The kinds of element by number, each named as its kind in lower case.
var kinds = [];
Object.keys(Kind).forEach(function (name) { kinds[Kind[name]] = name.toLowerCase(); });

var nodes = [null];  // id -> node
var desk = null;     // the page's desktop: every window lies on it
var topmostWindow = null;  // the Picture-in-Picture window holding a form
var pointerDown = false;
var menu = null;     // the menu open now
var boxes = [];      // message boxes open now, innermost last

// The font table: every face the forms name, drawn with Liberation Sans,
// which has Arial's metrics, or Arial where that is missing.
var faces = {
  'Arial': '"Liberation Sans", Arial, Helvetica, sans-serif',
  'MS Sans Serif': '"Liberation Sans", Arial, Helvetica, sans-serif',
  'System': '"Liberation Sans", Arial, Helvetica, sans-serif'
};
// The system colours of the desktop the Windows program is tested on.
var systemColors = {
  5: '#ffffff', 8: '#000000', 13: '#3096fa', 14: '#ffffff', 15: '#f5f5f5', 16: '#a6a6a6',
  17: '#a6a6a6', 18: '#000000', 20: '#ffffff', 21: '#696969', 22: '#f5f5f5'
};

// What the program calls, gathered from every piece.
var dom = {};
function share(calls) {
  Object.keys(calls).forEach(function (name) { dom[name] = calls[name]; });
}

// The program's object of an element, as its events name it; none once
// it has gone.
function nativeOf(id) {
  return nodes[id] ? nodes[id].native : 0;
}

function systemColor(index) {
  return parseInt((systemColors[index] || '#c0c0c0').slice(1), 16);
}

function css(color) {
  if (color >= 0xFF000000 || color < 0) return systemColors[color & 0xFF] || '#c0c0c0';
  return '#' + (0x1000000 + color).toString(16).slice(1);
}

function font(face, height, bold, italic) {
  return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + height + 'px ' +
         (faces[face] || faces['Arial']);
}

function place(el, left, top, width, height) {
  el.style.left = left + 'px';
  el.style.top = top + 'px';
  el.style.width = width + 'px';
  el.style.height = height + 'px';
}

function ownerDocument() {
  return desk.ownerDocument;
}

function formOf(node) {
  while (node && node.kind !== 'form') node = node.parent;
  return node;
}

function nodeOfElement(el) {
  while (el) {
    if (el.ombrelixId) return nodes[el.ombrelixId];
    el = el.parentNode;
  }
  return null;
}

share({ nodes: nodes, systemColor: systemColor });
