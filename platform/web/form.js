// The windows: a dialog each (the main window the page's main section),
// with a caption and its close box, placed on the desktop or laid out
// anew across a phone's width.

function createForm(node) {
  var extra = node.extra;
  var dialog = (extra & Extra.MainWindow) === 0;  // every window but the main one
  var el = document.createElement(dialog ? 'dialog' : 'section');
  el.className = 'window' + ((extra & Extra.Borderless) ? ' borderless' : '');
  el.setAttribute('aria-labelledby', 'caption-' + nodes.length);
  if (!dialog) el.setAttribute('role', 'main');
  el.style.backgroundColor = css(node.color);
  var frame = document.createElement('div');
  frame.className = 'caption';
  // The caption is the window's heading: the main window's, the page's.
  var title = document.createElement(dialog ? 'h2' : 'h1');
  title.id = 'caption-' + nodes.length;
  title.className = 'title';
  title.textContent = node.text || document.title;
  frame.appendChild(title);
  node.title = title;
  var buttons = document.createElement('span');
  buttons.className = 'caption-buttons';
  if (extra & Extra.CloseBox) {
    buttons.appendChild(captionButton('close', closeWord, Module._ombrelix_web_close, node));
  }
  frame.appendChild(buttons);
  if (!(extra & Extra.Borderless)) el.appendChild(frame);
  var client = document.createElement('div');
  client.className = 'client';
  client.style.width = node.width + 'px';
  client.style.height = node.height + 'px';
  el.appendChild(client);
  node.client = client;
  node.shown = false;
  el.hidden = !dialog;
  if (dialog) {
    // Escape is the program's to handle.
    el.addEventListener('cancel', function (e) { e.preventDefault(); });
  }
  el.addEventListener('focusin', function () {
    if (boxes.length) return;
    Module._ombrelix_web_window_activated(nativeOf(nodes.indexOf(node)), 1);
  });
  // A press on the window's background or a label leaves the focus where
  // it is, as on the desktop.
  el.addEventListener('mousedown', function (e) {
    var on = nodeOfElement(e.target);
    if (on && (on.kind === 'form' || on.kind === 'label' || on.kind === 'panel')) {
      e.preventDefault();
      // Pressed from another window, it becomes the active one.
      if (!el.contains(el.ownerDocument.activeElement)) activate(nodes.indexOf(node));
    }
  });
  desk.appendChild(el);
  return el;
}

function captionButton(name, label, report, node) {
  var b = document.createElement('button');
  b.type = 'button';
  b.className = 'caption-button ' + name;
  b.setAttribute('aria-label', label);
  b.tabIndex = -1;
  b.addEventListener('click', function () { report(nativeOf(nodes.indexOf(node))); });
  return b;
}

function setShown(id, shown, modal, active) {
  var node = nodes[id];
  node.shown = shown;
  if (node.kind !== 'form') {
    node.el.hidden = !shown;
    return;
  }
  var el = node.el;
  if (shown) {
    if (el.tagName === 'DIALOG') {
      describeDialog(node, modal);
      // While the calculator floats, a window shown lies in the floating
      // window, where it can be seen and reached.
      var floating = floatingDocument();
      if (floating && el.ownerDocument !== floating) {
        if (el.open) el.close();
        floating.body.appendChild(el);
      }
      var opening = !el.open;
      if (opening) {
        node.modal = modal;
        if (modal) el.showModal(); else el.show();
      }
    } else {
      el.hidden = false;
    }
    placeWindow(node);
    if (active) activate(id);
    if (opening && modal) holdFocus(el, null);
  } else if (el.tagName === 'DIALOG') {
    if (el.open) el.close();
  } else {
    el.hidden = true;
  }
  fitFloating();
}

