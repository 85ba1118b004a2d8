// What the page hears and passes to the game: touches and the mouse on the canvas (in canvas
// pixels), Escape and the browser's back gesture as the back key, the page hidden or held upright as
// a pause, and the canvas size.
'use strict';
(function (TidyWeb) {
  const POINTER_DOWN = 0, POINTER_MOVE = 1, POINTER_UP = 2;
  const MOUSE = -1;
  // Phones draw at up to this many canvas pixels per CSS pixel: sharper costs more than it shows.
  const MAX_PIXEL_RATIO = 2;
  // How long leaving may take before the game starts again instead.
  const LEAVE_WAIT_MS = 1500;

  class PageInput {
    // sink: {pointer(kind, finger, x, y), back(), pause(paused), resize(w, h), firstTouch()}
    constructor(canvas, sink) {
      this.canvas = canvas;
      this.sink = sink;
      this.hidden = document.visibilityState === 'hidden';
      this.upright = false;
      this.touched = false;
      this.listenToPointers();
      this.listenToBack();
      this.listenToPageLife();
      new ResizeObserver(() => this.resize()).observe(canvas);
      this.resize();
    }

    resize() {
      const ratio = Math.min(self.devicePixelRatio || 1, MAX_PIXEL_RATIO);
      const rect = this.canvas.getBoundingClientRect();
      const w = Math.max(1, Math.round(rect.width * ratio)), h = Math.max(1, Math.round(rect.height * ratio));
      if (w === this.canvas.width && h === this.canvas.height && this.sized) return;
      this.sized = true;
      this.canvas.width = w;
      this.canvas.height = h;
      this.sink.resize(w, h);
    }

    canvasPoint(e) {
      const rect = this.canvas.getBoundingClientRect();
      return [(e.clientX - rect.left) * (this.canvas.width / rect.width),
              (e.clientY - rect.top) * (this.canvas.height / rect.height)];
    }

    listenToPointers() {
      const c = this.canvas;
      const send = (kind, e) => {
        const finger = e.pointerType === 'mouse' ? MOUSE : e.pointerId;
        const [x, y] = this.canvasPoint(e);
        this.sink.pointer(kind, finger, x, y);
      };
      c.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        if (!this.touched) {
          this.touched = true;
          this.sink.firstTouch(e.pointerType !== 'mouse');
        }
        // A drag that leaves the canvas keeps moving the item.
        c.setPointerCapture(e.pointerId);
        send(POINTER_DOWN, e);
      });
      c.addEventListener('pointermove', (e) => send(POINTER_MOVE, e));
      const up = (e) => {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        send(POINTER_UP, e);
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      c.addEventListener('contextmenu', (e) => e.preventDefault());
    }

    // The back gesture pops the entry pushed here, which is pushed again at once: the page stays.
    // A reload finds its entry already there and pushes none, so leaving still knows the way out.
    listenToBack() {
      if (!history.state || !history.state.tidyTime) {
        const cameFrom = history.length > 1;
        history.replaceState({ tidyTime: 'page', cameFrom }, '');
        history.pushState({ tidyTime: 'game', cameFrom }, '');
      }
      self.addEventListener('popstate', (e) => {
        if (!e.state || e.state.tidyTime !== 'page') return;
        history.pushState({ tidyTime: 'game', cameFrom: e.state.cameFrom }, '');
        this.sink.back();
      });
      self.addEventListener('keydown', (e) => {
        if (e.key !== 'Escape' || e.repeat) return;
        e.preventDefault();
        this.sink.back();
      });
    }

    listenToPageLife() {
      document.addEventListener('visibilitychange', () => {
        this.hidden = document.visibilityState === 'hidden';
        this.tellPause();
      });
      const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
      this.upright = upright.matches;
      upright.addEventListener('change', (e) => {
        this.upright = e.matches;
        this.tellPause();
      });
      this.tellPause();
    }

    tellPause() { this.sink.pause(this.hidden || this.upright); }
  }

  // Full screen and landscape, asked for on the first touch (browsers grant them only then).
  function goFullScreenLandscape() {
    const page = document.documentElement;
    if (!page.requestFullscreen || document.fullscreenElement) return;
    page.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => { /* the browser said no: the turn-your-phone picture still asks */ });
  }

  // Leaves the game: an installed app closes, a tab goes back to the page it was opened from. Where
  // neither happens (nothing before, the browser keeps the window) the game starts again. A tab the
  // first touch put in full screen is still a tab.
  function leave() {
    const state = history.state || {};
    const installed = matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches && !document.fullscreenElement;
    if (installed || !state.cameFrom) self.close();
    else history.go(state.tidyTime === 'game' ? -2 : -1);
    setTimeout(() => location.reload(), LEAVE_WAIT_MS);
  }

  TidyWeb.PageInput = PageInput;
  TidyWeb.leave = leave;
  TidyWeb.goFullScreenLandscape = goFullScreenLandscape;
})(self.TidyWeb = self.TidyWeb || {});
