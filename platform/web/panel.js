// The panel: a box the program draws.

function createPanel() {
  var el = document.createElement('div');
  el.className = 'panel';
  return el;
}
