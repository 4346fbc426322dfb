// The page's side of the browser build: the saves folder in IndexedDB, the command line from the
// page's address, and the copy of the saves after each durable write.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var savesDir = '/saves';
  // ?args=--scene%20S1%20--bot passes flags to the game, which checks them like any command line.
  var query = typeof location !== 'undefined' ? new URLSearchParams(location.search) : null;
  var extra = query && query.get('args') ? query.get('args').split(/\s+/).filter(Boolean) : [];
  Module.arguments = ['--data-dir', savesDir].concat(extra);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.HOOPFLICK_DATA = '/data';
    FS.mkdir(savesDir);
    FS.mount(IDBFS, {}, savesDir);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('hoopflick: the saves could not be read from IndexedDB: ' + err);
      removeRunDependency('saves');
    });
  });
  // One copy at a time; writes during a copy are caught by one more copy right after it.
  var copying = false, again = false;
  Module.syncSaves = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('hoopflick: the saves could not be copied to IndexedDB: ' + err);
      if (again) { again = false; Module.syncSaves(); }
    });
  };
  Module.canvas = Module.canvas || (typeof document !== 'undefined' ? document.getElementById('canvas') : null);
  Module.print = Module.print || function (t) { console.log(t); };
  Module.printErr = Module.printErr || function (t) { console.log(t); };
})();
