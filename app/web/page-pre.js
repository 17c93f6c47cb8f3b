// Inside the game's module, before main: the data folder comes from IndexedDB and goes back
// there after each save the game reports (sluiceKeepData) and when the page is hidden or closed.
Module['arguments'] = ['--data-dir', '/data'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game takes its language from LANG, which the browser's language sets; the page has no
  // fonts for Chinese, Japanese or Korean, so those play in English.
  var language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  if (/^(zh|ja|ko)\b/i.test(language)) ENV['LANG'] = 'en_US.UTF-8';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('sluice-data');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (some private windows) the game plays on and keeps nothing.
    if (err) console.error('sluice: saved progress could not be read: ' + err);
    removeRunDependency('sluice-data');
  });
});
(function () {
  var syncing = false;
  var again = false;
  function keep() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('sluice: progress could not be written back: ' + err);
      if (again) {
        again = false;
        keep();
      }
    });
  }
  Module['sluiceKeepData'] = keep;
  addEventListener('pagehide', keep);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keep();
  });
})();
