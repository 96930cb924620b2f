// Riding against a ghost in the page: ?ghost=best rides against the player's
// own best kept ride, ?ghost=ID against a ride of the online table (its
// recording and the table it was played on are fetched before the game
// starts). Every row of the online table and the player's own best get a
// "Gegen diese Fahrt fahren" link. Runs after die-zepo-page.js, outside the
// game's picture.
(function () {
  'use strict';
  const game = window.zepoGame;
  const params = new URLSearchParams(window.location.search);
  const ghost = params.get('ghost');
  const kRecording = '/tmp/ghost.rec';
  const kKeptRides = '/persist/FAHRTEN';

  function ghostAddress(id) {
    const next = new URLSearchParams();
    next.set('ghost', id);
    return '?' + next.toString();
  }

  function fetchGhost(id) {
    const ride = '/api/rides/' + encodeURIComponent(id);
    game.startAfter(Promise.all([fetch(ride).then((r) => r.json()),
      fetch(ride + '/recording').then((r) => r.text())])
      .then(function ([about, recording]) {
        game.startFile(kRecording, recording);
        game.startTable(kRecording + '.hi', (about && about.highscores) || '');
        game.settings.zepoGhost = kRecording;
        tell(`Geist: ${about.name}, ${about.score} Punkte`);
      })
      .catch(function () { tell('Der Geist konnte nicht geladen werden.'); }));
  }

  if (ghost === 'best') {
    game.settings.zepoGhost = 'best';
  } else if (ghost) {
    fetchGhost(ghost);
  }

  const style = document.createElement('style');
  style.textContent = `
    #ghost-best { position: absolute; left: 12px; top: 12px; padding: 6px 12px;
      font: 14px sans-serif; color: #ddd; background: rgba(40, 40, 48, 0.8);
      border: 1px solid #666; border-radius: 4px; opacity: 0.6; }
    #ghost-best:hover { opacity: 1; }
    #ghost-best a, .online-ghost { color: #9ef; margin-left: 6px; }
    #ghost-note { position: absolute; left: 12px; top: 48px; margin: 0;
      font: 14px sans-serif; color: #9ef; }`;
  document.head.appendChild(style);

  const best = document.createElement('div');
  best.id = 'ghost-best';
  best.hidden = true;
  const note = document.createElement('p');
  note.id = 'ghost-note';
  note.hidden = true;
  function tell(text) {
    note.textContent = text;
    note.hidden = false;
  }
  game.onGhostRefused = (why) => tell('Kein Geist: ' + why);

  // The player's best kept ride, from the names of the kept recordings.
  async function showOwnBest() {
    const names = ((await game.listFolder(kKeptRides)) || [])
      .filter((name) => /^\d{5}-\d+\.rec$/.test(name));
    if (!names.length) return;
    const score = Math.max(...names.map((name) => Number(name.slice(0, 5))));
    if (best.dataset.score === String(score)) return;
    best.dataset.score = String(score);
    best.textContent = `Deine beste Fahrt: ${score} Punkte`;
    const link = document.createElement('a');
    link.textContent = 'Gegen diese Fahrt fahren';
    link.href = ghostAddress('best');
    best.appendChild(link);
    best.hidden = false;
  }

  // Each row of the online table that can be watched can be ridden against.
  function addRowLinks() {
    for (const watch of document.querySelectorAll('#online-rides li a.online-watch')) {
      const row = watch.parentElement;
      if (row.querySelector('.online-ghost')) continue;
      const id = new URLSearchParams(watch.getAttribute('href').slice(1)).get('watch');
      const link = document.createElement('a');
      link.textContent = 'Gegen diese Fahrt fahren';
      link.href = ghostAddress(id);
      link.className = 'online-ghost';
      row.appendChild(link);
    }
  }

  document.addEventListener('DOMContentLoaded', function () {
    document.body.appendChild(best);
    document.body.appendChild(note);
    new MutationObserver(addRowLinks).observe(document.body, { childList: true, subtree: true });
    // Beside the game, never over a ride.
    setInterval(function () {
      const stats = window.zepoStats;
      if (!stats || !stats.firstPicture) return;
      const riding = stats.screen === 'ride';
      if (!riding) showOwnBest();
      best.style.visibility = riding ? 'hidden' : '';
      note.style.visibility = riding ? 'hidden' : '';
    }, 500);
  });
})();
