// The page around the game: the picture, the keyboard by key position, typed
// characters, the gamepad, the player's storage, the offline copy and, for
// tests, scripted input and pictures of chosen frames. The game itself runs in
// a worker; this is the page's first script, touch-controls.js adds the
// controls for fingers, online-table.js and ghost-ride.js what they fetch.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  const stats = { presented: 0, fps: 0, firstPicture: 0, ended: false, shots: {}, console: '',
    screens: [] };
  window.zepoStats = stats;

  // The game runs in a worker of its own (game-worker.js inside die-zepo.js);
  // the page talks to it by messages. zepoGame is the page's handle on it,
  // for the page's scripts and for tests.
  const worker = new Worker('die-zepo.js');
  const game = window.zepoGame = { settings: {
    zepoInput: params.get('input') || '',
    zepoShots: params.get('shots') || '',
    zepoArguments: params.get('args') || '',
    zepoClock: params.get('clock') ||
      `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}.${two(Math.floor(now.getMilliseconds() / 10))}`,
  } };
  let ready = false;
  const call = (name, ...args) => worker.postMessage({ type: 'input', call: name, args });

  // Before the game starts: what the page's scripts still fetch, the folders
  // and files the game finds at its start.
  const waits = [];
  const folders = [];
  const files = [];
  game.startAfter = (promise) => waits.push(promise);
  game.startFolder = (path) => folders.push(path);
  game.startFile = (path, data) => files.push({ path, data });
  // A highscore table as the online table sends it: its bytes in hex.
  game.startTable = function (path, hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i += 1) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    game.startFile(path, bytes);
  };

  // The game's files and its picture, as it has them between two frames.
  let asked = 0;
  const answers = new Map();
  function ask(question) {
    asked += 1;
    const id = asked;
    worker.postMessage(Object.assign({ type: 'ask', id }, question));
    return new Promise((resolve) => answers.set(id, resolve));
  }
  game.readFile = (path) => ask({ what: 'read', path });
  game.listFolder = (path) => ask({ what: 'list', path });
  game.writeFile = (path, data) => ask({ what: 'write', path, data });
  game.readPicture = () => ask({ what: 'picture' });
  game.syncFiles = () => worker.postMessage({ type: 'sync' });
  window.zepoReadFile = (name) =>
    game.readFile('/persist/' + name).then((bytes) => (bytes ? Array.from(bytes) : null));

  // The picture: a canvas of the game's own size (320 x 200, the text mode's
  // 720 x 400), placed by the page's style at the 4:3 shape of a 1996 monitor
  // and as large as the window allows; the browser scales it (by CSS) when it
  // composes the page, so a frame costs one copy of the picture and an
  // unchanged frame costs nothing. The canvas is handed to the game's worker,
  // which draws on it; a browser that cannot hand it over gets each picture
  // from the worker and draws the newest once a display frame.
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const handedOver = typeof canvas.transferControlToOffscreen === 'function';
  const size = { width: canvas.width, height: canvas.height };

  // Nearest neighbour keeps the pixels sharp where each takes two device
  // pixels or more; below that the browser's smooth scaling reads better.
  function chooseScaling() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const smallest = Math.min(box.width * ratio / size.width, box.height * ratio / size.height);
    canvas.style.imageRendering = smallest >= 2 ? 'pixelated' : 'auto';
  }
  window.addEventListener('resize', chooseScaling);
  game.chooseScaling = chooseScaling;

  let newest = null;
  let drawing = false;
  const view = handedOver ? null : canvas.getContext('2d', { alpha: false });
  function drawNewest() {
    drawing = false;
    if (canvas.width !== newest.width || canvas.height !== newest.height) {
      canvas.width = newest.width;
      canvas.height = newest.height;
    }
    view.putImageData(new ImageData(newest.rgba, newest.width, newest.height), 0, 0);
  }

  // Frames a second, from the frame numbers of the pictures drawn (an
  // unchanged picture is not drawn, but its frame still counts).
  let second = performance.now(), frameAtSecond = 0;
  function presented({ frame, width, height }) {
    if (size.width !== width || size.height !== height) {
      size.width = width;
      size.height = height;
      chooseScaling();
    }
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
  }
  const screenWatchers = [];
  game.watchScreen = (watcher) => screenWatchers.push(watcher);
  // While the ride stands paused the page says so beside the picture, and in
  // the window's title.
  const pageTitle = document.title;
  function showPause(paused) {
    stats.paused = paused;
    document.body.classList.toggle('paused', paused);
    document.getElementById('pause-sign').hidden = !paused;
    document.title = paused ? `${pageTitle} – Pause` : pageTitle;
  }
  const heard = {
    ready() { ready = true; },
    presented,
    picture(message) {
      presented(message);
      newest = message;
      if (!drawing) {
        drawing = true;
        requestAnimationFrame(drawNewest);
      }
    },
    shot({ frame, width, height, rgba }) {
      stats.shots[frame] = { width, height, rgba: Array.from(rgba) };
    },
    screen({ name, frame }) {
      stats.screen = name;
      stats.screens.push([name, frame]);
      for (const watcher of screenWatchers) watcher(name);
    },
    ride({ riderX, lean, score, deliveries }) {
      Object.assign(stats, { riderX, lean, score, deliveries });
    },
    paused({ paused }) { showPause(paused); },
    console({ text }) { stats.console += text; },
    ended() {
      stats.ended = true;
      status.textContent = 'Die Zepo ist beendet. Neu laden, um wieder zu spielen.';
      status.hidden = false;
    },
    syncing() { stats.syncing = true; },
    synced({ synced }) {
      stats.syncing = false;
      stats.synced = synced;
    },
    ghostRefused({ why }) { if (game.onGhostRefused) game.onGhostRefused(why); },
    failed({ message }) { cannotRun('the game stopped', message); },
    answer({ id, value }) {
      answers.get(id)(value);
      answers.delete(id);
    },
  };
  // The worker sends what it has to tell at the end of each of its turns, in
  // one message.
  worker.onmessage = function ({ data: messages }) {
    for (const message of messages) heard[message.type](message);
  };
  function cannotRun(why, detail) {
    console.error(`Die Zepo: ${why}`, detail);
    status.textContent = 'Die Zepo konnte nicht laufen. Neu laden, um es noch einmal zu versuchen.';
    status.hidden = false;
  }
  worker.onerror = (event) => cannotRun('the game could not run', event.message);

  // The game starts once the page's scripts have what they fetch for it.
  document.addEventListener('DOMContentLoaded', function () {
    Promise.allSettled(waits).then(function () {
      const canvasOfTheGame = handedOver ? canvas.transferControlToOffscreen() : null;
      worker.postMessage({ type: 'start', settings: game.settings, folders, files,
        canvas: canvasOfTheGame }, canvasOfTheGame ? [canvasOfTheGame] : []);
    });
  });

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
    if (ready && u) call('_zepo_key', u, down ? 1 : 0);
  }
  function sendText(text) {
    if (!ready) return;
    for (const character of text) call('_zepo_text', character.codePointAt(0));
  }
  game.sendKey = sendKey;
  game.sendText = sendText;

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
  function releaseKeys() { if (ready) call('_zepo_release_keys'); }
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
        call('_zepo_pad_connect', pad.connected ? 1 : 0);
      }
      if (gp) {
        const pressed = (i) => !!(gp.buttons[i] && gp.buttons[i].pressed);
        let x = gp.axes[0] || 0, y = gp.axes[1] || 0;
        if (pressed(14)) x = -1;
        if (pressed(15)) x = 1;
        if (pressed(12)) y = -1;
        if (pressed(13)) y = 1;
        if (x !== pad.x) { pad.x = x; call('_zepo_pad_axis', 0, x); }
        if (y !== pad.y) { pad.y = y; call('_zepo_pad_axis', 1, y); }
        if (pressed(0) !== pad.b0) { pad.b0 = pressed(0); call('_zepo_pad_button', 0, pad.b0 ? 1 : 0); }
        if (pressed(1) !== pad.b1) { pad.b1 = pressed(1); call('_zepo_pad_button', 1, pad.b1 ? 1 : 0); }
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
