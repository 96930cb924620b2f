// The online highscore table beside the game, when the page comes from
// die-zepo-server: after a ride the session can be sent to the table (the
// server replays it before it lists it), the table can be looked at, and any
// ride in it watched: ?watch=ID plays that ride's recording in this page, on
// the highscore table it was played on, in a game folder of its own, so the
// player's own table is left alone. Runs after die-zepo-page.js, outside the
// game's picture.
(function () {
  'use strict';
  const game = window.zepoGame;
  const params = new URLSearchParams(window.location.search);
  const watching = params.get('watch');
  const online = { answer: null, rides: null, watching: watching, watched: null };
  window.zepoOnline = online;

  const api = (path, options) => fetch(path, options).then((response) =>
    response.json().catch(() => ({ error: 'HTTP ' + response.status }))
      .then((body) => ({ status: response.status, body: body })));

  // Watching: the ride's recording becomes the game's input, its clock the
  // game's clock, before the game starts.
  if (watching) {
    game.startAfter(Promise.all([api('/api/rides/' + encodeURIComponent(watching)),
      fetch('/api/rides/' + encodeURIComponent(watching) + '/recording').then((r) => r.text())])
      .then(function ([ride, recording]) {
        const header = /^# die-zepo recording clock (\d\d:\d\d:\d\d\.\d\d) arguments(.*)/.exec(recording);
        const settings = game.settings;
        settings.zepoInput = recording;
        if (header) {
          settings.zepoClock = header[1];
          // Each argument one word, with %XX for the bytes that could not stand in it.
          settings.zepoArguments = header[2].trim().split(/\s+/).filter((word) => word)
            .map((word) => (word === '%' ? '' : word.replace(/%([0-9A-Fa-f]{2})/g,
              (all, hex) => String.fromCharCode(parseInt(hex, 16))))).join(' ');
        }
        settings.zepoFolder = '/watch';
        game.startFolder('/watch');
        const hex = (ride.body && ride.body.highscores) || '';
        if (hex) game.startTable('/watch/DIE_ZEPO.HI', hex);
        online.watched = ride.body;
        show();
      })
      .catch(function (error) { console.error('Die Zepo: the ride cannot be watched', error); }));
  }

  const style = document.createElement('style');
  style.textContent = `
    #online-toggle { position: absolute; right: 12px; top: 12px; padding: 6px 12px;
      font: 14px sans-serif; color: #ddd; background: rgba(40, 40, 48, 0.8);
      border: 1px solid #666; border-radius: 4px; cursor: pointer; opacity: 0.6; }
    #online-toggle:hover { opacity: 1; }
    #online-panel { position: absolute; right: 12px; top: 48px; max-height: 80%; box-sizing: border-box;
      overflow: auto; padding: 10px 14px; font: 14px sans-serif; color: #ddd;
      background: rgba(24, 24, 32, 0.92); border: 1px solid #666; border-radius: 4px; }
    #online-panel h2 { font-size: 16px; margin: 4px 0 8px; }
    #online-panel ol { padding-left: 24px; margin: 0 0 10px; }
    #online-panel li { margin: 2px 0; }
    #online-panel a { color: #9cf; margin-left: 6px; }
    #online-panel input { width: 140px; font: 14px sans-serif; }
    #online-panel button { font: 14px sans-serif; margin-left: 4px; }
    #online-send-row, #online-watching { margin-bottom: 10px; }
    #online-answer { min-height: 1.2em; color: #fc6; }`;
  document.head.appendChild(style);

  const toggle = document.createElement('button');
  toggle.id = 'online-toggle';
  toggle.textContent = 'Online-Tabelle';
  toggle.hidden = true;
  const panel = document.createElement('div');
  panel.id = 'online-panel';
  panel.hidden = true;
  panel.innerHTML = `
    <h2>Online-Tabelle</h2>
    <div id="online-watching" hidden></div>
    <div id="online-send-row" hidden>
      Deine Fahrt: <input id="online-name" maxlength="20" placeholder="Name wie im Spiel">
      <button id="online-send">An die Online-Tabelle senden</button>
    </div>
    <div id="online-answer"></div>
    <ol id="online-rides"></ol>
    <button id="online-refresh">Neu laden</button>`;
  document.addEventListener('DOMContentLoaded', function () {
    document.body.appendChild(toggle);
    document.body.appendChild(panel);
    // die-zepo-server names its table in the page's own navigation timing; a
    // plain file server does not, and is asked for nothing it lacks.
    const navigation = performance.getEntriesByType('navigation')[0];
    const timings = (navigation && navigation.serverTiming) || [];
    if (!timings.some((timing) => timing.name === 'die-zepo-table')) return;
    toggle.hidden = false;
    if (watching) show();
  });

  const element = (id) => document.getElementById(id);
  function text(tag, content) {
    const node = document.createElement(tag);
    node.textContent = content;
    return node;
  }

  // Beside the game's 4:3 picture when the window leaves room for it there.
  const kNarrowestPanel = 240;
  function place() {
    const pictureWidth = Math.min(window.innerWidth, Math.floor(window.innerHeight * 4 / 3));
    const margin = Math.floor((window.innerWidth - pictureWidth) / 2) - 24;
    panel.style.width = (margin >= kNarrowestPanel ? Math.min(margin, 420) : 340) + 'px';
  }
  window.addEventListener('resize', place);

  function show() {
    place();
    panel.hidden = false;
    if (online.watched) {
      const ride = online.watched;
      const note = element('online-watching');
      note.hidden = false;
      note.textContent = `Wiedergabe: ${ride.name}, ${ride.score} Punkte (${ride.deliveries} Zeitungen, Strecke ${ride.progress})`;
    }
    loadTable();
  }

  function loadTable() {
    api('/api/table?limit=20').then(function (table) {
      const list = element('online-rides');
      list.textContent = '';
      online.rides = table.body.rides || [];
      for (const ride of online.rides) {
        const item = text('li', `${ride.name}: ${ride.score} Punkte (${ride.deliveries} Zeitungen, Strecke ${ride.progress})`);
        const watch = text('a', 'Ansehen');
        watch.href = '?watch=' + ride.id;
        watch.className = 'online-watch';
        item.appendChild(watch);
        list.appendChild(item);
      }
    });
  }

  // The same session sent again is the same ride to the server (FNV-1a).
  function sessionKey(text) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193) >>> 0;
    return 'page-' + hash.toString(16).padStart(8, '0') + '-' + text.length;
  }

  // The server answers at once and replays the ride in turn: it is asked
  // for every second until it is decided, three minutes at most.
  function awaitVerdict(answer) {
    const deadline = Date.now() + 180000;
    const ask = (latest) => {
      if (latest.status !== 202 || Date.now() > deadline) return latest;
      return new Promise((resolve) => setTimeout(resolve, 1000))
        .then(() => api('/api/rides/' + encodeURIComponent(latest.body.id)))
        .then(ask);
    };
    return ask(answer);
  }

  function send() {
    const button = element('online-send');
    button.disabled = true;
    element('online-answer').textContent = 'Die Fahrt wird nachgespielt …';
    // The game keeps the session's recording and its starting table in files.
    Promise.all([game.readFile('/tmp/session-start.hi'), game.readFile('/tmp/session.rec')])
      .then(function ([table, session]) {
        const highscores = Array.from(table || [])
          .map((byte) => byte.toString(16).padStart(2, '0')).join('');
        const recording = new TextDecoder().decode(session || new Uint8Array(0));
        return api('/api/rides', { method: 'POST',
          headers: { 'Content-Type': 'application/json', 'Idempotency-Key': sessionKey(recording + highscores) },
          body: JSON.stringify({ name: element('online-name').value.trim(), recording, highscores }) });
      })
      .then(awaitVerdict)
      .then(function (answer) {
        online.answer = answer;
        element('online-answer').textContent = answer.status === 200
          ? `Platz ${answer.body.place}: ${answer.body.name} mit ${answer.body.score} Punkten`
          : answer.status === 202 ? 'Die Fahrt wartet noch auf ihre Prüfung; sie erscheint danach in der Tabelle.'
            : `Nicht aufgenommen: ${answer.body.error || answer.status}`;
        loadTable();
      })
      .catch(function () { element('online-answer').textContent = 'Die Online-Tabelle ist nicht erreichbar.'; })
      .finally(function () { button.disabled = false; });
  }

  // After a ride (its result screen was shown) the session may be sent.
  let rides = 0;
  setInterval(function () {
    const screens = (window.zepoStats && window.zepoStats.screens) || [];
    const ended = screens.filter((entry) => entry[0] === 'result').length;
    if (ended > rides && !watching && !toggle.hidden) {
      rides = ended;
      element('online-send-row').hidden = false;
      element('online-answer').textContent = '';
      show();
    }
  }, 250);

  toggle.addEventListener('click', function () {
    if (panel.hidden) show();
    else panel.hidden = true;
  });
  panel.addEventListener('click', function (event) {
    if (event.target.id === 'online-send') send();
    if (event.target.id === 'online-refresh') loadTable();
  });

  // Typing a name here, or watching a ride, is nothing for the game.
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, function (event) {
      if (watching || panel.contains(event.target)) event.stopImmediatePropagation();
    }, true);
  }
})();
