// The page around the game: the canvas, the keyboard by key position, typed
// characters, the gamepad, the player's storage and, for tests, scripted input
// and pictures of chosen frames. Runs inside the module, before the game.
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
  const stats = { presented: 0, fps: 0, firstPicture: 0, ended: false, shots: {}, console: '' };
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

  // The picture: 320 x 200 pixels (the text mode's 720 x 400), shown at 4:3
  // as a 1996 monitor did. Scaled sharply to a whole multiple first, then
  // smoothly to the window.
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const view = canvas.getContext('2d');
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d');
  let image = null;
  function fitSource(width, height) {
    if (image && image.width === width && image.height === height) return;
    source.width = width;
    source.height = height;
    image = sourceContext.createImageData(width, height);
  }
  fitSource(320, 200);
  const sharp = document.createElement('canvas');
  const sharpContext = sharp.getContext('2d');

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(window.innerWidth * ratio);
    canvas.height = Math.round(window.innerHeight * ratio);
  }
  window.addEventListener('resize', layout);
  layout();

  function draw() {
    const w = canvas.width, h = canvas.height;
    const height = Math.min(h, Math.floor(w * 3 / 4));
    const width = Math.floor(height * 4 / 3);
    const multiple = Math.max(1, Math.ceil(height / source.height));
    if (sharp.width !== source.width * multiple || sharp.height !== source.height * multiple) {
      sharp.width = source.width * multiple;
      sharp.height = source.height * multiple;
    }
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(source, 0, 0, sharp.width, sharp.height);
    view.fillStyle = '#000';
    view.fillRect(0, 0, w, h);
    view.imageSmoothingEnabled = true;
    view.imageSmoothingQuality = 'high';
    view.drawImage(sharp, Math.floor((w - width) / 2), Math.floor((h - height) / 2), width, height);
  }

  let second = performance.now(), inSecond = 0;
  Module.zepoPresent = function (pointer, frame, width, height) {
    fitSource(width, height);
    image.data.set(HEAPU8.subarray(pointer, pointer + width * height * 4));
    sourceContext.putImageData(image, 0, 0);
    draw();
    stats.presented += 1;
    stats.frame = frame;
    if (!stats.firstPicture) {
      stats.firstPicture = performance.now();
      status.style.display = 'none';
    }
    inSecond += 1;
    const t = performance.now();
    if (t - second >= 1000) {
      stats.fps = inSecond * 1000 / (t - second);
      second = t;
      inSecond = 0;
    }
  };
  Module.zepoShot = function (frame, pointer, width, height) {
    stats.shots[frame] = { width, height,
      rgba: Array.from(HEAPU8.subarray(pointer, pointer + width * height * 4)) };
  };
  Module.zepoScreen = function (name, frame) {
    stats.screen = name;
    stats.screens = stats.screens || [];
    stats.screens.push([name, frame]);
  };
  Module.zepoConsole = function (c) { stats.console += String.fromCharCode(c); };
  Module.zepoEnded = function () {
    stats.ended = true;
    status.textContent = 'Die Zepo ist beendet. Neu laden, um wieder zu spielen.';
    status.style.display = 'block';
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
  const keepFromPage = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space',
    'Backspace', 'Tab', 'Enter', 'AltLeft', 'AltRight']);
  window.addEventListener('keydown', function (event) {
    if (event.code === 'F11') {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    if (keepFromPage.has(event.code)) event.preventDefault();
    if (!ready) return;
    const u = usageOf(event.code);
    if (u) Module._zepo_key(u, 1);
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      Module._zepo_text(event.key.codePointAt(0));
    }
  });
  window.addEventListener('keyup', function (event) {
    if (keepFromPage.has(event.code)) event.preventDefault();
    if (!ready) return;
    const u = usageOf(event.code);
    if (u) Module._zepo_key(u, 0);
  });
  function releaseKeys() { if (ready) Module._zepo_release_keys(); }
  window.addEventListener('blur', releaseKeys);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) releaseKeys();
  });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  canvas.focus();

  // The gamepad drives joystick A: left stick or d-pad, buttons 1 and 2.
  let pad = { connected: false, x: 0, y: 0, b0: false, b1: false };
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
    requestAnimationFrame(pollGamepad);
  }
  requestAnimationFrame(pollGamepad);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
})();
