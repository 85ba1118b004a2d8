// Draws the game's frames, with WebGL or, without it, on a 2D canvas. The frame arrives as floats
// in the wasm heap (see WebFrame.h for the layout); strings (picture files and texts) are sent once
// each and then named by number.
'use strict';
(function (TidyWeb) {
  const STRIDE = 19;
  const KIND_IMAGE = 0, KIND_TEXT = 1, KIND_RECT = 2;
  const SOFT_DOT = 'builtin/softdot';
  const QUADS_PER_BATCH = 4096;
  const FLOATS_PER_VERTEX = 8;  // x y u v r g b a
  // A frame that changes in more than this share of the view is drawn whole.
  const MOST_REDRAWN = 0.5;
  // Pixels around a changed item redrawn too (smoothed edges).
  const EDGE = 2;
  // A tinted copy of a picture per this many steps of each colour channel (Canvas 2D).
  const TINT_STEPS = 16;
  // Text unused for this many frames loses its texture (typed dialogue makes a new string per letter).
  const TEXT_KEEP_FRAMES = 60;
  // The first letter of a known script decides the direction, as in the desktop drawing.
  const FIRST_LETTER = /[A-Za-z\u00C0-\u024F\u0370-\u052F\u0590-\u06FF\u0750-\u077F\u08A0-\u08FF\u0900-\u097F\uFB50-\uFDFF\uFE70-\uFEFF]/;
  const RIGHT_TO_LEFT = /[\u0590-\u06FF\u0750-\u077F\u08A0-\u08FF\uFB50-\uFDFF\uFE70-\uFEFF]/;
  const rightToLeft = (text) => {
    const first = text.match(FIRST_LETTER);
    return first !== null && RIGHT_TO_LEFT.test(first[0]);
  };

  const VERTEX_SHADER = `
    attribute vec2 position; attribute vec2 uv; attribute vec4 color;
    uniform vec2 toClip; varying vec2 vUv; varying vec4 vColor;
    void main() {
      gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
      vUv = uv; vColor = vec4(color.rgb * color.a, color.a);
    }`;
  // Textures hold premultiplied alpha, so a tint multiplies every channel.
  const FRAGMENT_SHADER = `
    precision mediump float; uniform sampler2D picture; varying vec2 vUv; varying vec4 vColor;
    void main() { gl_FragColor = texture2D(picture, vUv) * vColor; }`;

  // What both ways of drawing share: the strings, the pictures by file, the text blocks, and which
  // parts of a frame are drawn again. A backend (WebGL, Canvas 2D) makes, draws and lets go of
  // pictures.
  class Drawer {
    constructor(canvas, assetBase, fontFamily) {
      this.canvas = canvas;
      this.assetBase = assetBase;
      this.fontFamily = fontFamily;
      this.strings = [];
      this.images = new Map();  // file -> {picture, ready}
      this.texts = new Map();   // key -> {picture, w, h, lastUsed}
      this.frame = 0;
      // When the first frame was drawn, and the first with every picture it names decoded.
      this.firstFrameAt = 0;
      this.firstWholeFrameAt = 0;
      this.missing = 0;
      this.lost = false;
      this.textCanvas = document.createElement('canvas');
      this.textContext = this.textCanvas.getContext('2d');
    }

    // The pictures every frame may use, made again whenever the backend starts afresh.
    start() {
      this.images = new Map();
      this.texts = new Map();
      this.white = this.pictureFromPixels(1, 1, new Uint8Array([255, 255, 255, 255]), false);
      this.placeholder = this.makePlaceholder();
    }

    defineString(id, text) { this.strings[id] = text; }

    // A magenta and white checker: a missing picture stays visible where it belongs.
    makePlaceholder() {
      const cells = 4, pixels = new Uint8Array(cells * cells * 4);
      for (let y = 0; y < cells; ++y)
        for (let x = 0; x < cells; ++x)
          pixels.set((x + y) % 2 ? [255, 255, 255, 255] : [255, 0, 255, 255], (y * cells + x) * 4);
      return this.pictureFromPixels(cells, cells, pixels, false);
    }

    // White, opaque in the middle and fading to nothing at the rim: particles without a picture.
    makeSoftDot() {
      const side = 64, pixels = new Uint8Array(side * side * 4);
      for (let y = 0; y < side; ++y)
        for (let x = 0; x < side; ++x) {
          const d = Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2);
          const t = Math.min(Math.max((d - 0.2) / 0.8, 0), 1);
          const alpha = Math.round((1 - t * t * (3 - 2 * t)) * 255);
          pixels.set([255, 255, 255, alpha], (y * side + x) * 4);
        }
      return this.pictureFromPixels(side, side, pixels, true);
    }

    // Pictures are decoded by the browser on first use; until then the item is left out.
    picture(file) {
      let entry = this.images.get(file);
      if (entry) return entry.ready ? entry.picture : null;
      entry = { picture: null, ready: false };
      this.images.set(file, entry);
      if (file === SOFT_DOT) {
        Object.assign(entry, { picture: this.makeSoftDot(), ready: true });
      } else if (file === '') {
        Object.assign(entry, { picture: this.placeholder, ready: true });
      } else {
        this.decode(file).then(
          (bitmap) => {
            if (entry.forgotten) bitmap.close();
            else Object.assign(entry, { picture: this.pictureFromBitmap(bitmap), ready: true });
          },
          (error) => {
            console.warn(`picture ${file} cannot be loaded (${error.message}); showing a placeholder`);
            Object.assign(entry, { picture: this.placeholder, ready: true });
          });
      }
      return null;
    }

    // The game no longer shows the picture in this size (another scene, another size).
    forgetPicture(file) {
      const entry = this.images.get(file);
      if (!entry) return;
      entry.forgotten = true;
      if (entry.picture && entry.picture !== this.placeholder) this.releasePicture(entry.picture);
      this.images.delete(file);
    }

    async decode(file) {
      const response = await fetch(this.assetBase + file);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return createImageBitmap(await response.blob(), { premultiplyAlpha: 'premultiply' });
    }

    // Whether the canvas still shows the last frame presented.
    keepsFrame() { return !this.lost && !this.restored; }

    // Answers whether every picture could be drawn (none still loading, the context not lost). Only
    // the places where the frame differs from the last one drawn whole are drawn again: the canvas
    // keeps its pixels between frames.
    present(heap, first, count, header) {
      if (this.lost) return false;
      const rows = heap.subarray(first, first + count * STRIDE);
      const areas = this.restored ? null : this.changedAreas(rows, header);
      this.restored = false;
      ++this.frame;
      this.begin(header);
      this.missing = 0;
      this.drawCalls = 0;
      this.items = count;
      if (areas === null) {
        this.textBoxes = [];
        this.drawWhole(rows, header);
      } else {
        for (const area of areas) this.drawArea(rows, header, area);
      }
      this.redrawnShare = areas === null ? 1 : areas.reduce((sum, a) => sum + a.w * a.h, 0) / (header[4] * header[5]);
      this.forgetUnusedText();
      this.last = { rows: rows.slice(), header: header.slice(), whole: this.missing === 0 };
      if (count > 0 && !this.firstFrameAt) this.firstFrameAt = performance.now();
      if (count > 0 && !this.firstWholeFrameAt && this.missing === 0) this.firstWholeFrameAt = performance.now();
      return this.missing === 0;
    }

    // The first header[9] rows are the surroundings: drawn over the whole window, the view over them.
    drawWhole(rows, header) {
      const [windowW, windowH, viewX, viewY, viewW, viewH, , , , around] = header;
      this.clearWindow(windowW, windowH);
      if (around > 0) this.drawArea(rows, header, { x: 0, y: 0, w: windowW, h: windowH }, true, 0, around * STRIDE);
      this.drawArea(rows, header, { x: viewX, y: viewY, w: viewW, h: viewH }, true);
    }

    // The items from row `from` to `to` that reach into the area, clipped to it (all of them when
    // drawing whole); the view's items unless told.
    drawArea(rows, header, area, all = false, from = header[9] * STRIDE, to = rows.length) {
      this.beginArea(area, header[1], header.slice(6, 9));
      for (let at = from; at < to; at += STRIDE)
        if (all || overlaps(this.boundsAt(rows, at), area)) this.drawItem(rows, at);
      this.endArea();
    }

    // Where this frame differs from the last, as a few rectangles inside the view; null when it
    // is to be drawn whole (the first, a new size, new surroundings, a changed text, a picture that
    // was missing, or changes all over).
    changedAreas(rows, header) {
      const last = this.last;
      if (!last || !last.whole || rows.length !== last.rows.length || header.some((v, i) => v !== last.header[i])) return null;
      const view = { x: header[2], y: header[3], w: header[4], h: header[5] };
      const boxes = [];
      for (let at = 0; at < rows.length; at += STRIDE) {
        let same = true;
        for (let f = 0; f < STRIDE && same; ++f) same = rows[at + f] === last.rows[at + f];
        if (same) continue;
        if (at < header[9] * STRIDE || rows[at] === KIND_TEXT || last.rows[at] === KIND_TEXT) return null;
        for (const box of [quadBounds(last.rows, at), quadBounds(rows, at)]) {
          const clipped = clip(grow(box, EDGE), view);
          if (clipped) boxes.push(clipped);
        }
      }
      const areas = merged(boxes);
      const redrawn = areas.reduce((sum, a) => sum + a.w * a.h, 0);
      return redrawn > MOST_REDRAWN * view.w * view.h ? null : areas;
    }

    // Text is drawn in a block of its own size, which may reach out of its box: where it was drawn.
    boundsAt(rows, at) {
      if (rows[at] !== KIND_TEXT) return quadBounds(rows, at);
      return this.textBoxes[at / STRIDE] || quadBounds(rows, at);
    }

    drawItem(h, at) {
      const kind = h[at], ox = h[at + 3], oy = h[at + 4], ux = h[at + 5], uy = h[at + 6], vx = h[at + 7], vy = h[at + 8];
      const color = [h[at + 13], h[at + 14], h[at + 15], h[at + 16]];
      if (kind === KIND_RECT) return this.quad(this.white, ox, oy, ux, uy, vx, vy, 0, 0, 1, 1, color);
      const string = this.strings[h[at + 1]];
      if (kind === KIND_IMAGE) {
        const picture = this.picture(string);
        if (picture) this.quad(picture, ox, oy, ux, uy, vx, vy, h[at + 9], h[at + 10], h[at + 11], h[at + 12], color);
        else ++this.missing;
        return;
      }
      if (kind === KIND_TEXT) {
        const box = this.drawText(string, h[at + 2], h[at + 17], h[at + 18], ox, oy, ux, uy, vx, vy, color);
        if (box) this.textBoxes[at / STRIDE] = grow(box, EDGE);
      }
    }

    // Text keeps its own pixel size; only the box's directions come from the quad. In a
    // right-to-left script a left-aligned line starts at the right, and the other way round.
    drawText(text, pixels, align, wrap, ox, oy, ux, uy, vx, vy, color) {
      if (!text) return null;
      if (rightToLeft(text) && align !== 1) align = 2 - align;
      const block = this.textBlock(text, Math.max(1, Math.round(pixels)), align, Math.max(0, Math.round(wrap)));
      const boxW = Math.hypot(ux, uy), boxH = Math.hypot(vx, vy);
      const [eux, euy] = boxW > 0 ? [ux / boxW, uy / boxW] : [1, 0];
      const [evx, evy] = boxH > 0 ? [vx / boxH, vy / boxH] : [0, 1];
      const left = align === 1 ? (boxW - block.w) / 2 : align === 2 ? boxW - block.w : 0;
      const top = (boxH - block.h) / 2;
      const x = ox + eux * left + evx * top, y = oy + euy * left + evy * top;
      this.quad(block.picture, x, y, eux * block.w, euy * block.w, evx * block.h, evy * block.h, 0, 0, 1, 1, color);
      return cornersBounds(x, y, eux * block.w, euy * block.w, evx * block.h, evy * block.h);
    }

    // White text on a transparent block as wide as its widest line, tinted when drawn.
    textBlock(text, pixels, align, wrap) {
      const key = `${pixels}:${wrap}:${align}:${text}`;
      const kept = this.texts.get(key);
      if (kept) {
        kept.lastUsed = this.frame;
        return kept;
      }
      const c = this.textContext;
      c.font = `${pixels}px ${this.fontFamily}`;
      const lines = breakLines(text, wrap, (s) => c.measureText(s).width);
      const metrics = c.measureText('Mg');
      const ascent = Math.ceil(metrics.fontBoundingBoxAscent || pixels * 0.9);
      const lineHeight = ascent + Math.ceil(metrics.fontBoundingBoxDescent || pixels * 0.3);
      const w = Math.max(1, Math.ceil(Math.max(...lines.map((l) => c.measureText(l).width))));
      const h = lineHeight * lines.length;
      this.textCanvas.width = w;
      this.textCanvas.height = h;
      c.font = `${pixels}px ${this.fontFamily}`;
      c.fillStyle = '#fff';
      c.textBaseline = 'alphabetic';
      c.direction = rightToLeft(text) ? 'rtl' : 'ltr';
      c.textAlign = ['left', 'center', 'right'][align] || 'left';
      const x = align === 1 ? w / 2 : align === 2 ? w : 0;
      lines.forEach((line, i) => c.fillText(line, x, i * lineHeight + ascent));
      const block = { picture: this.pictureFromCanvas(this.textCanvas), w, h, lastUsed: this.frame };
      this.texts.set(key, block);
      return block;
    }

    forgetUnusedText() {
      for (const [key, block] of this.texts)
        if (this.frame - block.lastUsed > TEXT_KEEP_FRAMES) {
          this.releasePicture(block.picture);
          this.texts.delete(key);
        }
    }
  }

  // WebGL: textured quads in one batch per picture, tinted per vertex.
  class GLDrawer extends Drawer {
    constructor(canvas, assetBase, fontFamily) {
      super(canvas, assetBase, fontFamily);
      const gl = canvas.getContext('webgl', { alpha: false, antialias: false, premultipliedAlpha: true,
                                               preserveDrawingBuffer: true });
      if (!gl) throw new Error('this browser cannot draw with WebGL');
      this.gl = gl;
      this.start();
      // Phones drop the context of a page in the background; everything is made again when it is back.
      canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); this.lost = true; });
      canvas.addEventListener('webglcontextrestored', () => { this.lost = false; this.restored = true; this.start(); });
    }

    start() {
      this.setUpPipeline();
      super.start();
    }

    setUpPipeline() {
      const gl = this.gl;
      const program = gl.createProgram();
      for (const [type, source] of [[gl.VERTEX_SHADER, VERTEX_SHADER], [gl.FRAGMENT_SHADER, FRAGMENT_SHADER]]) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
        gl.attachShader(program, shader);
      }
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
      gl.useProgram(program);
      this.toClip = gl.getUniformLocation(program, 'toClip');

      this.vertices = new Float32Array(QUADS_PER_BATCH * 4 * FLOATS_PER_VERTEX);
      this.vertexBuffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
      gl.bufferData(gl.ARRAY_BUFFER, this.vertices.byteLength, gl.DYNAMIC_DRAW);
      const bytes = FLOATS_PER_VERTEX * 4;
      for (const [name, size, offset] of [['position', 2, 0], ['uv', 2, 8], ['color', 4, 16]]) {
        const at = gl.getAttribLocation(program, name);
        gl.enableVertexAttribArray(at);
        gl.vertexAttribPointer(at, size, gl.FLOAT, false, bytes, offset);
      }
      const indices = new Uint16Array(QUADS_PER_BATCH * 6);
      for (let q = 0; q < QUADS_PER_BATCH; ++q)
        indices.set([q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 1, q * 4 + 3, q * 4 + 2], q * 6);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      this.quads = 0;
      this.batchTexture = null;
    }

    pictureFromPixels(w, h, pixels, smooth) {
      const gl = this.gl;
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      this.setSampling(smooth ? gl.LINEAR : gl.NEAREST);
      return t;
    }

    pictureFromCanvas(source) {
      const gl = this.gl;
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      this.setSampling(gl.LINEAR);
      return t;
    }

    // The bitmap is in the texture now: its own pixels go.
    pictureFromBitmap(bitmap) {
      const t = this.pictureFromCanvas(bitmap);
      bitmap.close();
      return t;
    }

    releasePicture(texture) { this.gl.deleteTexture(texture); }

    setSampling(filter) {
      const gl = this.gl;
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    }

    begin([windowW, windowH]) {
      this.gl.viewport(0, 0, windowW, windowH);
      this.gl.uniform2f(this.toClip, 2 / windowW, 2 / windowH);
    }

    clearWindow() {
      const gl = this.gl;
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    }

    beginArea(area, windowH, [r, g, b]) {
      const gl = this.gl;
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(Math.round(area.x), Math.round(windowH - area.y - area.h), Math.round(area.w), Math.round(area.h));
      gl.clearColor(r, g, b, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.enable(gl.BLEND);
    }

    endArea() { this.flush(); }

    // Corners (u,v) in the picture's unit space map to origin + u*axisU + v*axisV.
    quad(texture, ox, oy, ux, uy, vx, vy, u0, v0, u1, v1, color) {
      if (texture !== this.batchTexture || this.quads === QUADS_PER_BATCH) {
        this.flush();
        this.batchTexture = texture;
      }
      let at = this.quads * 4 * FLOATS_PER_VERTEX;
      const [r, g, b, a] = color;
      for (const [u, v] of [[u0, v0], [u1, v0], [u0, v1], [u1, v1]]) {
        this.vertices[at++] = ox + u * ux + v * vx;
        this.vertices[at++] = oy + u * uy + v * vy;
        this.vertices[at++] = u;
        this.vertices[at++] = v;
        this.vertices[at++] = r;
        this.vertices[at++] = g;
        this.vertices[at++] = b;
        this.vertices[at++] = a;
      }
      ++this.quads;
    }

    flush() {
      if (this.quads === 0) return;
      const gl = this.gl;
      gl.bindTexture(gl.TEXTURE_2D, this.batchTexture);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, this.vertices.subarray(0, this.quads * 4 * FLOATS_PER_VERTEX));
      gl.drawElements(gl.TRIANGLES, this.quads * 6, gl.UNSIGNED_SHORT, 0);
      this.quads = 0;
      ++this.drawCalls;
    }
  }

  // Canvas 2D, for a browser without WebGL: each quad is a picture drawn through the quad's own
  // transform, faded by its alpha; a colour other than white tints a copy of the picture, kept for
  // the next frames.
  class CanvasDrawer extends Drawer {
    constructor(canvas, assetBase, fontFamily) {
      super(canvas, assetBase, fontFamily);
      this.context = canvas.getContext('2d', { alpha: false });
      if (!this.context) throw new Error('this browser can draw neither with WebGL nor on a 2D canvas');
      this.start();
    }

    pictureFromPixels(w, h, pixels, smooth) {
      const picture = document.createElement('canvas');
      picture.width = w;
      picture.height = h;
      picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
      picture.smooth = smooth;
      return picture;
    }

    // Text blocks are laid out in one shared canvas: each keeps a copy.
    pictureFromCanvas(source) {
      const picture = document.createElement('canvas');
      picture.width = source.width;
      picture.height = source.height;
      picture.getContext('2d').drawImage(source, 0, 0);
      picture.smooth = true;
      return picture;
    }

    pictureFromBitmap(bitmap) {
      bitmap.smooth = true;
      return bitmap;
    }

    releasePicture(picture) {
      if (picture.close) picture.close();
      picture.tints = null;
    }

    // A canvas laid over the game's after WebGL was lost for good takes the size of the frames.
    begin([windowW, windowH]) {
      if (this.canvas.width !== windowW || this.canvas.height !== windowH) {
        this.canvas.width = windowW;
        this.canvas.height = windowH;
      }
      this.context.setTransform(1, 0, 0, 1, 0, 0);
    }

    clearWindow(windowW, windowH) {
      this.context.fillStyle = '#000';
      this.context.fillRect(0, 0, windowW, windowH);
    }

    // On whole pixels, as WebGL's scissor: a clip starting inside a pixel would blend the clear
    // colour into the edge column under the picture, a dark line beside the surroundings.
    beginArea(area, windowH, [r, g, b]) {
      const c = this.context;
      const x = Math.round(area.x), y = Math.round(area.y);
      const w = Math.round(area.x + area.w) - x, h = Math.round(area.y + area.h) - y;
      c.save();
      c.beginPath();
      c.rect(x, y, w, h);
      c.clip();
      c.fillStyle = cssColor(r, g, b);
      c.fillRect(x, y, w, h);
    }

    endArea() {
      this.context.restore();
      ++this.drawCalls;
    }

    quad(picture, ox, oy, ux, uy, vx, vy, u0, v0, u1, v1, [r, g, b, a]) {
      if (a <= 0 || u1 <= u0 || v1 <= v0) return;
      const c = this.context;
      c.setTransform(ux, uy, vx, vy, ox, oy);
      c.globalAlpha = Math.min(a, 1);
      c.imageSmoothingEnabled = picture.smooth;
      const source = this.tinted(picture, r, g, b);
      const w = picture.width, h = picture.height;
      c.drawImage(source, u0 * w, v0 * h, (u1 - u0) * w, (v1 - v0) * h, u0, v0, u1 - u0, v1 - v0);
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalAlpha = 1;
    }

    // The picture multiplied by the colour, its own alpha kept; colours are rounded to a few
    // steps so a fading particle makes only a handful of copies.
    tinted(picture, r, g, b) {
      const step = (v) => Math.round(Math.min(Math.max(v, 0), 1) * TINT_STEPS);
      if (step(r) === TINT_STEPS && step(g) === TINT_STEPS && step(b) === TINT_STEPS) return picture;
      const key = `${step(r)},${step(g)},${step(b)}`;
      picture.tints = picture.tints || new Map();
      let copy = picture.tints.get(key);
      if (copy) return copy;
      copy = document.createElement('canvas');
      copy.width = picture.width;
      copy.height = picture.height;
      const c = copy.getContext('2d');
      c.drawImage(picture, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = cssColor(step(r) / TINT_STEPS, step(g) / TINT_STEPS, step(b) / TINT_STEPS);
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(picture, 0, 0);
      picture.tints.set(key, copy);
      return copy;
    }

    flush() {}
  }

  const cssColor = (r, g, b) => `rgb(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)})`;

  // WebGL where the browser has it, else a 2D canvas (which also serves where WebGL is switched off).
  function makeDrawer(canvas, assetBase, fontFamily) {
    try {
      return new GLDrawer(canvas, assetBase, fontFamily);
    } catch (e) {
      console.warn(`${e.message}: drawing on a 2D canvas instead`);
      return new CanvasDrawer(canvas, assetBase, fontFamily);
    }
  }

  // A WebGL drawer whose context is not given back within `seconds` is replaced by a 2D one on a
  // canvas laid over the game's (which keeps the touches); `use` receives it. A canvas that had WebGL
  // cannot draw in 2D itself.
  function replaceWhenLostForGood(drawer, seconds, use) {
    if (!(drawer instanceof GLDrawer)) return;
    drawer.canvas.addEventListener('webglcontextlost', () => setTimeout(() => {
      if (!drawer.lost) return;
      console.warn('WebGL did not come back: drawing on a 2D canvas instead');
      const surface = document.createElement('canvas');
      surface.className = 'drawn-over';
      drawer.canvas.after(surface);
      const replacement = new CanvasDrawer(surface, drawer.assetBase, drawer.fontFamily);
      replacement.strings = drawer.strings;
      replacement.restored = true;
      use(replacement);
    }, seconds * 1000));
  }

  function cornersBounds(ox, oy, ux, uy, vx, vy) {
    const xs = [ox, ox + ux, ox + vx, ox + ux + vx], ys = [oy, oy + uy, oy + vy, oy + uy + vy];
    const x = Math.min(...xs), y = Math.min(...ys);
    return { x, y, w: Math.max(...xs) - x, h: Math.max(...ys) - y };
  }

  const quadBounds = (h, at) => cornersBounds(h[at + 3], h[at + 4], h[at + 5], h[at + 6], h[at + 7], h[at + 8]);
  const grow = (b, by) => ({ x: b.x - by, y: b.y - by, w: b.w + 2 * by, h: b.h + 2 * by });
  const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

  // The part of `b` inside `view`, on whole pixels; null when none.
  function clip(b, view) {
    const x = Math.max(Math.floor(b.x), Math.floor(view.x)), y = Math.max(Math.floor(b.y), Math.floor(view.y));
    const right = Math.min(Math.ceil(b.x + b.w), Math.ceil(view.x + view.w));
    const bottom = Math.min(Math.ceil(b.y + b.h), Math.ceil(view.y + view.h));
    return right > x && bottom > y ? { x, y, w: right - x, h: bottom - y } : null;
  }

  // Overlapping rectangles joined into their common bounds until none overlap.
  function merged(boxes) {
    const out = [];
    for (let box of boxes) {
      for (let i = out.length - 1; i >= 0; --i) {
        if (!overlaps(out[i], box)) continue;
        const x = Math.min(box.x, out[i].x), y = Math.min(box.y, out[i].y);
        box = { x, y, w: Math.max(box.x + box.w, out[i].x + out[i].w) - x, h: Math.max(box.y + box.h, out[i].y + out[i].h) - y };
        out.splice(i, 1);
        i = out.length;
      }
      out.push(box);
    }
    return out;
  }

  // Lines break at '\n' and, with a wrap width, at the last space that keeps the line within it; a
  // word wider than the width stays whole on its own line.
  function breakLines(text, wrap, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (wrap <= 0) {
        lines.push(paragraph);
        continue;
      }
      let line = null;
      for (const word of paragraph.split(' ')) {
        const longer = line === null ? word : `${line} ${word}`;
        if (line === null || width(longer) <= wrap) {
          line = longer;
        } else {
          lines.push(line);
          line = word;
        }
      }
      lines.push(line === null ? '' : line);
    }
    return lines;
  }

  TidyWeb.makeDrawer = makeDrawer;
  TidyWeb.replaceWhenLostForGood = replaceWhenLostForGood;
  TidyWeb.breakLines = breakLines;
})(self.TidyWeb = self.TidyWeb || {});
