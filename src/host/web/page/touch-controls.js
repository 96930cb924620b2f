// Controls for fingers, shown once the page is touched and never for a
// keyboard player: the steering zones (several fingers at once), the buttons
// Enter, Esc and P; a tap on the picture answers a screen that waits for
// Enter. A touch of a steering zone leans the rider by one even step (its key
// pressed for one of the game's frames, however long the finger stayed); a
// finger that stays longer than kHoldAfter holds the key until it is lifted. The
// lean stays until one steers back, which a line beside the controls tells.
// During a ride Esc asks once before it ends the ride. The name entry gives
// the name field the focus, so the on-screen keyboard opens, and its typing
// reaches the game as the desktop's typed text does. While riding, the page
// goes full screen and keeps the screen awake. Runs after die-zepo-page.js.
(function () {
  'use strict';
  const game = window.zepoGame;
  const body = document.body;
  const canvas = document.getElementById('screen');
  const controls = document.getElementById('touch-controls');
  const typing = document.getElementById('typing');
  let screen = '';

  function useTouch(event) {
    if (event.pointerType === 'mouse' || body.classList.contains('touch')) return;
    body.classList.add('touch');
    controls.hidden = false;
    game.chooseScaling();
  }
  window.addEventListener('pointerdown', useTouch, { capture: true });

  // A control holds its key while any finger is on it; a tap shorter than a
  // frame still reaches the game (the program holds it for one frame).
  function holdKeyWhileTouched(element, code, when) {
    const fingers = new Set();
    element.addEventListener('pointerdown', function (event) {
      if (!when()) return;
      event.preventDefault();
      if (fingers.size === 0) game.sendKey(code, true);
      fingers.add(event.pointerId);
      element.classList.add('held');
    });
    const release = function (event) {
      if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
      game.sendKey(code, false);
      element.classList.remove('held');
    };
    element.addEventListener('pointerup', release);
    element.addEventListener('pointercancel', release);
    element.addEventListener('lostpointercapture', release);
  }
  // A key pressed and let go at once: the program holds it for one frame.
  function tapKey(code) {
    game.sendKey(code, true);
    game.sendKey(code, false);
  }
  // A finger still down after kHoldAfter milliseconds holds the key on until
  // it is lifted. (Naive touch play got farthest with a tap of one frame:
  // tests/web/touch_play.mjs.)
  const kHoldAfter = 250;
  function steerWhileTouched(element, code) {
    const fingers = new Set();
    let holdTimer = null;
    let holding = false;
    element.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      fingers.add(event.pointerId);
      element.classList.add('held');
      if (fingers.size > 1) return;
      tapKey(code);
      holdTimer = setTimeout(function () {
        holdTimer = null;
        if (fingers.size === 0) return;
        holding = true;
        game.sendKey(code, true);
      }, kHoldAfter);
    });
    const release = function (event) {
      if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
      element.classList.remove('held');
      clearTimeout(holdTimer);
      holdTimer = null;
      if (holding) game.sendKey(code, false);
      holding = false;
    };
    element.addEventListener('pointerup', release);
    element.addEventListener('pointercancel', release);
    element.addEventListener('lostpointercapture', release);
  }
  for (const control of controls.querySelectorAll('.steer')) steerWhileTouched(control, control.dataset.key);
  for (const control of controls.querySelectorAll('[data-key]:not(.steer):not(#key-escape)')) {
    holdKeyWhileTouched(control, control.dataset.key, () => true);
  }

  // Esc leaves a ride only when asked twice: the first tap turns the button
  // into the question, a second one within kAskFor milliseconds answers it.
  const escape = document.getElementById('key-escape');
  const kAskFor = 3000;
  let askedUntil = 0;
  function stopAsking() {
    askedUntil = 0;
    escape.classList.remove('asking');
    escape.textContent = 'Esc';
    escape.setAttribute('aria-label', 'Esc');
  }
  holdKeyWhileTouched(escape, 'Escape', function () {
    if (screen !== 'ride' || performance.now() < askedUntil) return true;
    askedUntil = performance.now() + kAskFor;
    escape.classList.add('asking');
    escape.textContent = 'Fahrt beenden?';
    escape.setAttribute('aria-label', 'Fahrt beenden? Noch einmal tippen');
    setTimeout(function () { if (performance.now() >= askedUntil) stopAsking(); }, kAskFor);
    return false;
  });
  // The screens that wait for Enter, or for any key.
  const answeredByTap = new Set(['title', 'highscores', 'instructions0', 'instructions1',
    'instructions2', 'crash', 'result', 'exit']);
  holdKeyWhileTouched(canvas, 'Enter', () => body.classList.contains('touch') && answeredByTap.has(screen));

  // The name field: the on-screen keyboard types into it, and what changes
  // in it goes to the game, a removed character as Backspace.
  let fieldText = '';
  typing.addEventListener('input', function () {
    const text = typing.value;
    let same = 0;
    while (same < fieldText.length && same < text.length && fieldText[same] === text[same]) same += 1;
    for (let i = fieldText.length; i > same; i -= 1) tapKey('Backspace');
    game.sendText(text.slice(same));
    fieldText = text;
  });
  const typeName = () => screen === 'nameEntry' && body.classList.contains('touch');
  canvas.addEventListener('click', function () {
    if (typeName()) typing.focus();
  });

  // Full screen once a ride is under way (a touch is the gesture the browser
  // asks for), and the screen kept awake for as long as it lasts.
  let wakeLock = null;
  let fullscreenAsked = false;
  function keepAwake(wanted) {
    if (wanted && !wakeLock && navigator.wakeLock && document.visibilityState === 'visible') {
      wakeLock = navigator.wakeLock.request('screen').then(function (lock) {
        window.zepoStats.awake = true;
        lock.addEventListener('release', () => { window.zepoStats.awake = false; });
        return lock;
      }).catch(() => null);
    } else if (!wanted && wakeLock) {
      wakeLock.then((lock) => lock && lock.release()).catch(() => {});
      wakeLock = null;
    }
  }
  window.addEventListener('pointerup', function (event) {
    if (event.pointerType === 'mouse' || screen !== 'ride' || fullscreenAsked) return;
    fullscreenAsked = true;
    if (!document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') {
      wakeLock = null;
      keepAwake(screen === 'ride' && body.classList.contains('touch'));
    }
  });

  game.watchScreen(function (name) {
    if (name === 'ride' && screen !== 'ride') fullscreenAsked = false;
    if (screen === 'nameEntry' && name !== 'nameEntry') {
      typing.blur();
      typing.value = '';
      fieldText = '';
    }
    if (name !== 'ride') stopAsking();
    screen = name;
    body.dataset.screen = name;
    if (typeName()) typing.focus();
    keepAwake(name === 'ride' && body.classList.contains('touch'));
  });
})();
