// The page around the game: the picture, the keyboard by key position, typed
// characters, the gamepad, the player's storage, the offline copy and, for
// tests, scripted input and pictures of chosen frames. Runs inside the module,
// before the game; touch-controls.js adds the controls for fingers.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  Module.zepoInput = params.get('input') || '';
  Module.zepoShots = params.get('shots') || '';
  Module.zepoArguments = params.get('args') || '';
  Module.zepoClock = params.get('clock') ||
      `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}.${two(Math.floor(now.getMilliseconds() / 10))}`;

  let ready = false;
  Module.onRuntimeInitialized = function () { ready = true; };
  const stats = { presented: 0, fps: 0, firstPicture: 0, ended: false, shots: {}, console: '',
    screens: [] };
  window.zepoStats = stats;

  // The player's files: IndexedDB behind /persist, read before the game starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('zepo-persist');
    FS.syncfs(true, function (error) {
      if (error) console.error('Die Zepo: the saved files could not be read', error);
      removeRunDependency('zepo-persist');
    });
  });
  Module.zepoSyncFiles = function () {
    stats.syncing = true;
    FS.syncfs(false, function (error) {
      stats.syncing = false;
      stats.synced = (stats.synced || 0) + 1;
      if (error) console.error('Die Zepo: the highscores could not be saved', error);
    });
  };
  window.zepoReadFile = function (name) {
    try {
      return Array.from(FS.readFile('/persist/' + name));
    } catch (e) {
      return null;
    }
  };

  // The picture: a canvas of the game's own size (320 x 200, the text mode's
  // 720 x 400), placed by the page's style at the 4:3 shape of a 1996 monitor
  // and as large as the window allows; the browser scales it (by CSS) when it
  // composes the page, so a frame costs one copy of the picture and an
  // unchanged frame costs nothing. The canvas is desynchronized: its pictures
  // go to the screen without waiting for the rest of the page.
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const view = canvas.getContext('2d', { alpha: false, desynchronized: true });
  let image = view.createImageData(canvas.width, canvas.height);

  // Nearest neighbour keeps the pixels sharp where each takes two device
  // pixels or more; below that the browser's smooth scaling reads better.
  function chooseScaling() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const smallest = Math.min(box.width * ratio / canvas.width, box.height * ratio / canvas.height);
    canvas.style.imageRendering = smallest >= 2 ? 'pixelated' : 'auto';
  }
  window.addEventListener('resize', chooseScaling);
  Module.zepoChooseScaling = chooseScaling;

  // Frames a second, from the frame numbers of the pictures drawn (an
  // unchanged picture is not drawn, but its frame still counts).
  let second = performance.now(), frameAtSecond = 0;
  Module.zepoPresent = function (pointer, frame, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = view.createImageData(width, height);
      chooseScaling();
    }
    image.data.set(HEAPU8.subarray(pointer, pointer + width * height * 4));
    view.putImageData(image, 0, 0);
    stats.presented += 1;
    stats.frame = frame;
    if (!stats.firstPicture) {
      stats.firstPicture = performance.now();
      status.hidden = true;
    }
    const t = performance.now();
    if (t - second >= 1000) {
      stats.fps = (frame - frameAtSecond) * 1000 / (t - second);
      second = t;
      frameAtSecond = frame;
    }
  };
  Module.zepoShot = function (frame, pointer, width, height) {
    stats.shots[frame] = { width, height,
      rgba: Array.from(HEAPU8.subarray(pointer, pointer + width * height * 4)) };
  };
  const screenWatchers = [];
  Module.zepoWatchScreen = (watcher) => screenWatchers.push(watcher);
  Module.zepoScreen = function (name, frame) {
    stats.screen = name;
    stats.screens.push([name, frame]);
    for (const watcher of screenWatchers) watcher(name);
  };
  Module.zepoRide = function (riderX, lean, score, deliveries) {
    stats.riderX = riderX;
    stats.lean = lean;
    stats.score = score;
    stats.deliveries = deliveries;
  };
  // While the ride stands paused the page says so beside the picture, and in
  // the window's title.
  const pageTitle = document.title;
  Module.zepoPaused = function (paused) {
    stats.paused = paused;
    document.body.classList.toggle('paused', paused);
    document.getElementById('pause-sign').hidden = !paused;
    document.title = paused ? `${pageTitle} – Pause` : pageTitle;
  };
  Module.zepoConsole = function (c) { stats.console += String.fromCharCode(c); };
  Module.zepoEnded = function () {
    stats.ended = true;
    status.textContent = 'Die Zepo ist beendet. Neu laden, um wieder zu spielen.';
    status.hidden = false;
  };

  // Keys by position: KeyboardEvent.code as a USB usage, as the game wants
  // scan codes of key positions whatever the layout.
  const usage = { Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45,
    Equal: 46, BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52,
    Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, ArrowRight: 79,
    ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumpadEnter: 88, IntlBackslash: 100,
    Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78,
    ControlLeft: 224, ShiftLeft: 225, AltLeft: 226, ControlRight: 228, ShiftRight: 229,
    AltRight: 230 };
  function usageOf(code) {
    if (/^Key[A-Z]$/.test(code)) return 4 + code.charCodeAt(3) - 65;
    if (/^Digit[1-9]$/.test(code)) return 30 + code.charCodeAt(5) - 49;
    if (code === 'Digit0') return 39;
    if (/^F([1-9]|1[0-2])$/.test(code)) return 57 + Number(code.slice(1));
    return usage[code] || 0;
  }
  // On-screen keyboards often leave the position out; the keys the game
  // needs from them are known by their meaning.
  const positionOfMeaning = { Enter: 'Enter', Backspace: 'Backspace', Escape: 'Escape' };
  function sendKey(code, down) {
    const u = usageOf(code);
    if (ready && u) Module._zepo_key(u, down ? 1 : 0);
  }
  function sendText(text) {
    if (!ready) return;
    for (const character of text) Module._zepo_text(character.codePointAt(0));
  }
  Module.zepoSendKey = sendKey;
  Module.zepoSendText = sendText;

  const keepFromPage = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space',
    'Backspace', 'Tab', 'Enter', 'AltLeft', 'AltRight']);
  // While the name field has the focus (the on-screen keyboard's way in),
  // characters and Backspace reach the game through the field.
  const typing = document.getElementById('typing');
  const leftToField = (event, code) =>
    event.target === typing && (event.key.length === 1 || code === 'Backspace');
  window.addEventListener('keydown', function (event) {
    if (event.code === 'F11') {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    const code = event.code || positionOfMeaning[event.key] || '';
    if (leftToField(event, code)) return;
    if (keepFromPage.has(code)) event.preventDefault();
    sendKey(code, true);
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) sendText(event.key);
  });
  window.addEventListener('keyup', function (event) {
    const code = event.code || positionOfMeaning[event.key] || '';
    if (leftToField(event, code)) return;
    if (keepFromPage.has(code)) event.preventDefault();
    sendKey(code, false);
  });
  function releaseKeys() { if (ready) Module._zepo_release_keys(); }
  window.addEventListener('blur', releaseKeys);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) releaseKeys();
  });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  canvas.focus();

  // The gamepad drives joystick A: left stick or d-pad, buttons 1 and 2. It
  // is read once a display frame while one is connected.
  let pad = { connected: false, x: 0, y: 0, b0: false, b1: false };
  let polling = false;
  function pollGamepad() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const gp = Array.from(pads).find((p) => p && p.connected);
    if (ready) {
      if (!!gp !== pad.connected) {
        pad.connected = !!gp;
        Module._zepo_pad_connect(pad.connected ? 1 : 0);
      }
      if (gp) {
        const pressed = (i) => !!(gp.buttons[i] && gp.buttons[i].pressed);
        let x = gp.axes[0] || 0, y = gp.axes[1] || 0;
        if (pressed(14)) x = -1;
        if (pressed(15)) x = 1;
        if (pressed(12)) y = -1;
        if (pressed(13)) y = 1;
        if (x !== pad.x) { pad.x = x; Module._zepo_pad_axis(0, x); }
        if (y !== pad.y) { pad.y = y; Module._zepo_pad_axis(1, y); }
        if (pressed(0) !== pad.b0) { pad.b0 = pressed(0); Module._zepo_pad_button(0, pad.b0 ? 1 : 0); }
        if (pressed(1) !== pad.b1) { pad.b1 = pressed(1); Module._zepo_pad_button(1, pad.b1 ? 1 : 0); }
      }
    }
    polling = !!gp || !ready;
    if (polling) requestAnimationFrame(pollGamepad);
  }
  function startPolling() {
    if (!polling) {
      polling = true;
      requestAnimationFrame(pollGamepad);
    }
  }
  window.addEventListener('gamepadconnected', startPolling);
  startPolling();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // The offline copy: a service worker keeps the page, the program and the
  // data of this build, so the game starts without the network next time.
  function keepOfflineCopy() {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('Die Zepo: no offline copy', error);
    });
  }
  if ('serviceWorker' in navigator) {
    if (document.readyState === 'complete') keepOfflineCopy();
    else window.addEventListener('load', keepOfflineCopy);
  }
})();
