// Prepares the page and starts the engine: the address's #play=N, the fonts and the data
// folder written into the game's file system, the service worker, and pause on hiding.
(function() {
  'use strict';
  var args = [];
  var play = /^#play=(\d+)$/.exec(location.hash);
  if (play) args = ['play', play[1]];

  // The fonts and the data folder's database are asked for at once, while the engine is still
  // being fetched and compiled; before the game starts they are handed to its file system.
  var fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'].map(function(name) {
    // Settled at once either way, so a failed fetch is logged below, not reported unhandled.
    return {name: name, bytes: fetch('fonts/' + name).then(function(r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).catch(function(err) { return err; })};
  });
  // With the file system's own version and store, which it takes over only while those still
  // match. In a new profile, creating the database takes about as long as the compile.
  var DATA_DB = '/data', DATA_DB_VERSION = 21, DATA_STORE = 'FILE_DATA';
  var dataDb = new Promise(function(resolve) {
    var req;
    try { req = indexedDB.open(DATA_DB, DATA_DB_VERSION); } catch (err) { resolve(null); return; }
    req.onupgradeneeded = function(e) {
      var db = e.target.result;
      var store = db.objectStoreNames.contains(DATA_STORE) ?
          e.target.transaction.objectStore(DATA_STORE) : db.createObjectStore(DATA_STORE);
      if (!store.indexNames.contains('timestamp'))
        store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    req.onsuccess = function() { resolve(req.result); };
    req.onerror = function(e) { e.preventDefault(); resolve(null); };
  });

  // Begun as soon as the file system exists, which is before the engine is compiled.
  var dataRead = null;
  var readDataFolder = function(M) {
    if (dataRead) return dataRead;
    M.FS.mkdir('/data');
    M.FS.mount(M.IDBFS, {}, '/data');
    dataRead = dataDb.then(function(db) {
      // Another runtime's file system opens its own connection.
      if (db && !M.IDBFS.dbs[DATA_DB] && M.IDBFS.DB_VERSION === DATA_DB_VERSION &&
          M.IDBFS.DB_STORE_NAME === DATA_STORE && db.objectStoreNames.contains(DATA_STORE))
        M.IDBFS.dbs[DATA_DB] = db;
      else if (db)
        db.close();
      return new Promise(function(resolve) {
        M.FS.syncfs(true, function(err) {
          if (err) console.log('unbroken: stored files not read: ' + err);
          resolve();
        });
      });
    });
    return dataRead;
  };

  window.Module = {
    arguments: args,
    canvas: document.getElementById('game'),
    preRun: [function() {
      var M = window.Module;
      M.FS.mkdir('/fonts');
      fonts.forEach(function(font) {
        M.addRunDependency('font ' + font.name);
        font.bytes.then(function(bytes) {
          if (!(bytes instanceof ArrayBuffer)) throw bytes;
          M.FS.writeFile('/fonts/' + font.name, new Uint8Array(bytes));
        }).catch(function(err) {
          console.log('unbroken: font ' + font.name + ' not loaded: ' + err);
        }).then(function() { M.removeRunDependency('font ' + font.name); });
      });

      // The data folder lives in IndexedDB: read back before the game starts, written back
      // after every change to it.
      M.addRunDependency('data folder');
      readDataFolder(M).then(function() { M.removeRunDependency('data folder'); });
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

  var engine = document.createElement('script');
  engine.src = 'unbroken.js';
  engine.async = true;
  engine.onload = function() { readDataFolder(window.Module); };
  document.body.appendChild(engine);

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
