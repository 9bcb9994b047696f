// Installs the service worker (sw.js) that keeps the game's files for offline starts, and settles which build
// this start runs before anything is downloaded: a new build already fetched in the background takes over now
// (the page reloads into it); on a first visit the page waits a moment for the worker, so that the download
// goes through it and is kept.
var rubbleOffline = (function () {
  'use strict';
  var kFirstVisitWaitMs = 3000;

  function controlled() {
    return new Promise(function (resolve) {
      if (navigator.serviceWorker.controller) return resolve(true);
      var timer = setTimeout(function () { resolve(false); }, kFirstVisitWaitMs);
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        clearTimeout(timer);
        resolve(true);
      }, { once: true });
    });
  }

  // Resolves once the download may start; a start that hands over to a new build reloads and never resolves.
  function ready() {
    if (!('serviceWorker' in navigator)) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
        registration.waiting.postMessage('take-over');
        return new Promise(function () {});
      }
      return controlled();
    }).catch(function (e) {
      // Without a worker (a private window, an address that is not secure) the game runs, but needs the network.
      console.warn('rubble: no offline start: ' + e);
    });
  }
  // Once the game runs: the worker stores whatever of it is still missing (the first visit's download may
  // have started before the worker took control).
  function storeAll() {
    if ('serviceWorker' in navigator && navigator.serviceWorker.controller)
      navigator.serviceWorker.controller.postMessage('store-all');
  }
  return { ready: ready, storeAll: storeAll };
})();
