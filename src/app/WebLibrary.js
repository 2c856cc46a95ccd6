// The page's side of the browser front end (WebFrontEnd.h): storage, input, the canvas and the
// page's messages, as functions the program calls. Linked with --js-library.
mergeInto(LibraryManager.library, {
  bb_page_query: function (buffer, size) {
    return stringToUTF8(window.location.search || '', buffer, size);
  },

  // Mounts `folder` as an IndexedDB-backed folder and reads it back; `wipe` empties it first
  // unless this page load is a reload (or a step back or forward) of the same page.
  bb_mount_storage__deps: ['$FS', '$IDBFS'],
  bb_mount_storage: function (folderPointer, wipe) {
    var folder = UTF8ToString(folderPointer);
    var ready = function (ok) {
      setTimeout(function () { Module['_bb_storage_ready'](ok ? 1 : 0); }, 0);
    };
    try {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      console.warn('storage: cannot mount ' + folder + ': ' + error);
      ready(false);
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('storage: cannot read ' + folder + ' from IndexedDB: ' + error);
        ready(false);
        return;
      }
      var navigation = (performance.getEntriesByType && performance.getEntriesByType('navigation')[0]) || {};
      if (wipe && navigation.type !== 'reload' && navigation.type !== 'back_forward') {
        FS.readdir(folder).forEach(function (name) {
          if (name !== '.' && name !== '..') {
            FS.unlink(folder + '/' + name);
          }
        });
      }
      ready(true);
    });
  },

  bb_sync_storage__deps: ['$FS'],
  bb_sync_storage: function () {
    FS.syncfs(false, function (error) {
      Module['_bb_storage_synced'](error ? 0 : 1);
    });
  },

  // Pointer, visibility and page-closing events, once the game runs.
  bb_install_page__deps: ['$AL'],
  bb_install_page: function () {
    var canvas = Module['canvas'];
    // Browsers hold a page's sound until a gesture; a press or a lift on the canvas wakes it.
    var wake = function () {
      var context = AL.currentCtx && AL.currentCtx.audioCtx;
      if (context && context.state === 'suspended') {
        context.resume();
      }
    };
    var active = null;  // the pointer that is the game's pointer, until it lifts
    var feed = function (held, event) {
      var box = canvas.getBoundingClientRect();
      var sx = box.width > 0 ? canvas.width / box.width : 1;
      var sy = box.height > 0 ? canvas.height / box.height : 1;
      var x = (event.clientX - box.left) * sx;
      var y = (box.bottom - event.clientY) * sy;
      Module['_bb_pointer'](held ? 1 : 0, x, y);
    };
    canvas.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      wake();
      if (active !== null || (event.pointerType === 'mouse' && event.button !== 0)) {
        return;  // a second finger, or another mouse button
      }
      active = event.pointerId;
      try { canvas.setPointerCapture(event.pointerId); } catch (error) {}
      feed(true, event);
    });
    canvas.addEventListener('pointermove', function (event) {
      if (event.pointerId === active) {
        event.preventDefault();
        feed(true, event);
      } else if (active === null && event.pointerType === 'mouse') {
        feed(false, event);  // the hover position, for a press that starts there
      }
    });
    var lift = function (event) {
      wake();
      if (event.pointerId !== active) {
        return;
      }
      event.preventDefault();
      active = null;
      feed(false, event);
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    // No scrolling, zooming, text selection or menu over the game, also where pointer events
    // alone do not stop them (older mobile Safari).
    var block = function (event) { event.preventDefault(); };
    ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu'].forEach(
      function (name) { canvas.addEventListener(name, block, { passive: false }); });

    var visibility = function () {
      Module['_bb_hidden'](document.visibilityState === 'hidden' ? 1 : 0);
    };
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function () {
      Module['_bb_page_hide']();
    });
    visibility();
  },

  bb_canvas_metrics: function (out) {
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var probe = document.getElementById('safe-area');
    var insets = [0, 0, 0, 0];
    if (probe) {
      var style = getComputedStyle(probe);
      insets = [style.paddingLeft, style.paddingBottom, style.paddingRight, style.paddingTop].map(
        function (value) { return parseFloat(value) || 0; });
    }
    var values = [box.width, box.height, window.devicePixelRatio || 1].concat(insets);
    for (var i = 0; i < values.length; ++i) {
      HEAPF32[(out >> 2) + i] = values[i];
    }
  },

  bb_set_canvas_size: function (width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
  },

  bb_first_frame: function () {
    if (Module['onFirstFrame']) {
      Module['onFirstFrame']();
    }
  },

  bb_fail: function (message) {
    var text = UTF8ToString(message);
    if (Module['onFail']) {
      Module['onFail'](text);
    } else {
      console.error(text);
    }
  },
});
