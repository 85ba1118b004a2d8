// Starts the game in the page: the service worker (offline play), the font, the browser layer, then
// the wasm module, whose frames are driven by the browser's animation-frame callback.
'use strict';
(function (TidyWeb) {
  const ASSETS = 'assets/';
  const FONT_FAMILY = 'TidyTimeText';
  const FONT_FILE = 'fonts/ComicNeue-Regular.otf';
  // A long stall (tab in the background, debugger) must not fling the game forward.
  const LONGEST_FRAME = 0.25;
  // A screen at rest (only looping decorations moving) waits this long, then for the next display
  // frame: about 24 frames a second, film's pace, where slow twinkles still look smooth. Input
  // wakes it at once.
  const RESTING_WAIT_MS = 33;
  const WORKER_WAIT_MS = 3000;
  const FETCHES_AT_ONCE = 6;
  const LOG_LINES = 500;
  // Phones give a lost WebGL context back within moments when they do at all.
  const LOST_FOR_GOOD_SECONDS = 3;

  // The game's progress lines stay in the page (TidyWeb.page.log, the last few hundred) for whoever
  // looks; the console gets its warnings and errors only.
  function keepLine(text) {
    const log = TidyWeb.page.log;
    log.push(text);
    if (log.length > LOG_LINES) log.splice(0, log.length - LOG_LINES);
  }

  function showProblem(text) {
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').classList.add('shown');
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`offline play is not set up: ${e.message}`));
  }

  async function loadFont() {
    try {
      const face = new FontFace(FONT_FAMILY, `url(${FONT_FILE})`);
      document.fonts.add(await face.load());
    } catch (e) {
      console.warn(`the game's font cannot be loaded (${e.message}); using the browser's`);
    }
  }

  // Resolves once the worker that keeps the files answers this page's fetches (at once when it
  // already does, or when there is none), so that the module, the font and the pictures are kept
  // as they come: a first visit downloads each file once. A worker slow to start is not waited for
  // long.
  function keptByWorker() {
    if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller) return Promise.resolve();
    return new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      setTimeout(resolve, WORKER_WAIT_MS);
    });
  }

  // Asks the browser not to clear the kept files and the saved consent answer when space runs low.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .catch((e) => console.warn(`the game's files may be cleared by the browser (${e.message})`));
  }

  // Fetches what this screen and language play with ahead, a few at a time, for the worker to keep;
  // nothing is decoded before it is shown.
  async function keepAhead(module) {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return;
    const files = module.ccall('tt_web_files_to_keep', 'string', [], []).split('\n').filter((f) => f);
    const fetchOne = async () => {
      for (let file = files.pop(); file !== undefined; file = files.pop()) {
        try {
          await (await fetch(ASSETS + file)).arrayBuffer();
        } catch (e) {
          console.warn(`${file} cannot be kept for offline play (${e.message})`);
        }
      }
    };
    await Promise.all(Array.from({ length: FETCHES_AT_ONCE }, fetchOne));
  }

  // The page's ?ads=simulated starts the game on the simulated ad networks (tests, demos); the game
  // itself checks the name.
  function gameArguments() {
    const ads = new URLSearchParams(location.search).get('ads');
    return ads === null ? [] : ['--ads', ads];
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} cannot be loaded`));
      document.body.appendChild(script);
    });
  }

  // Each animation frame runs one frame of the game with the real time since the last. Answers a
  // function that ends a resting wait at once.
  function runFrames(module) {
    let last = performance.now();
    let resting = null;
    const next = () => {
      resting = null;
      requestAnimationFrame(frame);
    };
    const frame = (now) => {
      const seconds = Math.min(Math.max((now - last) / 1000, 0), LONGEST_FRAME);
      last = now;
      if (module._tt_web_frame(seconds)) resting = setTimeout(next, RESTING_WAIT_MS);
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    return () => {
      if (resting === null) return;
      clearTimeout(resting);
      next();
    };
  }

  function listen(canvas, module, page, wake) {
    return new TidyWeb.PageInput(canvas, {
      pointer: (kind, finger, x, y) => {
        module._tt_web_pointer(kind, finger, x, y);
        wake();
      },
      back: () => {
        module._tt_web_back();
        wake();
      },
      pause: (paused) => {
        page.audio.setSuspended(paused);
        module._tt_web_pause(paused ? 1 : 0);
      },
      resize: (w, h) => {
        module._tt_web_resize(w, h);
        wake();
      },
      firstTouch: (isTouch) => {
        page.audio.unlock();
        if (isTouch) TidyWeb.goFullScreenLandscape();
      },
    });
  }

  TidyWeb.boot = async function () {
    registerServiceWorker();
    const canvas = document.getElementById('game');
    const page = TidyWeb.page = { log: [] };
    try {
      page.drawer = TidyWeb.makeDrawer(canvas, ASSETS, FONT_FAMILY);
      TidyWeb.replaceWhenLostForGood(page.drawer, LOST_FOR_GOOD_SECONDS, (drawer) => { page.drawer = drawer; });
    } catch (e) {
      showProblem(`Tidy Time cannot start here: ${e.message}`);
      return;
    }
    page.audio = new TidyWeb.Audio(ASSETS);
    page.quit = TidyWeb.leave;
    // Audio also unlocks on a key, for players with a keyboard.
    self.addEventListener('keydown', () => page.audio.unlock(), { once: true });
    await keptByWorker();
    keepStorage();
    await loadFont();

    const started = new Promise((resolve) => {
      self.Module = {
        canvas,
        arguments: gameArguments(),
        print: keepLine,
        printErr: (text) => {
          if (text.startsWith('error: ')) console.error(text);
          else if (text.startsWith('warning: ')) console.warn(text);
          else keepLine(text);
        },
        preRun: [() => TidyWeb.Storage.restoreInto(self.Module.FS, TidyWeb.userFolder)],
        onRuntimeInitialized: () => resolve(self.Module),
        onAbort: (what) => showProblem(`Tidy Time stopped: ${what}`),
      };
    });
    try {
      await loadScript('tidytime.js');
    } catch (e) {
      showProblem(`Tidy Time cannot start: ${e.message}`);
      return;
    }
    const module = await started;
    page.audio.moduleDecoder = TidyWeb.oggDecoder(module);
    page.input = listen(canvas, module, page, runFrames(module));
    page.keptAhead = keepAhead(module);
  };

  // Where the game's own file system keeps the player's files; the same folder as WebFileSystem's.
  TidyWeb.userFolder = '/userdata';
})(self.TidyWeb = self.TidyWeb || {});
