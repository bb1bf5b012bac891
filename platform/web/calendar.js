// The month grid: drawn by the program, its rows of cells there for
// screen readers.

function createCalendar(node, id) {
  var el = document.createElement('div');
  el.className = 'calendar';
  el.addEventListener('pointerdown', function (e) {
    var at = localPoint(node, e);
    Module._ombrelix_web_grid_click(nativeOf(id), at.x, at.y);
  });
  return el;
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

share({ grid: grid });