// A window's texts are its description, read when the focus lands in it,
// as a screen reader reads a desktop dialog's static texts. A modal box
// holds the focus on itself as it opens (holdFocus), and a screen reader
// reads the box it is on whole: a description would be read after its
// texts a second time, so it has none.
function describeDialog(node, modal) {
  var ids = modal ? [] : [].map.call(node.el.querySelectorAll('.label'), function (label) {
    return label.id;
  });
  if (ids.length) node.el.setAttribute('aria-describedby', ids.join(' '));
  else node.el.removeAttribute('aria-describedby');
}

function activate(id) {
  var node = nodes[id];
  var doc = node.el.ownerDocument;
  if (!node.el.contains(doc.activeElement)) {
    node.el.tabIndex = -1;
    node.el.focus({ preventScroll: true });
  }
}

// A modal box that opens keeps the focus itself for a while before its
// control takes it. The box's opening takes the screen reader's last focus
// (the menu's item, the field under the box) out of the page: the control
// that has the focus at once is announced alone, or not at all. The box
// focused on its own is announced with its name and texts, if the screen
// reader has taken that focus before the next: the browser tells it of a
// focus only as it stood at the end of a frame, and may send the changes
// of several frames at once (Chromium under load sent the box's focus and
// the control's two frames later together, and Orca then announces the
// later only); so the control takes it two frames after kHoldMs. The
// control the program gives the focus meanwhile is the one that takes it;
// a key pressed meanwhile goes to that control.
var kHoldMs = 500;
var focusHold = null;  // { box, control }
function holdFocus(box, control) {
  var doc = box.ownerDocument;
  var had = doc.activeElement;
  if (!control && had !== box && box.contains(had)) control = had;
  if (had !== box) {
    box.tabIndex = -1;
    box.focus({ preventScroll: true });
  }
  var hold = { box: box, control: control };
  focusHold = hold;
  var view = doc.defaultView;
  var frame = view.requestAnimationFrame.bind(view);
  view.setTimeout(function () {
    frame(function () { frame(function () { if (focusHold === hold) endHold(); }); });
  }, kHoldMs);
}

// Ends the hold: the box's control takes the focus, if the box still has
// it. Gives the element that has the focus then.
function endHold() {
  var hold = focusHold;
  focusHold = null;
  var doc = hold.box.ownerDocument;
  if (hold.control && hold.box.open && hold.control.isConnected &&
      doc.activeElement === hold.box) {
    hold.control.focus({ preventScroll: true });
  }
  return doc.activeElement;
}

// Whether EL's focus is held back: it takes it when the hold ends. The
// focus given to anything else ends the hold.
function focusHeldFor(el) {
  if (!focusHold) return false;
  if (focusHold.box.open && focusHold.box !== el && focusHold.box.contains(el)) {
    focusHold.control = el;
    return true;
  }
  focusHold = null;
  return false;
}

function isActive(id) {
  var node = nodes[id];
  var doc = node.el.ownerDocument;
  return doc.hasFocus() && node.el.contains(doc.activeElement);
}

// A window at its place on the desktop, moved in where the viewport is
// too narrow for it there. A viewport narrower than kNarrow is a phone's
// (or a window as narrow): there each window is laid out anew across the
// width (on a phone held sideways, to the height), its controls' places,
// sizes and fonts multiplied, so that a
// field's text has its real size (iOS zooms into a field under 16 px) and
// the window keeps its proportions; a target a finger uses that is still
// under kTarget pixels reaches beyond what it draws.
var kMargin = 8, kNarrow = 600, kTarget = 24;
function placeWindow(node) {
  var el = node.el;
  if (topmostWindow && el.ownerDocument === topmostWindow.win.document) {
    // The floating calculator in the corner; a modal box over it, another
    // window below it.
    var below = node === topmostWindow.node || node.modal ? 0
        : frameSize(nodes.indexOf(topmostWindow.node))[1];
    setScale(node, 1);
    el.style.left = '0px';
    el.style.top = below + 'px';
    el.style.transform = '';
    return;
  }
  var doc = el.ownerDocument;
  var view = doc.defaultView.innerWidth;  // no layout asked for
  var left = node.left, top = node.top, scale = 1;
  var phone = phoneView(doc);
  if (phone) {
    var border = (node.extra & Extra.Borderless) ? 0 : 2 * kBorder;
    scale = (view - 2 * kMargin - border) / node.width;
    if (phone === 'low') {
      // A phone held sideways: the window's height fits the screen's.
      var room = doc.defaultView.innerHeight - 2 * kMargin - border - 1;
      var tall = (room - (kTarget + 2)) / node.height;
      if (18 * tall > kTarget + 2) tall = room / (node.height + 18);
      if (node.extra & Extra.Borderless) tall = (room + 1) / node.height;
      scale = Math.min(scale, tall);
    }
    scale = Math.max(0.1, scale);
    left = kMargin;
    var height = scaledFrame(node, scale)[1];
    var below = doc.defaultView.innerHeight - height - kMargin;
    if (top > below) top = Math.max(kMargin, below);
  } else {
    var width = frameSize(nodes.indexOf(node))[0];
    if (left + width + kMargin > view) left = Math.max(kMargin, view - width - kMargin);
  }
  setScale(node, scale);
  el.style.left = left + 'px';
  el.style.top = top + 'px';
}

