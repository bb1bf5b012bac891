// Keeps the site's files for offline use and installing (sw.js) once the
// program has started: the worker's copy fetches every file again, which
// would compete with the start itself. The program starts in ombrelix.js.
'use strict';
if ('serviceWorker' in navigator) {
  document.addEventListener('ombrelix-started', function () {
    navigator.serviceWorker.register('sw.js').catch(function () {
      // Without it the program works as long as the site is reachable.
    });
  }, { once: true });
}
