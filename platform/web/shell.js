// The shell of the page: the read-me beside it, a new tab for a document,
// the beep.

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

var audio = null;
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

share({ fileExists: fileExists, openDocument: openDocument, beep: beep });
