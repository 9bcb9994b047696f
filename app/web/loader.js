// The page's loading screen: downloads the game's loader (rubble.js), its wasm and its packed data together,
// with one progress bar over all three, then starts the game with what it fetched. The wasm compiles while it
// streams in. The files' sizes come from the build (rubble-build.json, written beside them), since the bytes
// counted here are the unpacked ones and a compressed response's Content-Length says the packed size.
var rubbleLoader = (function () {
  'use strict';
  var bar = document.getElementById('progressBar');
  var line = document.getElementById('loadingLine');
  var screen = document.getElementById('loading');
  var loader = { shown: [], loaded: 0, total: 0, done: false };

  function show(fraction) {
    var percent = Math.min(100, Math.floor(fraction * 100));
    if (loader.shown.length && loader.shown[loader.shown.length - 1] === percent) return;
    loader.shown.push(percent);
    bar.style.width = percent + '%';
    bar.parentNode.setAttribute('aria-valuenow', String(percent));
    var mb = function (bytes) { return (bytes / 1048576).toFixed(1); };
    line.textContent = loader.total ? mb(loader.loaded) + ' of ' + mb(loader.total) + ' MB' : '';
  }

  function fail(text) {
    screen.hidden = false;
    screen.classList.add('failed');
    line.textContent = text;
  }
  loader.fail = fail;

  // A response whose body counts its bytes into the bar as it is read.
  function counted(response) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status + ' ' + response.statusText);
    var reader = response.body.getReader();
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) { controller.close(); return; }
          loader.loaded += part.value.byteLength;
          if (loader.total) show(loader.loaded / loader.total);
          controller.enqueue(part.value);
        });
      },
    });
    return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }

  function start(build) {
    loader.total = build.sizes['rubble.js'] + build.sizes['rubble.wasm'] + build.sizes['rubble.data'];
    show(0);
    var wasm = fetch('rubble.wasm').then(function (r) {
      var body = counted(r);
      return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(body)
                                          : body.arrayBuffer().then(WebAssembly.compile);
    });
    var data = fetch('rubble.data').then(function (r) { return counted(r).arrayBuffer(); });
    var script = fetch('rubble.js').then(function (r) { return counted(r).text(); });

    // The game instantiates the module compiled above, and takes the data package fetched above.
    Module.instantiateWasm = function (imports, ready) {
      wasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { ready(instance, module); });
      }).catch(function (e) { fail('The game could not start: ' + e); });
      return {};
    };
    Promise.all([data, script, wasm]).then(function (parts) {
      Module.getPreloadedPackage = function (name) { return name.endsWith('rubble.data') ? parts[0] : null; };
      loader.done = true;
      show(1);
      var tag = document.createElement('script');
      tag.text = parts[1] + '\n//# sourceURL=rubble.js';
      document.body.appendChild(tag);
    }).catch(function (e) { fail('The game could not be downloaded: ' + e.message); });
  }

  // The loading screen goes once the game has drawn its first frame.
  function watchFirstFrame() {
    if (typeof Module._rubble_frame_count === 'function' && Module.calledRun && Module._rubble_frame_count() > 0) {
      screen.hidden = true;
      if (loader.onFirstFrame) loader.onFirstFrame();
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  }

  loader.begin = function () {
    fetch('rubble-build.json').then(function (r) { return r.json(); }).then(function (build) {
      loader.build = build;
      start(build);
      requestAnimationFrame(watchFirstFrame);
    }).catch(function (e) { fail('The game could not be downloaded: ' + e.message); });
  };
  return loader;
})();
