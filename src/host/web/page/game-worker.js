// The game's side of the page: the program runs in a dedicated worker, so its
// start-up and its frames never hold up the page. The page (die-zepo-page.js)
// sends the settings, the files the game starts with and the canvas; then its
// keys, typed text and gamepad, and asks for files. The game sends its
// pictures to the canvas it was given (or, where a canvas cannot be handed
// over, to the page), and tells the page its screens, the ride, the pause, its
// console, its end and every sync of the player's storage. Runs inside the
// module, before the game.
(function () {
  'use strict';
  // What the game tells the page in one of the worker's turns goes in one
  // message, sent when the turn ends: a frame's ride, its picture and its
  // screen cost the page one task, not three.
  let outbox = [];
  let transfers = [];
  function sendOutbox() {
    self.postMessage(outbox, transfers);
    outbox = [];
    transfers = [];
  }
  function tell(message, transfer) {
    if (outbox.length === 0) queueMicrotask(sendOutbox);
    outbox.push(message);
    if (transfer) transfers.push(...transfer);
  }

  let started = null;
  const start = new Promise((resolve) => { started = resolve; });
  let ready = false;
  Module.onRuntimeInitialized = function () {
    ready = true;
    tell({ type: 'ready' });
  };
  Module.onAbort = (what) => tell({ type: 'failed', message: String(what) });
  // The runtime leaves a program that never arrived as a promise nobody
  // catches.
  self.addEventListener('unhandledrejection', (event) =>
    tell({ type: 'failed', message: String(event.reason) }));

  function makeFolders(path) {
    let folder = '';
    for (const part of path.split('/').filter((p) => p)) {
      folder += '/' + part;
      if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
    }
  }
  function writeFile(path, data) {
    makeFolders(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, data);
  }

  // The player's files: IndexedDB behind /persist, read before the game
  // starts; then the page's settings and the files it starts with.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('zepo-persist');
    FS.syncfs(true, function (error) {
      if (error) console.error('Die Zepo: the saved files could not be read', error);
      removeRunDependency('zepo-persist');
    });
    addRunDependency('zepo-start');
    start.then(function ({ settings, folders, files, canvas }) {
      Object.assign(Module, settings);
      for (const folder of folders) makeFolders(folder);
      for (const { path, data } of files) writeFile(path, data);
      choosePresentation(canvas);
      removeRunDependency('zepo-start');
    });
  });

  let syncs = 0;
  Module.zepoSyncFiles = function () {
    tell({ type: 'syncing' });
    FS.syncfs(false, function (error) {
      if (error) console.error('Die Zepo: the highscores could not be saved', error);
      syncs += 1;
      tell({ type: 'synced', synced: syncs });
    });
  };

  // The picture and the game's pace. The game runs until its next frame is
  // not yet due (or for a frame's time at most), then waits here: the newest changed picture goes on the
  // canvas handed over, straight from the game's memory, and the game sleeps
  // until the worker's next animation frame (where a worker has none, for the
  // time until the frame is due, and the page's messages wait for that). So
  // the worker wakes once a display frame, runs the one or two of the game's
  // 70 frames a second that are due, and the browser shows their last. Where
  // a canvas cannot be handed over, a copy of that picture goes to the page,
  // which shows the newest once a display frame.
  let show = null;
  let latest = null;
  let shown = null;
  const pixelsAt = (pointer, width, height) =>
    new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
  function drawingOn(canvas) {
    const view = canvas.getContext('2d', { alpha: false });
    return function ({ pointer, frame, width, height }) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      view.putImageData(new ImageData(pixelsAt(pointer, width, height), width, height), 0, 0);
      tell({ type: 'presented', frame, width, height });
    };
  }
  function sendToPage({ pointer, frame, width, height }) {
    const rgba = pixelsAt(pointer, width, height).slice();
    tell({ type: 'picture', frame, width, height, rgba }, [rgba.buffer]);
  }
  const nextDisplayFrame = typeof self.requestAnimationFrame === 'function' ?
    (wake) => self.requestAnimationFrame(() => wake()) :
    (wake, milliseconds) => setTimeout(wake, milliseconds);
  function choosePresentation(canvas) {
    show = canvas ? drawingOn(canvas) : sendToPage;
  }
  Module.zepoPresent = function (pointer, frame, width, height) {
    latest = { pointer, frame, width, height };
  };
  function showNewest() {
    if (latest === shown) return;
    show(latest);
    shown = latest;
  }
  Module.zepoWaitForDisplay = function (milliseconds) {
    showNewest();
    return new Promise((wake) => nextDisplayFrame(wake, milliseconds));
  };
  Module.zepoShot = function (frame, pointer, width, height) {
    const rgba = pixelsAt(pointer, width, height).slice();
    tell({ type: 'shot', frame, width, height, rgba }, [rgba.buffer]);
  };
  Module.zepoScreen = (name, frame) => tell({ type: 'screen', name, frame });
  Module.zepoRide = (riderX, lean, score, deliveries) =>
    tell({ type: 'ride', riderX, lean, score, deliveries });
  Module.zepoPaused = (paused) => tell({ type: 'paused', paused });
  Module.zepoConsole = (c) => tell({ type: 'console', text: String.fromCharCode(c) });
  // The last picture stays on the canvas, though the game did not wait after it.
  Module.zepoEnded = function () {
    showNewest();
    tell({ type: 'ended' });
  };
  Module.zepoGhostRefused = (why) => tell({ type: 'ghostRefused', why });

  // What the page asks of the game's files and picture, answered between
  // two frames.
  function answer(question) {
    switch (question.what) {
      case 'read':
        try {
          return FS.readFile(question.path);
        } catch (e) {
          return null;
        }
      case 'list':
        try {
          return FS.readdir(question.path);
        } catch (e) {
          return null;
        }
      case 'write':
        writeFile(question.path, question.data);
        return true;
      case 'picture':
        return latest && { width: latest.width, height: latest.height,
          rgba: pixelsAt(latest.pointer, latest.width, latest.height).slice() };
      default:
        return null;
    }
  }

  // The page's input, as the program's own entry points take it; nothing
  // reaches the game before it runs.
  const inputs = new Set(['_zepo_key', '_zepo_text', '_zepo_release_keys', '_zepo_pad_connect',
    '_zepo_pad_axis', '_zepo_pad_button']);
  self.onmessage = function ({ data: message }) {
    if (message.type === 'start') {
      started(message);
    } else if (message.type === 'input') {
      if (ready && inputs.has(message.call)) Module[message.call](...message.args);
    } else if (message.type === 'sync') {
      Module.zepoSyncFiles();
    } else if (message.type === 'ask') {
      let value = null;
      try {
        value = answer(message);
      } catch (error) {
        console.error('Die Zepo: the page asked in vain', message.what, message.path, error);
      }
      tell({ type: 'answer', id: message.id, value });
    }
  };
})();
