// The page side of the browser backend. Page state lives in one object, made on first use.
mergeInto(LibraryManager.library, {
  $unbroken: {
    page: null,
    get: function() {
      if (unbroken.page) return unbroken.page;
      var canvas = document.getElementById('game');
      var p = {
        canvas: canvas,
        ctx: canvas.getContext('2d', {alpha: false}),
        events: [],
        image: null,
        audio: null,
        clips: {},
        voices: {},
      };
      unbroken.page = p;
      var kinds = {down: 0, move: 1, up: 2, cancel: 3, back: 4, hidden: 5, visible: 6, wheel: 7};
      var push = function(kind, id, x, y, wheel) {
        p.events.push([kinds[kind], id, x, y, wheel || 0]);
      };
      var at = function(e) {
        var r = canvas.getBoundingClientRect();
        var sx = r.width > 0 ? canvas.width / r.width : 1;
        var sy = r.height > 0 ? canvas.height / r.height : 1;
        return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy];
      };
      canvas.addEventListener('pointerdown', function(e) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        // Capture, so a drag that leaves the canvas still ends here.
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        var xy = at(e);
        push('down', e.pointerId, xy[0], xy[1]);
        unbroken.unlockAudio();
        e.preventDefault();
      });
      canvas.addEventListener('pointermove', function(e) {
        var xy = at(e);
        push('move', e.pointerId, xy[0], xy[1]);
      });
      canvas.addEventListener('pointerup', function(e) {
        var xy = at(e);
        push('up', e.pointerId, xy[0], xy[1]);
      });
      canvas.addEventListener('pointercancel', function(e) {
        push('cancel', e.pointerId, 0, 0);
      });
      canvas.addEventListener('wheel', function(e) {
        var steps = e.deltaMode === 0 ? e.deltaY / 100 : e.deltaY / 3;
        push('wheel', 0, 0, 0, -steps);
        e.preventDefault();
      }, {passive: false});
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('keydown', function(e) {
        if (e.key === 'Escape' && !e.repeat) push('back', 0, 0, 0);
      });
      // One pushed state: the phone's back gesture pops it, the game hears a back key, and the
      // state is pushed again so the next back stays on the page too.
      history.pushState({unbroken: true}, '');
      window.addEventListener('popstate', function() {
        push('back', 0, 0, 0);
        history.pushState({unbroken: true}, '');
      });
      return p;
    },
    unlockAudio: function() {
      var p = unbroken.page;
      if (p.audio) {
        if (p.audio.state === 'suspended') p.audio.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      p.audio = new Context();
      for (var id in p.clips) unbroken.makeBuffer(id);
      for (var voice in p.voices) {
        var v = p.voices[voice];
        if (v.loop && !v.source) unbroken.start(voice);
      }
    },
    makeBuffer: function(id) {
      var p = unbroken.page, clip = p.clips[id];
      if (!p.audio || clip.buffer) return;
      clip.buffer = p.audio.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
    },
    start: function(voice) {
      var p = unbroken.page, v = p.voices[voice];
      var clip = p.clips[v.clip];
      if (!p.audio || !clip || !clip.buffer) return;
      var source = p.audio.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = v.loop;
      var gain = p.audio.createGain();
      gain.gain.value = v.muted ? 0 : v.volume;
      source.connect(gain);
      gain.connect(p.audio.destination);
      source.onended = function() { if (v.source === source) v.source = null; };
      source.start();
      v.source = source;
      v.gain = gain;
    },
    stop: function(voice) {
      var v = unbroken.page.voices[voice];
      if (!v || !v.source) return;
      try { v.source.stop(); } catch (err) {}
      v.source = null;
    },
  },

  unbroken_js_run_frames: function() {
    var step = function() {
      if (_unbroken_frame()) requestAnimationFrame(step);
    };
    // The first frame as soon as main has returned, not at the next animation frame.
    Promise.resolve().then(step);
  },

  unbroken_js_now__deps: ['$unbroken'],
  unbroken_js_now: function() {
    return performance.now() / 1000;
  },

  unbroken_js_canvas_size__deps: ['$unbroken'],
  unbroken_js_canvas_size: function(out) {
    var p = unbroken.get();
    var r = p.canvas.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (p.canvas.width !== w || p.canvas.height !== h) {
      p.canvas.width = w;
      p.canvas.height = h;
      p.image = null;
      p.wholeFrame = true;  // a resized canvas is blank: the next frame goes up whole
    }
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
  },

  unbroken_js_take_events__deps: ['$unbroken'],
  unbroken_js_take_events: function(out, max) {
    var p = unbroken.get();
    var n = Math.min(max, p.events.length);
    for (var i = 0; i < n; ++i) {
      var e = p.events[i];
      for (var k = 0; k < 5; ++k) HEAPF32[(out >> 2) + i * 5 + k] = e[k];
    }
    p.events.splice(0, n);
    return n;
  },

  unbroken_js_present__deps: ['$unbroken'],
  unbroken_js_present: function(rgba, w, h, boxes, count) {
    var p = unbroken.get();
    if (p.canvas.width !== w || p.canvas.height !== h) return;  // a resize is on its way
    // A view on the frame in wasm memory: putImageData copies only the boxes out of it.
    if (!p.image || p.image.data.buffer !== HEAPU8.buffer || p.imagePtr !== rgba) {
      p.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
      p.imagePtr = rgba;
    }
    if (p.wholeFrame) {
      p.ctx.putImageData(p.image, 0, 0);
      p.wholeFrame = false;
      count = 0;
    }
    for (var i = 0; i < count; ++i) {
      var b = (boxes >> 2) + i * 4;
      var x0 = HEAP32[b], y0 = HEAP32[b + 1], x1 = HEAP32[b + 2], y1 = HEAP32[b + 3];
      p.ctx.putImageData(p.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
    }
    if (!p.firstFrame) {
      p.firstFrame = performance.now();
      document.documentElement.dataset.firstFrame = String(p.firstFrame);
    }
    p.frames = (p.frames || 0) + 1;
    document.documentElement.dataset.frames = String(p.frames);
  },

  unbroken_js_add_clip__deps: ['$unbroken'],
  unbroken_js_add_clip: function(id, samples, count, rate) {
    var p = unbroken.get();
    p.clips[id] = {samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate};
    unbroken.makeBuffer(id);
  },

  unbroken_js_play__deps: ['$unbroken'],
  unbroken_js_play: function(voice, clip, loop, volume, muted) {
    var p = unbroken.get();
    unbroken.stop(voice);
    p.voices[voice] = {clip: clip, loop: !!loop, volume: volume, muted: !!muted, source: null};
    unbroken.start(voice);
  },

  unbroken_js_stop__deps: ['$unbroken'],
  unbroken_js_stop: function(voice) {
    unbroken.get();
    unbroken.stop(voice);
    delete unbroken.page.voices[voice];
  },

  unbroken_js_mute__deps: ['$unbroken'],
  unbroken_js_mute: function(voice, muted) {
    var v = unbroken.get().voices[voice];
    if (!v) return;
    v.muted = !!muted;
    if (v.gain) v.gain.gain.value = v.muted ? 0 : v.volume;
  },

  unbroken_js_load_prefs__deps: ['$unbroken'],
  unbroken_js_load_prefs: function(unreadable) {
    var text = null;
    try {
      text = window.localStorage.getItem('unbroken.prefs');
    } catch (err) {
      HEAP32[unreadable >> 2] = 1;
      text = 'preferences cannot be read: ' + err;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  unbroken_js_save_prefs__deps: ['$unbroken'],
  unbroken_js_save_prefs: function(text) {
    var error = null;
    try {
      window.localStorage.setItem('unbroken.prefs', UTF8ToString(text));
    } catch (err) {
      // Quota or a storage the page may not use: the old value stays, the game goes on.
      error = 'preferences not saved: ' + err;
    }
    if (error === null) return 0;
    var size = lengthBytesUTF8(error) + 1;
    var ptr = _malloc(size);
    stringToUTF8(error, ptr, size);
    return ptr;
  },

  unbroken_js_online: function() {
    return navigator.onLine ? 1 : 0;
  },

  unbroken_js_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  unbroken_js_toast: function(text) {
    var toast = document.getElementById('toast');
    if (!toast) return;
    toast.textContent = UTF8ToString(text);
    toast.classList.add('shown');
    clearTimeout(toast.hideTimer);
    toast.hideTimer = setTimeout(function() { toast.classList.remove('shown'); }, 2500);
  },

  unbroken_js_clipboard: function(text) {
    var value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      console.log('unbroken: no clipboard on this page');
      return;
    }
    navigator.clipboard.writeText(value).catch(function(err) {
      console.log('unbroken: clipboard not set: ' + err);
    });
  },

  unbroken_js_can_vibrate: function() {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
  },

  unbroken_js_vibrate: function(milliseconds) {
    // Refused until the player has touched the page, and by some browsers always: no harm.
    try { navigator.vibrate(milliseconds); } catch (err) {}
  },

  unbroken_js_can_share: function() {
    return typeof navigator.share === 'function' ? 1 : 0;
  },

  unbroken_js_share__deps: ['$FS'],
  unbroken_js_share: function(text, title, file) {
    var data = {text: UTF8ToString(text), title: UTF8ToString(title)};
    var path = UTF8ToString(file);
    if (path) {
      try {
        var name = path.substring(path.lastIndexOf('/') + 1);
        var shared = new File([FS.readFile(path)], name, {type: 'image/png'});
        if (!navigator.canShare || navigator.canShare({files: [shared]})) data.files = [shared];
      } catch (err) {
        console.log('unbroken: share: ' + path + ' not attached: ' + err);
      }
    }
    // The player may close the sheet, or the page may not share now: logged, never an error.
    navigator.share(data).then(function() {
      console.log('unbroken: shared');
    }, function(err) {
      console.log('unbroken: share not sent: ' + err);
    });
  },

  unbroken_js_log: function(line) {
    console.log(UTF8ToString(line));
  },
});
