// The page's start and end, its loop's steps and its size.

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
}

// Once the page has painted what it shows now.
function afterPaint(done) {
  requestAnimationFrame(function () { setTimeout(done, 0); });
}

// Told to the page (start.js) once the main window has been painted: what
// may wait until then, such as keeping the site's files, starts then.
function started() {
  document.dispatchEvent(new Event('ombrelix-started'));
}

function post() {
  setTimeout(function () { Module._ombrelix_web_posted(); }, 0);
}

function ended() {
  var note = document.createElement('p');
  note.className = 'ended';
  note.textContent = 'Ombrelix has ended. Reload the page to start it again.';
  desk.appendChild(note);
  if (topmostWindow) leaveTopmost();
}

function setTitle(title) {
  document.title = title;
}

function screenSize() {
  return [document.documentElement.clientWidth || 1024,
          document.documentElement.clientHeight || 768];
}

share({ start: start, afterPaint: afterPaint, started: started, post: post, ended: ended,
        setTitle: setTitle, screenSize: screenSize });
