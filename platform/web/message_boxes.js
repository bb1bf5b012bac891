// Message boxes: the error box.

function messageBox(caption, message) {
  closeMenu(false);
  var doc = floatingDocument() || document;
  var back = doc.activeElement;
  var box = doc.createElement('dialog');
  box.className = 'window message-box';
  // A dialog, as the desktop's message box: its text is heard once, with
  // the box that holds the focus as it opens (an alert would be read out
  // again on showing, a description after the box's text).
  box.setAttribute('role', 'dialog');
  var captionId = 'box-caption-' + boxes.length;
  box.setAttribute('aria-labelledby', captionId);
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
  holdFocus(box, ok);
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

share({ messageBox: messageBox });
