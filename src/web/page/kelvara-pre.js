// The page around the game (prepended to kelvara.js): the canvas's size in
// the viewport, the views the host shows over the game (alerts, the
// more-games button, the share note, the simulated videos), the store's
// folder kept in IndexedDB and the one tab that may hold it, and a scripted
// run's script and output. window.kelvara is what a test reads.

var KelvaraPage = (function () {
  'use strict';

  const STORE_FOLDER = '/data';
  const SCRIPT_FOLDER = '/run';
  const STORE_LOCK = 'kelvara-store';
  // The tallest shape the game lays out for and the widest it is shown in:
  // a viewport wider than a phone's 9:16 gets bars at its sides.
  const WIDEST_ASPECT = 9 / 16;
  const SHARE_NOTE_MS = 3000;

  const query = new URLSearchParams(location.search);
  const element = (id) => document.getElementById(id);
  const page = {
    ownsStore: false,
    persistent: false,
    scriptEnded: null,
    lastCompletedSync: null,
  };

  // The largest box of the design's portrait shape in the viewport, in CSS pixels.
  page.canvasSize = function () {
    let width = window.innerWidth;
    const height = window.innerHeight;
    if (width > height * WIDEST_ASPECT) width = Math.floor(height * WIDEST_ASPECT);
    return { width: width, height: height };
  };

  // What runs the browser's WebGL, asked of a canvas of its own: the GPU's
  // name, or a rasteriser on the CPU's (SwiftShader); '' without WebGL.
  page.webglRenderer = function () {
    const gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return '';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
    const context = gl.getExtension('WEBGL_lose_context');
    if (context) context.loseContext();
    return name;
  };

  // The canvas keeps its pixels; its CSS box follows the viewport, centred,
  // with bars where the shapes differ. Not before the game has made its
  // canvas: SDL takes a canvas that CSS has already sized for a resizable
  // window at that size, and a resize while the page loads would otherwise
  // size the blank 300 x 150 canvas.
  let canvasMade = false;
  function fitStage() {
    const canvas = element('canvas');
    if (!canvasMade || !canvas.width || !canvas.height) return;
    const aspect = canvas.width / canvas.height;
    let width = window.innerWidth;
    let height = window.innerHeight;
    if (width > height * aspect) width = height * aspect;
    else height = width / aspect;
    const stage = element('stage');
    stage.style.width = canvas.style.width = width + 'px';
    stage.style.height = canvas.style.height = height + 'px';
  }
  window.addEventListener('resize', fitStage);
  page.canvasMade = function () {
    canvasMade = true;
    fitStage();
  };

  function notice(text) {
    const box = element('notice');
    box.textContent = text;
    box.hidden = false;
  }
  page.notice = notice;

  page.alert = function (message, title) {
    element('alert-title').textContent = title;
    element('alert-message').textContent = message;
    element('alert').hidden = false;
  };
  element('alert-ok').addEventListener('click', () => {
    element('alert').hidden = true;
  });

  page.showMoreButton = function (shown) {
    element('more').hidden = !shown;
  };
  element('more').addEventListener('click', () => Module._kelvara_more_games());

  let shareTimer = 0;
  page.share = function (text) {
    if (navigator.share) {
      navigator.share({ title: 'Kelvara', text: text }).catch(() => {});
      return;
    }
    const note = element('share-note');
    note.textContent = text;
    note.hidden = false;
    clearTimeout(shareTimer);
    shareTimer = setTimeout(() => (note.hidden = true), SHARE_NOTE_MS);
  };

  page.openUrl = function (url) {
    let parsed;
    try {
      parsed = new URL(url);
    } catch (error) {
      return;
    }
    if (parsed.protocol === 'http:' || parsed.protocol === 'https:') {
      window.open(parsed.href, '_blank', 'noopener');
    }
  };

  page.showVideo = function (title, seconds) {
    element('video-title').textContent = title;
    element('video-countdown').textContent = String(seconds);
    element('video').hidden = false;
  };
  page.hideVideo = function () {
    element('video').hidden = true;
  };
  element('video-close').addEventListener('click', () => Module._kelvara_close_video());

  // Browsers let a page's sound start only in answer to the player. SDL
  // asks once, on the first touchstart, which Chrome does not count as one,
  // so a phone would stay silent: the sound is resumed on the end of a
  // touch, a click or a key, also after the browser suspended it again.
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const kind of ['touchend', 'mousedown', 'keydown']) {
    document.addEventListener(kind, resumeSound, true);
  }

  // The animation frames of the last FRAMES_KEPT: when each ended and what
  // the game's work in it took (ms), and when the first one was drawn (ms
  // from the page's start; that frame shows the splash).
  const FRAMES_KEPT = 1200;
  const frames = { first: null, at: [], work: [] };
  page.frameDone = function (workMilliseconds) {
    const now = performance.now();
    if (frames.first === null) frames.first = now;
    frames.at.push(now);
    frames.work.push(workMilliseconds);
    if (frames.at.length > FRAMES_KEPT) {
      frames.at.shift();
      frames.work.shift();
    }
  };

  page.endScript = function (status, message) {
    page.scriptEnded = { status: status, message: message };
    console.log('script: ended with status ' + status + (message ? ': ' + message : ''));
  };

  // --- The store's folder in IndexedDB -------------------------------------
  //
  // IDBFS fills the folder from IndexedDB before the game starts. Saving is
  // our own: IDBFS's syncfs lists the changed files when it is called but
  // reads them only after its IndexedDB reads, frames later, and tells a
  // change by its millisecond time stamp, so it could save files of two
  // moments or miss a change. A sync here copies every file of the folder at
  // once, between two frames (when the store's file alone is the whole
  // store), and writes the copies, in IDBFS's own form, in one transaction:
  // IndexedDB keeps all of them or none. One sync runs at a time; requests
  // meanwhile are folded into one that starts when it ends.
  const sync = { running: false, waiting: false, wanted: 0, started: 0 };

  function snapshot() {
    const files = [];
    for (const name of FS.readdir(STORE_FOLDER)) {
      const path = STORE_FOLDER + '/' + name;
      const stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) continue;
      files.push({
        path: path,
        entry: { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) },
      });
    }
    return files;
  }

  function runSync() {
    sync.running = true;
    const number = ++sync.started;
    const commits = sync.wanted;
    const files = snapshot();
    const finished = (error) => {
      sync.running = false;
      if (error) {
        console.warn('store: sync ' + number + ' failed: ' + error);
      } else {
        page.lastCompletedSync = { number: number, commits: commits };
        if (page.traceStore) console.log('store: synced ' + number + ' with ' + commits + ' commits');
      }
      if (sync.waiting) {
        sync.waiting = false;
        runSync();
      }
    };
    IDBFS.getDB(STORE_FOLDER, (error, db) => {
      if (error) return finished(error);
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (thrown) {
        return finished(thrown);
      }
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const kept = new Set(files.map((file) => file.path));
      for (const file of files) store.put(file.entry, file.path);
      store.getAllKeys().onsuccess = (event) => {
        for (const key of event.target.result) {
          if (!kept.has(key)) store.delete(key);
        }
      };
      transaction.oncomplete = () => finished(null);
      transaction.onabort = () => finished(transaction.error || 'aborted');
    });
  }

  page.requestSync = function (commits) {
    if (!page.persistent) return;
    sync.wanted = commits;
    if (sync.running) sync.waiting = true;
    else runSync();
  };

  // --- One tab holds the store ---------------------------------------------
  //
  // A second tab of the game would be a second copy writing the same store:
  // the Web Locks API tells who holds it. Pages that are not secure (a phone
  // on the local network over http) have no Web Locks; there the tabs ask
  // each other over a BroadcastChannel, and of two asking at once the one
  // with the smaller number wins.
  function claimWithLocks() {
    return new Promise((resolve) => {
      navigator.locks.request(STORE_LOCK, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held for the page's life.
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  function claimWithChannel() {
    return new Promise((resolve) => {
      const channel = new BroadcastChannel(STORE_LOCK);
      const mine = Math.random();
      let state = 'asking';
      channel.onmessage = (event) => {
        const message = event.data;
        if (message.kind === 'ask' && state !== 'lost') {
          channel.postMessage({ kind: 'here', owner: state === 'owner', number: mine });
        } else if (message.kind === 'here' && state === 'asking') {
          if (message.owner || message.number < mine) {
            state = 'lost';
            channel.close();
            resolve(false);
          }
        }
      };
      channel.postMessage({ kind: 'ask', number: mine });
      setTimeout(() => {
        if (state !== 'asking') return;
        state = 'owner';
        resolve(true);
      }, 300);
    });
  }

  function claimStore() {
    if (navigator.locks) return claimWithLocks();
    if (typeof BroadcastChannel !== 'undefined') return claimWithChannel();
    return Promise.resolve(true);
  }

  function openStoreFolder(done) {
    FS.mkdir(STORE_FOLDER);
    FS.mount(IDBFS, {}, STORE_FOLDER);
    FS.syncfs(true, (error) => {
      if (error) console.warn('store: IndexedDB cannot be read (' + error + ')');
      else page.persistent = true;
      done();
    });
  }

  function prepareStore() {
    if (query.has('fresh')) return;
    addRunDependency('kelvara-store');
    claimStore().then((owns) => {
      if (!owns) {
        // The game never starts here, so this tab touches nothing.
        console.log('store: held by another tab');
        notice(
          'Kelvara is already open in another tab of this browser. ' +
            'Play it there, or close that tab and reload this one.'
        );
        return;
      }
      page.ownsStore = true;
      openStoreFolder(() => removeRunDependency('kelvara-store'));
    });
  }

  function fetchScript() {
    const name = query.get('script');
    if (!name) return;
    addRunDependency('kelvara-script');
    fetch(name)
      .then((answer) => (answer.ok ? answer.text() : Promise.reject(answer.status)))
      .then((text) => {
        FS.mkdirTree(SCRIPT_FOLDER);
        FS.writeFile(SCRIPT_FOLDER + '/script.txt', text);
      })
      .catch((error) => console.warn('script: ' + name + ' cannot be fetched (' + error + ')'))
      .finally(() => removeRunDependency('kelvara-script'));
  }

  page.traceStore = (query.get('trace') || '').split(',').includes('store');

  // What a test reads: the page's state and the files a script wrote.
  window.kelvara = {
    get scriptEnded() {
      return page.scriptEnded;
    },
    get lastCompletedSync() {
      return page.lastCompletedSync;
    },
    // 'running' once the page's sound has started, else its state or null.
    get soundState() {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      return context ? context.state : null;
    },
    get frames() {
      return frames;
    },
    // Whether commits asked to be synced are not in a completed sync yet.
    get syncPending() {
      const done = page.lastCompletedSync ? page.lastCompletedSync.commits : 0;
      return sync.running || sync.waiting || done < sync.wanted;
    },
    readFile: function (path) {
      try {
        return FS.readFile(path, { encoding: 'utf8' });
      } catch (error) {
        return null;
      }
    },
  };

  Module.canvas = element('canvas');
  Module.preRun = (Module.preRun || []).concat([prepareStore, fetchScript]);
  return page;
})();
