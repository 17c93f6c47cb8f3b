// The page around the game: what it needs before starting, the loading bar, the back gesture,
// the offline copy.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function fail(text) {
    document.getElementById('bar').style.display = 'none';
    message.textContent = text;
    cover.classList.remove('gone');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Sluice needs WebAssembly, which this browser does not have or has switched off. ' +
         'Try a current Chrome, Firefox or Safari.');
    return;
  }
  var probe = document.createElement('canvas');
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    fail('Sluice needs WebGL, which this browser does not have or has switched off ' +
         '(look for hardware acceleration in its settings).');
    return;
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('sluice: no offline copy: ' + e);
    });
  }

  // The browser's back gesture is the game's back key: one history entry of our own stays
  // ahead, and each time it is left the game gets a back press and the entry comes back.
  history.replaceState({ sluice: 'base' }, '');
  history.pushState({ sluice: 'game' }, '');
  addEventListener('popstate', function () {
    history.pushState({ sluice: 'game' }, '');
    if (window.Module && Module.calledRun && Module._sluice_back) Module._sluice_back();
  });

  // Pinch zoom and double-tap zoom stay off even where the viewport tag is ignored.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) {
    if (e.touches.length > 1) e.preventDefault();
  }, { passive: false });

  var started = false;
  window.Module = {
    canvas: canvas,
    // "Downloading data... (done/total)" while the game's files come in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && +m[2] > 0) fill.style.width = Math.min(100, 100 * m[1] / m[2]) + '%';
      if (!started) message.textContent = text ? 'Loading…' : 'Starting…';
    },
    onRuntimeInitialized: function () {
      started = true;
      fill.style.width = '100%';
      cover.classList.add('gone');
      canvas.focus();
    },
    // When the first frame was drawn, in ms since the page was opened (for tools/web/measure).
    postMainLoop: function () {
      if (window.sluiceFirstFrameAt === undefined) window.sluiceFirstFrameAt = performance.now();
    },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { fail('Sluice stopped: ' + what + '. Reload the page to play on.'); },
  };

  var script = document.createElement('script');
  script.src = 'sluice.js';
  script.onerror = function () { fail('The game could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