// 'narrow' for a viewport narrower than kNarrow, 'low' for a touch
// screen lower than that (a phone held sideways), '' otherwise; only the
// page's own windows, not the floating one's.
function phoneView(doc) {
  if (doc !== document) return '';
  var win = doc.defaultView;
  if (win.innerWidth < kNarrow) return 'narrow';
  if (win.innerHeight < kNarrow && win.matchMedia && win.matchMedia('(pointer: coarse)').matches) {
    return 'low';
  }
  return '';
}

function scaleOf(node) {
  var form = formOf(node);
  return (form && form.scale) || 1;
}

// The caption's height at a scale: on a phone high enough for a finger's
// close box.
function captionHeight(scale) {
  return scale === 1 ? kCaption - 1 : Math.max(18 * scale, kTarget + 2);
}

function scaledFrame(node, scale) {
  if (node.extra & Extra.Borderless) return [node.width * scale, node.height * scale];
  return [node.width * scale + 2 * kBorder,
          node.height * scale + 2 * kBorder + captionHeight(scale) + 1];
}

function setScale(node, scale) {
  if ((node.scale || 1) === scale) return;
  node.scale = scale;
  var one = scale === 1;
  node.client.style.width = node.width * scale + 'px';
  node.client.style.height = node.height * scale + 'px';
  var bar = node.el.querySelector('.caption');
  if (bar) {
    bar.style.height = one ? '' : captionHeight(scale) + 'px';
    bar.style.fontSize = one ? '' : Math.max(11, 11 * scale) + 'px';
    [].forEach.call(bar.querySelectorAll('.caption-button'), function (b) {
      b.style.width = one ? '' : Math.max(kTarget, 16 * scale) + 'px';
      b.style.height = one ? '' : Math.max(kTarget, 14 * scale) + 'px';
      b.style.fontSize = one ? '' : Math.max(10, 10 * scale) + 'px';
    });
  }
  if (node.canvas) resizeFace(node);
  for (var i = 1; i < nodes.length; ++i) {
    var child = nodes[i];
    if (child && child !== node && child.kind !== 'form' && formOf(child) === node) layout(child);
  }
}

function fitToViewport() {
  for (var i = 1; i < nodes.length; ++i) {
    if (nodes[i] && nodes[i].kind === 'form' && nodes[i].shown) placeWindow(nodes[i]);
  }
}

// The frame ombrelix.css draws: a 3-pixel border, and a caption of 18
// pixels with 1 below it; none for a borderless window. Known, not
// measured, so that making a window lays out nothing.
var kBorder = 3, kCaption = 19;
function frameSize(id) {
  var node = nodes[id];
  if (node.extra & Extra.Borderless) return [node.width, node.height];
  return [node.width + 2 * kBorder, node.height + 2 * kBorder + kCaption];
}

share({ setShown: setShown, activate: activate, isActive: isActive, frameSize: frameSize });
