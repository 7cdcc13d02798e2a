// Prepares the page before the game starts: the address's #play=N, the fonts and the data
// folder written into the game's file system, the service worker, and pause on hiding.
(function() {
  'use strict';
  var args = [];
  var play = /^#play=(\d+)$/.exec(location.hash);
  if (play) args = ['play', play[1]];

  var fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];

  window.Module = {
    arguments: args,
    canvas: document.getElementById('game'),
    preRun: [function() {
      var M = window.Module;
      M.FS.mkdir('/fonts');
      fonts.forEach(function(name) {
        M.addRunDependency('font ' + name);
        fetch('fonts/' + name).then(function(r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.arrayBuffer();
        }).then(function(bytes) {
          M.FS.writeFile('/fonts/' + name, new Uint8Array(bytes));
        }).catch(function(err) {
          console.log('unbroken: font ' + name + ' not loaded: ' + err);
        }).then(function() { M.removeRunDependency('font ' + name); });
      });

      // The data folder lives in IndexedDB: read back before the game starts, written back
      // after every change to it.
      M.FS.mkdir('/data');
      M.FS.mount(M.IDBFS, {}, '/data');
      M.addRunDependency('data folder');
      M.FS.syncfs(true, function(err) {
        if (err) console.log('unbroken: stored files not read: ' + err);
        M.removeRunDependency('data folder');
      });
      // Written after the frame's file work is over: a sync that began between a temporary
      // file's write and its rename would look for a file that is gone.
      var syncing = false, again = false, queued = false;
      var syncNow = function() {
        queued = false;
        if (syncing) { again = true; return; }
        syncing = true;
        M.FS.syncfs(false, function(err) {
          syncing = false;
          if (err) console.log('unbroken: files not stored: ' + err);
          if (again) { again = false; sync(); }
        });
      };
      var sync = function() {
        if (!queued) { queued = true; setTimeout(syncNow, 0); }
      };
      var inData = function(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; };
      var rename = M.FS.rename, write = M.FS.write, unlink = M.FS.unlink;
      M.FS.rename = function(from, to) {
        var r = rename.apply(this, arguments);
        if (inData(to)) sync();
        return r;
      };
      M.FS.write = function(stream) {
        var r = write.apply(this, arguments);
        if (stream && inData(stream.path)) sync();
        return r;
      };
      M.FS.unlink = function(path) {
        var r = unlink.apply(this, arguments);
        if (inData(path)) sync();
        return r;
      };
    }],
  };

  var hidden = function() {
    if (window.Module._unbroken_page_hidden) window.Module._unbroken_page_hidden();
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') hidden();
    else if (window.Module._unbroken_page_visible) window.Module._unbroken_page_visible();
  });
  window.addEventListener('pagehide', hidden);

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function(err) {
      console.log('unbroken: offline play not available: ' + err);
    });
  }
})();
