// Keeps the site's files for offline use and installing (sw.js); the
// program itself starts in ombrelix.js.
'use strict';
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function () {
    // Without it the program works as long as the site is reachable.
  });
}
