// The phone's on-screen keyboard for the game's text fields, which are drawn on the canvas. A phone opens its
// keyboard only for an element the browser knows as editable, and only when it is focused inside the touch's
// own handler: so a tap that lands on a game text field focuses the page's hidden input (#textEntry) there and
// then, and what is typed into that input is handed to the game's field. Each frame the input follows the
// game's own focus changes (Enter, a tap elsewhere, a dialog closing).
(function () {
  var input = null;
  var typed = '';        // the input's text as already handed to the game
  var awaitUntil = 0;    // after a tap on a field, the time until which the input waits for the game's focus
  var wasFocused = false;
  var kWaitMs = 1000;

  function ready() { return Module.calledRun && typeof Module._rubble_text_field_focused === 'function'; }
  function gameFocused() { return ready() && Module._rubble_text_field_focused() !== 0; }
  function typeText(text) { if (text && ready()) Module.ccall('rubble_type_text', null, ['string'], [text]); }
  function pressKey(key) { if (ready()) Module._rubble_press_key(key); }
  var kBackspace = 0, kEnter = 1;

  function focusInput() {
    if (document.activeElement !== input) input.focus({ preventScroll: true });
  }

  // Whether a touch or click at the client point lands on a game text field (asked in canvas pixels).
  function onTextField(clientX, clientY) {
    var canvas = Module.canvas;
    if (!ready() || !canvas) return false;
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return false;
    var x = (clientX - box.left) * canvas.width / box.width;
    var y = (clientY - box.top) * canvas.height / box.height;
    return Module._rubble_text_field_at(x, y) !== 0;
  }

  function tapped(clientX, clientY, event) {
    if (!onTextField(clientX, clientY)) return;
    awaitUntil = performance.now() + kWaitMs;
    focusInput();
    // No mouse events made up from the touch afterwards: their press would move the focus to the canvas.
    if (event.type === 'touchend' && event.cancelable) event.preventDefault();
  }

  // The input's text changed (typed, inserted, composed, corrected or deleted): the game's field, which edits
  // only at its end, gets the same change as Backspaces for what went after the common start, then the new rest.
  function onInput() {
    var text = input.value;
    var same = 0;
    while (same < text.length && same < typed.length && text.charCodeAt(same) === typed.charCodeAt(same)) ++same;
    // Whole characters only: never split a surrogate pair.
    if (same > 0 && same < typed.length && (typed.charCodeAt(same - 1) & 0xFC00) === 0xD800) --same;
    for (var removed = Array.from(typed.slice(same)).length; removed > 0; --removed) pressKey(kBackspace);
    typeText(text.slice(same));
    typed = text;
  }

  // Keys typed into the input are the input's alone: SDL, which listens on the window, must not see them too.
  // Backspace and Enter go to the game as keys (Backspace also on an empty input, which raises no input event);
  // other keys (F3, F12, Escape) still reach SDL.
  function editsText(event) {
    var key = event.key || '';
    return key === 'Backspace' || key === 'Enter' || key === 'Unidentified' || key === 'Process' ||
      key === 'Dead' || Array.from(key).length === 1;
  }
  function onKey(event) {
    if (!input || event.target !== input || !editsText(event)) return;
    event.stopImmediatePropagation();
    if (event.type !== 'keydown' || event.isComposing) return;
    if (event.key === 'Backspace') {
      event.preventDefault();
      pressKey(kBackspace);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      pressKey(kEnter);
    }
  }

  // Each frame: the input gains the focus when the game starts editing on its own, and loses it when the game
  // stops, unless a tap on a field is still on its way to the game.
  function followGame() {
    requestAnimationFrame(followGame);
    if (!input || !ready()) return;
    var focused = gameFocused();
    if (focused && !wasFocused) {
      awaitUntil = 0;
      focusInput();
    }
    if (!focused && document.activeElement === input && performance.now() > awaitUntil) input.blur();
    wasFocused = focused;
  }

  function start() {
    input = document.getElementById('textEntry');
    if (!input) return;
    var reset = function () { input.value = ''; typed = ''; };
    input.addEventListener('focus', reset);
    input.addEventListener('blur', reset);
    input.addEventListener('input', onInput);
    document.addEventListener('touchend', function (e) {
      var t = e.changedTouches[0];
      if (t) tapped(t.clientX, t.clientY, e);
    }, true);
    document.addEventListener('click', function (e) { tapped(e.clientX, e.clientY, e); }, true);
    requestAnimationFrame(followGame);
  }
  // Registered before SDL starts, so that these run ahead of its own listeners on the window.
  for (var type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, onKey, true);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
