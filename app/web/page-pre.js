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
  // One tab writes the data folder. IndexedDB keeps what the last tab wrote back, and a file
  // lock locks nothing between tabs, so a second tab saving from its own copy would put the
  // first one's progress back. The tab holding the browser's lock writes; another reads, shows
  // the strip, and once the first has gone reads the folder anew and takes over (the game tries
  // every few seconds). A browser without Web Locks plays as before.
  if (!navigator.locks) return;
  addRunDependency('sluice-lock');
  navigator.locks.request('sluice-data', { ifAvailable: true }, function (lock) {
    Module['sluiceHoldsData'] = !!lock;
    removeRunDependency('sluice-lock');
    if (lock) return new Promise(function () {});  // held for the page's life
    console.warn('sluice: the game is open in another tab; this one saves nothing until it closes');
    navigator.locks.request('sluice-data', function () {
      return new Promise(function () {
        FS.syncfs(true, function (err) {
          if (err) console.error('sluice: saved progress could not be read: ' + err);
          Module['sluiceHoldsData'] = true;
        });
      });
    });
  });
});
// IndexedDB takes the data folder only asynchronously and a closing tab need not let it finish,
// so each commit of the store also lands at once in a journal in localStorage: its rows, each
// with the number of the write that put it there. A write-back that started after a row's write
// clears it; a store opened with rows still there writes them over what it read.
Module['sluiceJournal'] = (function () {
  var prefix = 'sluice-unkept ';
  var gathered = {};
  var lastTouch = 0;
  var warned = false;
  function load(store) {
    try {
      var j = JSON.parse(localStorage.getItem(prefix + store) || 'null');
      if (j && typeof j.next === 'number' && j.rows && typeof j.rows === 'object') return j;
    } catch (e) {
      if (!warned) console.error('sluice: the progress journal could not be read: ' + e);
      warned = true;
    }
    return { next: 1, rows: {} };
  }
  function save(store, j) {
    try {
      if (Object.keys(j.rows).length) localStorage.setItem(prefix + store, JSON.stringify(j));
      else localStorage.removeItem(prefix + store);
    } catch (e) {
      // No localStorage (or full): progress still goes to IndexedDB, only not at once.
      if (!warned) console.error('sluice: the progress journal could not be written: ' + e);
      warned = true;
    }
  }
  function stores() {
    var names = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var k = localStorage.key(i);
        if (k && k.indexOf(prefix) === 0) names.push(k.slice(prefix.length));
      }
    } catch (e) {}
    return names;
  }
  return {
    row: function (key, value) { gathered[key] = value; },
    write: function (store) {
      var j = load(store);
      var n = j.next++;
      for (var key in gathered) j.rows[key] = [gathered[key], n];
      gathered = {};
      save(store, j);
      // IndexedDB's copy is refreshed only for files whose time changed, and a write in the same
      // millisecond as the last copy would not count as one.
      var t = Math.max(Date.now(), lastTouch + 1);
      lastTouch = t;
      [store, store + '-wal'].forEach(function (file) {
        try { FS.utime(file, t, t); } catch (e) {}
      });
    },
    read: function (store) {
      var rows = load(store).rows, text = '';
      for (var key in rows) {
        var row = rows[key];
        if (Array.isArray(row) && Number.isInteger(row[0]) && !/[\t\n]/.test(key))
          text += key + '\t' + row[0] + '\n';
      }
      return text;
    },
    // How far each store's journal has got, taken as a write-back starts ...
    mark: function () {
      var m = {};
      stores().forEach(function (store) { m[store] = load(store).next - 1; });
      return m;
    },
    // ... and, once IndexedDB has it, the rows written up to there.
    kept: function (m) {
      Object.keys(m).forEach(function (store) {
        var j = load(store);
        for (var key in j.rows)
          if (!Array.isArray(j.rows[key]) || j.rows[key][1] <= m[store]) delete j.rows[key];
        save(store, j);
      });
    },
  };
})();
(function () {
  var syncing = false;
  var again = false;
  function keep() {
    // A tab that only reads never writes its stale copy back over the writer's.
    if (Module['sluiceHoldsData'] === false) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    var mark = Module['sluiceJournal'].mark();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('sluice: progress could not be written back: ' + err);
      else Module['sluiceJournal'].kept(mark);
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
