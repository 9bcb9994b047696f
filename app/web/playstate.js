// Keeps the level being played when the page is hidden: a switch to another app or tab (after which a phone's
// browser may drop the page) or a reload. The game writes it into the player's storage, which then goes to
// IndexedDB like every stored file (persistence.js).
(function () {
  function keep() {
    if (Module.calledRun && typeof Module._rubble_save_play_state === 'function') Module._rubble_save_play_state();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keep();
  });
  window.addEventListener('pagehide', keep);
})();
