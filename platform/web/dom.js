// The browser backend's page side: the document's elements behind each
// window and control, the events they report to the program, the canvas the
// self-drawn controls paint on, the message box, the menu, Picture-in-Picture
// and the beep. Everything the program decides is decided in the WebAssembly
// module; this file only shows and reports.
/* global Module, UTF8ToString */
var OmbrelixDom = (function () {
  'use strict';

  var kinds = ['', 'form', 'edit', 'label', 'panel', 'button', 'bitbtn', 'calendar', 'spin'];

  var nodes = [null];  // id -> node
  var desk = null;     // the page's desktop: every window lies on it
  var topmostWindow = null;  // the Picture-in-Picture window holding a form
  var pointerDown = false;
  var menu = null;     // the menu open now
  var boxes = [];      // message boxes open now, innermost last
  var audio = null;
  var lastFocus = null;  // the last control of a modeless window with the focus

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

  // The page's own words, in the program's language.
  var closeWord = 'Close';

  // LANGUAGE: the page's, as a screen reader's voice takes it ("de", "pt-BR").
  function start(close, language) {
    closeWord = close;
    document.documentElement.lang = language;
    desk = document.getElementById('desktop');
    // The program keeps the focus and tab order itself.
    document.addEventListener('keydown', keyDown, true);
    document.addEventListener('keypress', keyPress, true);
    document.addEventListener('pointerdown', function () { pointerDown = true; }, true);
    document.addEventListener('pointerup', function () { pointerDown = false; }, true);
    document.addEventListener('pointercancel', function () { pointerDown = false; }, true);
    document.addEventListener('pointerdown', closeMenuOutside, true);
    window.addEventListener('blur', function () {
      if (!topmostWindow) Module._ombrelix_web_page_deactivated();
    });
    window.addEventListener('focus', function () { Module._ombrelix_web_page_activated(); });
    window.addEventListener('resize', fitToViewport);
    listenForContextMenu(document);
    askWorker('README.TXT');
  }

  // --- Windows and controls ------------------------------------------------

  function create(native, kind, parentId, text, left, top, width, height, color, extra) {
    var node = { native: native, kind: kinds[kind], parent: nodes[parentId] || null, shown: true,
                 enabled: true, text: text, timer: 0, left: left, top: top, width: width,
                 height: height, color: color, extra: extra };
    var id = nodes.length;
    nodes.push(node);
    var el;
    switch (node.kind) {
      case 'form': el = createForm(node, extra); break;
      case 'edit':
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'edit';
        el.id = 'ombrelix-' + id;
        el.value = text;
        el.spellcheck = false;
        el.autocomplete = 'off';
        el.setAttribute('inputmode', 'decimal');
        el.style.backgroundColor = css(color);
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
        break;
      case 'label':
        el = document.createElement('label');
        el.className = 'label';
        el.id = 'ombrelix-' + id;
        el.textContent = text;
        // A click on a label does nothing to its field, as on the desktop.
        el.addEventListener('click', function (e) { e.preventDefault(); });
        break;
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'button';
        el.textContent = text;
        el.addEventListener('click', function () { Module._ombrelix_web_clicked(nativeOf(id)); });
        break;
      case 'bitbtn':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'bitbtn';
        el.addEventListener('click', function () { Module._ombrelix_web_clicked(nativeOf(id)); });
        break;
      case 'calendar':
        el = document.createElement('div');
        el.className = 'calendar';
        el.addEventListener('pointerdown', function (e) {
          var at = localPoint(node, e);
          Module._ombrelix_web_grid_click(nativeOf(id), at.x, at.y);
        });
        break;
      case 'spin':
        el = document.createElement('div');
        el.className = 'spin';
        el.addEventListener('pointerdown', function (e) {
          if (e.button !== 0) return;
          e.preventDefault();  // the focus stays where it was
          node.pointer = e.pointerId;
          var at = localPoint(node, e);
          Module._ombrelix_web_spin_press(nativeOf(id), at.x, at.y);
        });
        el.addEventListener('pointermove', function (e) {
          var at = localPoint(node, e);
          Module._ombrelix_web_spin_move(nativeOf(id), at.x, at.y);
        });
        var end = function () { Module._ombrelix_web_spin_end(nativeOf(id)); };
        el.addEventListener('pointerup', end);
        el.addEventListener('pointercancel', end);
        el.addEventListener('lostpointercapture', end);
        break;
      default:
        el = document.createElement('div');
        el.className = node.kind;
    }
    el.ombrelixId = id;
    node.el = el;
    if (node.kind !== 'form') {
      node.client = el;
      layout(node);
      node.parent.client.appendChild(el);
      el.addEventListener('focus', function () {
        if (boxes.length) return;
        if (formOf(node) && !formOf(node).modal) lastFocus = el;
        Module._ombrelix_web_focused(nativeOf(id), pointerDown ? 1 : 0);
      });
    }
    if (extra & 1) paintable(node);  // drawn by the program
    return id;
  }

  function createForm(node, extra) {
    var el;
    var dialog = (extra & 2) === 0;  // every window but the main one
    el = document.createElement(dialog ? 'dialog' : 'section');
    el.className = 'window' + ((extra & 4) ? ' borderless' : '');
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
    if (extra & 8) buttons.appendChild(captionButton('close', closeWord, Module._ombrelix_web_close, node));
    frame.appendChild(buttons);
    if (!(extra & 4)) el.appendChild(frame);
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
    var form = formOf(node);
    if (form && form.el.open && form.modal) {
      // Its window stays open (leaveOpen), the control in it too.
      if (node === form) leaveOpen(node);
      nodes[id] = null;
      return;
    }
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
        describeDialog(node);
        // While the calculator floats, a window shown lies in the floating
        // window, where it can be seen and reached.
        var floating = floatingDocument();
        if (floating && el.ownerDocument !== floating) {
          if (el.open) el.close();
          floating.body.appendChild(el);
        }
        if (!el.open) {
          node.modal = modal;
          if (modal) el.showModal(); else el.show();
        }
      } else {
        el.hidden = false;
      }
      placeWindow(node);
      if (active) activate(id);
    } else if (el.tagName === 'DIALOG') {
      if (el.open) el.close();
    } else {
      el.hidden = true;
    }
    fitFloating();
  }

  // A dialog's texts are its description, read when it opens, as a screen
  // reader reads a desktop dialog's static texts.
  function describeDialog(node) {
    var ids = [].map.call(node.el.querySelectorAll('.label'), function (label) {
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

  function isActive(id) {
    var node = nodes[id];
    var doc = node.el.ownerDocument;
    return doc.hasFocus() && node.el.contains(doc.activeElement);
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
      var border = (node.extra & 4) ? 0 : 2 * kBorder;
      scale = (view - 2 * kMargin - border) / node.width;
      if (phone === 'low') {
        // A phone held sideways: the window's height fits the screen's.
        var room = doc.defaultView.innerHeight - 2 * kMargin - border - 1;
        var tall = (room - (kTarget + 2)) / node.height;
        if (18 * tall > kTarget + 2) tall = room / (node.height + 18);
        if (node.extra & 4) tall = (room + 1) / node.height;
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
    if (node.extra & 4) return [node.width * scale, node.height * scale];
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
    if (node.extra & 4) return [node.width, node.height];
    return [node.width + 2 * kBorder, node.height + 2 * kBorder + kCaption];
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
      case 1:  // text
        node.said.textContent = name;
        break;
      case 2:  // push button
        node.said.textContent = name;
        break;
      case 3:  // spin button: the month or year it steps as its value
        el.setAttribute('role', 'spinbutton');
        el.setAttribute('aria-label', name);
        setOrRemove(el, 'aria-valuetext', value);
        setOrRemove(el, 'aria-description', description);
        break;
      case 4:  // the month grid, its cells told by grid()
        el.setAttribute('role', 'grid');
        el.setAttribute('aria-label', name);
        setOrRemove(el, 'aria-description', description);
        break;
      default:
        break;
    }
  }

  // The grid's rows over the cells drawn: the header's column headers, then
  // six rows of day cells, the selected one the grid's active descendant,
  // which screen readers take as the focus. Another month's days are new
  // cells (their ids carry the month), so a step to the same day of
  // another month is a focus move too.
  function grid(id, header, cells, current, month, columnWidth, rowHeight, lineWidth) {
    var node = nodes[id];
    var el = node.el;
    var pitchX = columnWidth + lineWidth, pitchY = rowHeight + lineWidth;
    var place = function (part, left, top, width, height) {
      part.style.left = left + 'px';
      part.style.top = top + 'px';
      part.style.width = width + 'px';
      part.style.height = height + 'px';
    };
    var row = function (index) {
      var r = el.ownerDocument.createElement('div');
      r.setAttribute('role', 'row');
      r.className = 'grid-row';
      place(r, 0, index * pitchY, 7 * pitchX - lineWidth, rowHeight);
      el.appendChild(r);
      return r;
    };
    if (node.gridMonth !== month) {
      (node.gridRows || []).forEach(function (r) { el.removeChild(r); });
      node.gridRows = [];
      node.gridCells = [];
      node.gridMonth = month;
      var top = row(0);
      node.gridRows.push(top);
      header.split('\x1E').forEach(function (name, column) {
        var h = el.ownerDocument.createElement('div');
        h.setAttribute('role', 'columnheader');
        h.className = 'grid-cell';
        h.textContent = name;
        place(h, column * pitchX, 0, columnWidth, rowHeight);
        top.appendChild(h);
      });
      var days = cells.split('\x1E');
      for (var r = 0; r < 6; ++r) {
        var line = row(r + 1);
        node.gridRows.push(line);
        for (var c = 0; c < 7; ++c) {
          var cell = el.ownerDocument.createElement('div');
          cell.setAttribute('role', 'gridcell');
          cell.className = 'grid-cell';
          var entry = days[r * 7 + c] || '';
          if (entry) {
            var parts = entry.split('\x1F');
            cell.id = 'day-' + id + '-' + month + '-' + parts[0];
            cell.textContent = parts[0];
            cell.setAttribute('aria-label', parts[1]);
          }
          place(cell, c * pitchX, 0, columnWidth, rowHeight);
          line.appendChild(cell);
          node.gridCells.push(cell);
        }
      }
    }
    node.gridCells.forEach(function (cell, index) {
      if (cell.id) cell.setAttribute('aria-selected', index === current ? 'true' : 'false');
    });
    var selected = node.gridCells[current];
    setOrRemove(el, 'aria-activedescendant', selected ? selected.id : '');
  }

  function labelFor(labelId, editId) {
    nodes[labelId].el.htmlFor = nodes[editId].el.id;
  }

  function style(id, face, height, bold, italic, color, align, tabIndex, readOnly) {
    var node = nodes[id];
    var el = node.el;
    node.font = [face, height, bold, italic];
    el.style.font = fontAt(node, scaleOf(node));
    el.style.color = css(color);
    if (align) el.style.textAlign = align === 1 ? 'center' : 'right';
    if (node.kind !== 'label') el.tabIndex = tabIndex;  // a label takes no focus
    if (node.kind === 'edit') el.readOnly = !!readOnly;
  }

  function labelLayout(id, wrap, transparent, color) {
    var el = nodes[id].el;
    el.style.whiteSpace = wrap ? 'normal' : 'pre';
    if (!transparent) el.style.backgroundColor = css(color);
  }

  // --- Painting --------------------------------------------------------------

  var ctx = null, ctxNode = null;
  function beginPaint(id) {
    var node = nodes[id];
    ctxNode = node;
    ctx = node.canvas.getContext('2d');
    var scale = scaleOf(node);
    if (node.ratio !== (window.devicePixelRatio || 1) || node.paintScale !== scale) sizeCanvas(node);
    ctx.setTransform(node.ratio * scale, 0, 0, node.ratio * scale, 0, 0);
    ctx.clearRect(0, 0, node.width, node.height);
    return ctx !== null;
  }
  function fillRect(l, t, r, b, color) {
    ctx.fillStyle = css(color);
    ctx.fillRect(l, t, r - l, b - t);
  }
  function frameRect(l, t, r, b, color) {
    ctx.fillStyle = css(color);
    ctx.fillRect(l, t, r - l, 1);
    ctx.fillRect(l, b - 1, r - l, 1);
    ctx.fillRect(l, t, 1, b - t);
    ctx.fillRect(r - 1, t, 1, b - t);
  }
  function line(x0, y0, x1, y1, color) {
    ctx.fillStyle = css(color);
    if (y0 === y1) ctx.fillRect(Math.min(x0, x1), y0, Math.abs(x1 - x0), 1);
    else if (x0 === x1) ctx.fillRect(x0, Math.min(y0, y1), 1, Math.abs(y1 - y0));
    else {
      ctx.strokeStyle = css(color);
      ctx.lineWidth = 1;
      ctx.beginPath();
      ctx.moveTo(x0 + 0.5, y0 + 0.5);
      ctx.lineTo(x1 + 0.5, y1 + 0.5);
      ctx.stroke();
    }
  }
  function polygon(points, count, color) {
    ctx.fillStyle = css(color);
    ctx.beginPath();
    for (var i = 0; i < count; ++i) {
      var x = Module.HEAP32[(points >> 2) + 2 * i] + 0.5;
      var y = Module.HEAP32[(points >> 2) + 2 * i + 1] + 0.5;
      if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
    }
    ctx.closePath();
    ctx.fill();
    ctx.strokeStyle = ctx.fillStyle;
    ctx.lineWidth = 1;
    ctx.stroke();
  }
  function focusRect(l, t, r, b) {
    ctx.strokeStyle = '#000';
    ctx.lineWidth = 1;
    ctx.setLineDash([1, 1]);
    ctx.strokeRect(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
    ctx.setLineDash([]);
  }

  var measurer = null;
  function measure(text, face, height, bold, italic, maxWidth) {
    if (!measurer) measurer = document.createElement('canvas').getContext('2d');
    measurer.font = font(face, height, bold, italic);
    var lines = maxWidth > 0 ? wrap(measurer, text, maxWidth) : [text];
    var width = 0;
    for (var i = 0; i < lines.length; ++i) {
      width = Math.max(width, Math.ceil(measurer.measureText(lines[i]).width));
    }
    return [width, lines.length * lineHeight(height)];
  }
  function lineHeight(height) { return Math.ceil(height * 1.15); }
  function wrap(c, text, maxWidth) {
    var out = [];
    text.split('\n').forEach(function (paragraph) {
      var words = paragraph.split(' ');
      var current = '';
      words.forEach(function (word) {
        var tried = current ? current + ' ' + word : word;
        if (current && c.measureText(tried).width > maxWidth) {
          out.push(current);
          current = word;
        } else {
          current = tried;
        }
      });
      out.push(current);
    });
    return out;
  }
  function text(l, t, r, b, s, face, height, bold, italic, color, align, wrapIt, vcenter,
                background, transparent) {
    ctx.font = font(face, height, bold, italic);
    var lines = wrapIt ? wrap(ctx, s, r - l) : [s];
    var lh = lineHeight(height);
    var y = vcenter ? Math.floor((t + b - lh * lines.length) / 2) : t;
    ctx.textBaseline = 'top';
    for (var i = 0; i < lines.length; ++i) {
      var w = ctx.measureText(lines[i]).width;
      var x = align === 1 ? (l + r - w) / 2 : align === 2 ? r - w : l;
      x = Math.round(x);
      if (!transparent) {
        ctx.fillStyle = css(background);
        ctx.fillRect(x, y, Math.ceil(w), lh);
      }
      ctx.fillStyle = css(color);
      ctx.fillText(lines[i], x, y + Math.round((lh - height) / 2));
      y += lh;
    }
  }
  var iconPixels = null;
  function programIcon(l, t, r, b) {
    if (!iconPixels) return;
    var w = r - l, h = b - t;
    for (var y = 0; y < 32; ++y) {
      for (var x = 0; x < 32; ++x) {
        var c = iconPixels[y * 32 + x];
        if ((c >>> 24) === 0) continue;  // transparent
        ctx.fillStyle = css(c & 0xFFFFFF);
        var x0 = l + Math.floor(x * w / 32), x1 = l + Math.floor((x + 1) * w / 32);
        var y0 = t + Math.floor(y * h / 32), y1 = t + Math.floor((y + 1) * h / 32);
        ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
      }
    }
  }
  function setIcon(pointer) {
    iconPixels = new Int32Array(1024);
    iconPixels.set(Module.HEAP32.subarray(pointer >> 2, (pointer >> 2) + 1024));
  }

  // --- Keys ------------------------------------------------------------------

  var gridKeys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Home: 4, End: 5,
                   PageUp: 6, PageDown: 7 };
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
    var dialogKey = { Tab: 0, Enter: 1, Escape: 2 }[e.key];
    if (dialogKey !== undefined && !e.isComposing) {
      if (Module._ombrelix_web_dialog_key(nativeOf(formId), dialogKey, e.shiftKey ? 1 : 0,
                                          ctrlOrAlt)) {
        e.preventDefault();
        return;
      }
      if (dialogKey === 0) e.preventDefault();  // the focus moves only as the program says
      if (dialogKey === 1 && node && node.kind === 'edit') {
        // Enter is a character typed into the field, as on the desktop.
        e.preventDefault();
        Module._ombrelix_web_key_press(nativeOf(node.el.ombrelixId), 13);
      }
      return;
    }
    if (node && node.kind === 'calendar' && gridKeys[e.key] !== undefined) {
      // The program says which chords it takes (Shift steps the month, with
      // Ctrl the year); the others stay the browser's.
      var held = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey || e.metaKey ? 4 : 0);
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
                                             e.key === 'ArrowUp' ? 0 : 1);
    }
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

  // --- The menu --------------------------------------------------------------

  function openMenu(ownerId, captions, checked, enabled, x, y) {
    closeMenu(false);
    var owner = nodes[ownerId];
    var doc = owner.el.ownerDocument;
    var list = doc.createElement('div');
    list.className = 'menu';
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', owner.text || 'Menu');
    var items = [];
    captions.forEach(function (caption, i) {
      var item = doc.createElement('div');
      item.className = 'menu-item';
      item.id = 'menu-item-' + i;
      var check = checked[i] !== undefined && checked[i] !== null;
      item.setAttribute('role', check ? 'menuitemcheckbox' : 'menuitem');
      if (check) item.setAttribute('aria-checked', checked[i] ? 'true' : 'false');
      if (!enabled[i].on) {
        item.setAttribute('aria-disabled', 'true');
        if (enabled[i].why) item.setAttribute('aria-description', enabled[i].why);
        if (enabled[i].why) item.title = enabled[i].why;
      }
      var mark = doc.createElement('span');
      mark.className = 'menu-check';
      mark.setAttribute('aria-hidden', 'true');
      mark.textContent = checked[i] ? '\u2713' : '';
      item.appendChild(mark);
      item.appendChild(doc.createTextNode(caption));
      item.addEventListener('click', function () { choose(i); });
      item.addEventListener('pointermove', function () { highlight(i); });
      list.appendChild(item);
      items.push(item);
    });
    // In the owner's window, so that it belongs to it for screen readers and
    // scales with it.
    var win = formOf(owner).el;
    var laidOut = scaleOf(owner);
    if (laidOut !== 1) {
      list.style.fontSize = 12 * laidOut + 'px';
      list.style.minWidth = 150 * laidOut + 'px';
      items.forEach(function (item) {
        item.style.padding = 2 * laidOut + 'px ' + 20 * laidOut + 'px ' + 2 * laidOut + 'px 0';
        item.firstChild.style.width = 20 * laidOut + 'px';
      });
    }
    win.appendChild(list);
    var view = doc.documentElement;
    var left = Math.min(x, Math.max(0, view.clientWidth - list.offsetWidth));
    var top = Math.min(y, Math.max(0, view.clientHeight - list.offsetHeight));
    var r = win.getBoundingClientRect();
    var scale = win.offsetWidth ? r.width / win.offsetWidth : 1;
    var border = win.clientLeft;
    list.style.left = Math.round((left - r.left) / scale - border) + 'px';
    list.style.top = Math.round((top - r.top) / scale - border) + 'px';
    menu = { list: list, items: items, owner: ownerId, enabled: enabled,
             back: doc.activeElement, at: -1 };
    // The menu keeps the focus and names its highlighted item as the active
    // one, so that a screen reader says the item. From the keyboard the
    // first item is highlighted; by the pointer none.
    list.tabIndex = -1;
    list.focus();
    if (keyboardMenu) highlight(0);
  }

  function highlight(at) {
    if (!menu) return;
    menu.at = at;
    menu.items.forEach(function (item, i) { item.classList.toggle('active', i === at); });
    if (at >= 0) menu.list.setAttribute('aria-activedescendant', menu.items[at].id);
    else menu.list.removeAttribute('aria-activedescendant');
  }

  function choose(i) {
    if (!menu || !menu.enabled[i].on) return;
    var owner = menu.owner;
    closeMenu(true);
    Module._ombrelix_web_menu_chosen(nativeOf(owner), i);
  }

  function closeMenu(restore) {
    if (!menu) return;
    var m = menu;
    menu = null;
    m.list.parentNode.removeChild(m.list);
    if (restore !== false && m.back && m.back.focus) m.back.focus({ preventScroll: true });
  }

  function closeMenuOutside(e) {
    if (menu && !menu.list.contains(e.target)) closeMenu(true);
  }

  function menuKey(e) {
    var at = menu.at;
    var n = menu.items.length;
    if (e.key === 'ArrowDown') at = (at + 1) % n;
    else if (e.key === 'ArrowUp') at = (at - 1 + n) % n;
    else if (e.key === 'Home') at = 0;
    else if (e.key === 'End') at = n - 1;
    else if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); choose(at); return; }
    else if (e.key === 'Escape' || e.key === 'Tab') { e.preventDefault(); closeMenu(true); return; }
    else return;
    e.preventDefault();
    highlight(at);
  }

  // --- Message boxes -----------------------------------------------------------

  // A modal window whose program object went while it is shown (a notice
  // made for the length of one call): it stays over the page as a message
  // box until its button, Enter or Escape closes it.
  function leaveOpen(node) {
    var box = node.el;
    // Out of the list first: the focus the closing gives back is reported,
    // so the window it returns to is active again.
    var close = function () {
      if (!box.open) return;
      boxes.splice(boxes.indexOf(box), 1);
      box.close();
      box.parentNode.removeChild(box);
      if (node.back && node.back.isConnected) node.back.focus({ preventScroll: true });
      fitFloating();
    };
    node.back = lastFocus;
    [].forEach.call(box.querySelectorAll('button'), function (button) {
      button.addEventListener('click', close);
    });
    box.closeBox = close;
    boxes.push(box);
  }

  function messageBox(caption, message) {
    closeMenu(false);
    var doc = floatingDocument() || document;
    var back = doc.activeElement;
    var box = doc.createElement('dialog');
    box.className = 'window message-box';
    // A dialog, as the desktop's message box: its text is heard once, as
    // its description (an alert would be read out again on showing).
    box.setAttribute('role', 'dialog');
    var captionId = 'box-caption-' + boxes.length;
    var textId = 'box-text-' + boxes.length;
    box.setAttribute('aria-labelledby', captionId);
    box.setAttribute('aria-describedby', textId);
    var bar = doc.createElement('div');
    bar.className = 'caption';
    var title = doc.createElement('span');
    title.className = 'title';
    title.id = captionId;
    title.textContent = caption;
    bar.appendChild(title);
    box.appendChild(bar);
    var body = doc.createElement('div');
    body.className = 'box-body';
    var icon = doc.createElement('span');
    icon.className = 'stop-icon';
    icon.setAttribute('aria-hidden', 'true');
    body.appendChild(icon);
    var p = doc.createElement('p');
    p.id = textId;
    p.textContent = message;
    body.appendChild(p);
    box.appendChild(body);
    var ok = doc.createElement('button');
    ok.type = 'button';
    ok.className = 'button box-ok';
    ok.textContent = 'OK';
    var close = function () {
      if (!box.open) return;
      // The field's selection as the program left it while the box was up.
      var field = back && back.tagName === 'INPUT'
          ? [back.selectionStart, back.selectionEnd, back.selectionDirection] : null;
      box.close();
      boxes.splice(boxes.indexOf(box), 1);
      // The window that was active is active again, its focus and the
      // field's selection where they were.
      if (back && back.isConnected && back.focus) {
        back.focus({ preventScroll: true });
        if (field) back.setSelectionRange(field[0], field[1], field[2]);
      }
      box.parentNode.removeChild(box);
      fitFloating();
    };
    ok.addEventListener('click', close);
    box.addEventListener('cancel', function (e) { e.preventDefault(); close(); });
    box.appendChild(ok);
    boxes.push(box);
    box.close = box.close.bind(box);
    box.closeBox = close;
    // Wrapped at half the page's width, as in the page.
    if (doc !== document) body.style.maxWidth = Math.round(window.innerWidth / 2) + 'px';
    doc.body.appendChild(box);
    box.showModal();
    // On a phone across the width, as every window.
    if (phoneView(doc) && box.offsetWidth) {
      var fit = Math.min((doc.defaultView.innerWidth - 2 * kMargin) / box.offsetWidth,
                         (doc.defaultView.innerHeight - 2 * kMargin) / box.offsetHeight);
      box.style.transformOrigin = '50% 50%';
      box.style.transform = 'scale(' + fit + ')';
    }
    ok.focus();
    fitFloating();
  }

  function boxKey(e) {
    var box = boxes[boxes.length - 1];
    if (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ') {
      e.preventDefault();
      box.closeBox();
    } else if (e.key === 'Tab') {
      e.preventDefault();
    }
  }

  // --- Stay-on-Top: Document Picture-in-Picture -------------------------------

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

  // --- The rest ----------------------------------------------------------------

  function startTimer(id, ms) {
    var node = nodes[id];
    clearTimeout(node.timer);
    node.timer = setTimeout(function () { node.timer = 0; Module._ombrelix_web_timer(nativeOf(id)); }, ms);
  }
  function stopTimer(id) {
    clearTimeout(nodes[id].timer);
    nodes[id].timer = 0;
  }
  function capture(id) {
    var node = nodes[id];
    try { node.el.setPointerCapture(node.pointer); } catch (e) { /* no pointer down */ }
  }
  function release(id) {
    var node = nodes[id];
    try { node.el.releasePointerCapture(node.pointer); } catch (e) { /* not captured */ }
  }

  // Once the page has painted what it shows now.
  function afterPaint(done) {
    requestAnimationFrame(function () { setTimeout(done, 0); });
  }

  function post() {
    setTimeout(function () { Module._ombrelix_web_posted(); }, 0);
  }

  function beep() {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!audio) audio = new Context();
      var tone = audio.createOscillator();
      var volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume);
      volume.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } catch (e) { /* no sound here */ }
  }

  // The read-me beside the page: asked for, not guessed, so a missing file
  // is told as the desktop tells it.
  // The page asks the site synchronously; offline, where that request
  // passes the service worker by, the worker's answer from the start of the
  // page stands in (kept[path]).
  var kept = {};
  function fileExists(path) {
    askWorker(path);
    try {
      var request = new XMLHttpRequest();
      request.open('HEAD', path, false);
      request.send();
      if (request.status !== 0) return request.status === 200;
    } catch (e) { /* no network */ }
    return !!kept[path];
  }
  function askWorker(path) {
    fetch(path, { method: 'HEAD' }).then(function (r) { kept[path] = r.ok; },
                                          function () { /* keep what was known */ });
  }

  function openDocument(path) {
    window.open(path, '_blank', 'noopener');
  }

  function ended() {
    var note = document.createElement('p');
    note.className = 'ended';
    note.textContent = 'Ombrelix has ended. Reload the page to start it again.';
    desk.appendChild(note);
    if (topmostWindow) leaveTopmost();
  }

  // Where a menu opened from the keyboard starts: the client area's corner.
  function anchor(id) {
    var node = nodes[id];
    var r = (node.kind === 'form' ? node.client : node.el).getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.top)];
  }

  function screenSize() {
    return [document.documentElement.clientWidth || 1024,
            document.documentElement.clientHeight || 768];
  }

  function now() {
    var d = new Date();
    return [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(),
            d.getSeconds(), d.getMilliseconds()];
  }

  return {
    start: start, create: create, destroy: destroy, setShown: setShown, activate: activate,
    isActive: isActive, setBounds: setBounds, frameSize: frameSize, setText: setText,
    getText: getText, describe: describe, grid: grid, labelFor: labelFor, style: style,
    labelLayout: labelLayout, beginPaint: beginPaint, fillRect: fillRect, frameRect: frameRect,
    line: line, polygon: polygon, focusRect: focusRect, measure: measure, text: text,
    programIcon: programIcon, setIcon: setIcon, openMenu: openMenu, closeMenu: closeMenu,
    messageBox: messageBox, topmostSupported: topmostSupported, enterTopmost: enterTopmost,
    leaveTopmost: leaveTopmost, isTopmost: isTopmost, startTimer: startTimer,
    stopTimer: stopTimer, capture: capture, release: release, post: post, afterPaint: afterPaint, beep: beep,
    anchor: anchor, fileExists: fileExists, openDocument: openDocument, ended: ended, screenSize: screenSize,
    now: now, nodes: nodes, systemColor: systemColor,
    hasFocus: function (id) {
      var el = nodes[id].el;
      return el.ownerDocument.activeElement === el;
    },
    focus: function (id) {
      nodes[id].el.focus({ preventScroll: true });
    },
    select: function (id) {
      nodes[id].el.select();
    }
  };
})();
