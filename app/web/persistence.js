// The player's home folder (preferences and level files) in the browser's IndexedDB: mounted and loaded
// before main() starts, written back when the game says a stored file changed and when the page is hidden.
Module.rubbleStorage = (function () {
  var home = '/home/web_user';
  var busy = false, again = false, flushes = 0;
  var storage = {
    // Number of flushes that have completed: the browser test waits on it before reloading the page.
    get completedFlushes() { return flushes; },
    get idle() { return !busy && !again; },
    flush: function () {
      if (busy) { again = true; return; }  // one sync at a time; the next one carries the later changes
      busy = true;
      FS.syncfs(false, function (err) {
        busy = false;
        ++flushes;
        if (err) console.error('rubble: cannot store the saved files in the browser: ' + err);
        if (again) { again = false; storage.flush(); }
      });
    },
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    addRunDependency('rubble-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('rubble: the saved files could not be read from the browser: ' + err);
      removeRunDependency('rubble-storage');
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') storage.flush();
  });
  return storage;
})();
