// The page's side of the browser build: the saves folder in IndexedDB, the command line from the
// page's address, and the copy of the saves after each durable write.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var savesDir = '/saves';
  // ?args=--scene%20S1%20--bot passes flags to the game, which checks them like any command line.
  var query = typeof location !== 'undefined' ? new URLSearchParams(location.search) : null;
  var extra = query && query.get('args') ? query.get('args').split(/\s+/).filter(Boolean) : [];
  // ?script=first.txt fetches an input script from beside the page and runs it (--script).
  var script = query && query.get('script');
  if (script && !/^[A-Za-z0-9_.-]+$/.test(script)) {
    console.log('hoopflick: ignoring the script name "' + script + '": letters, digits, dots, dashes and underscores only');
    script = null;
  }
  // ?server=http://HOST:PORT names the game's server (else the one the build was made with,
  // HOOPFLICK_WEB_SERVER, else the settings panel's): the page runs the net host, as --host net
  // --server URL on the desktop. With none named the game says so in one line and plays offline.
  var server = query && query.get('server');
  if (server && !/^https?:\/\/[A-Za-z0-9.\-]+(:[0-9]{1,5})?\/?$/.test(server)) {
    console.log('hoopflick: ignoring the server "' + server + '": an address http://HOST:PORT or https://HOST is expected');
    server = null;
  }
  if (!server && typeof hoopflickBuildServer === 'string') server = hoopflickBuildServer;
  var net = extra.indexOf('--host') >= 0 ? [] : ['--host', 'net'].concat(server ? ['--server', server] : []);
  Module.arguments = ['--data-dir', savesDir].concat(script ? ['--script', '/scripts/' + script] : [], net, extra);
  // ?report=1 (the browser test): every log line, the page's own timings and the pictures the
  // game writes go to the serving host as they come, in order.
  var report = query && query.get('report') === '1';
  var chain = Promise.resolve();
  function post(path, body) {
    if (!report) return;
    chain = chain.then(function () { return fetch(path, { method: 'POST', body: body }); }).catch(function () {});
  }
  function line(t) {
    console.log(t);
    post('/log', t);
    var shot = /^screenshot written to (\S+)$/.exec(t);
    if (shot) post('/file?name=' + encodeURIComponent(shot[1].split('/').pop()), FS.readFile(shot[1]));
    if (t === 'scene StartScene shown') post('/log', 'page: the start screen after ' + Math.round(performance.now()) + ' ms');
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.HOOPFLICK_DATA = '/data';
    // The game follows the browser's language as it follows LANG on the desktop.
    if (typeof navigator === 'object' && navigator.language) ENV.LANG = navigator.language;
    if (query && query.get('frametimes') === '1') ENV.HOOPFLICK_FRAME_TIMES = '1';
    if (script) {
      FS.mkdir('/scripts');
      addRunDependency('script');
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (b) {
        FS.writeFile('/scripts/' + script, new Uint8Array(b));
      }).catch(function (e) {
        console.log('hoopflick: cannot fetch the script ' + script + ': ' + e);
      }).then(function () { removeRunDependency('script'); });
    }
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
      if (again) { again = false; Module.syncSaves(); } else if (!err) post('/log', 'page: the saves are in IndexedDB');
    });
  };
  Module.canvas = Module.canvas || (typeof document !== 'undefined' ? document.getElementById('canvas') : null);
  Module.print = line;
  Module.printErr = line;
  // The frame rate the page gets from the browser, beside the game's own frame times.
  if (report && typeof requestAnimationFrame === 'function') {
    var frames = 0, since = 0;
    var tick = function (now) {
      if (!since) since = now;
      if (++frames === 300) {
        post('/log', 'page: ' + ((now - since) / 299).toFixed(2) + ' ms between animation frames (mean of 300)');
        frames = 0; since = 0;
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }
})();
