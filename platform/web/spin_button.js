// The spin button: drawn by the program, its press followed by pointer
// events and a timer.

function createSpin(node, id) {
  var el = document.createElement('div');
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
  return el;
}

function startTimer(id, ms) {
  var node = nodes[id];
  clearTimeout(node.timer);
  node.timer = setTimeout(function () {
    node.timer = 0;
    Module._ombrelix_web_timer(nativeOf(id));
  }, ms);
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

share({ startTimer: startTimer, stopTimer: stopTimer, capture: capture, release: release });
