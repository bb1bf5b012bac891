// The pop-up menu, in its owner's window; the choice is reported.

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

share({ openMenu: openMenu, closeMenu: closeMenu });
