// The page's screen for the game: on the first tap it asks for fullscreen and a landscape lock (where the
// browser allows them; elsewhere the game goes on in whatever way the phone is held), keeps the canvas to the
// part of the screen that the phone's keyboard leaves free, and tells the game its pixel ratio and the safe
// area (notches) through Module.rubbleScreen().
(function () {
  'use strict';
  var root = document.documentElement;

  function fullscreenAndLandscape() {
    for (var type of ['touchend', 'click']) document.removeEventListener(type, fullscreenAndLandscape, true);
    var standalone = window.matchMedia && matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    };
    var asked = standalone || !root.requestFullscreen ? Promise.resolve() :
      root.requestFullscreen({ navigationUI: 'hide' });
    Promise.resolve(asked).then(lock).catch(function (e) {
      console.log('rubble: the screen stays as it is (' + (e && e.message || e) + ')');
    });
  }
  for (var type of ['touchend', 'click']) document.addEventListener(type, fullscreenAndLandscape, true);

  // A phone that overlays its keyboard on the page (rather than resizing it, which the viewport's
  // interactive-widget asks for) shrinks only the visual viewport: the canvas follows it, so the game lays its
  // dialog out above the keyboard.
  function followVisualViewport() {
    var view = window.visualViewport;
    if (!view) return;
    // Only while something overlays the page: otherwise the canvas keeps the layout's own 100 %, which
    // follows a rotation in the same layout pass that SDL measures.
    if (view.height < window.innerHeight - 1) {
      root.style.setProperty('--visible-height', Math.round(view.height) + 'px');
      root.style.setProperty('--visible-top', Math.round(view.offsetTop) + 'px');
    } else {
      root.style.removeProperty('--visible-height');
      root.style.removeProperty('--visible-top');
    }
  }
  if (window.visualViewport) {
    visualViewport.addEventListener('resize', followVisualViewport);
    visualViewport.addEventListener('scroll', followVisualViewport);
    followVisualViewport();
  }

  // The safe area's insets in CSS pixels, read from a probe that CSS pads with env(safe-area-inset-*).
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);
  Module.rubbleScreen = function () {
    var style = probe.isConnected ? getComputedStyle(probe) : null;
    var inset = function (side) { return style ? parseFloat(style['padding' + side]) || 0 : 0; };
    return { pixelRatio: window.devicePixelRatio || 1,
             left: inset('Left'), top: inset('Top'), right: inset('Right'), bottom: inset('Bottom') };
  };
})();
