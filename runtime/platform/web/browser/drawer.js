// Draws the game's frames with WebGL: textured quads in one batch per picture, tinted per vertex.
// The frame arrives as floats in the wasm heap (see WebFrame.h for the layout); strings (picture
// files and texts) are sent once each and then named by number.
'use strict';
(function (TidyWeb) {
  const STRIDE = 19;
  const KIND_IMAGE = 0, KIND_TEXT = 1, KIND_RECT = 2;
  const SOFT_DOT = 'builtin/softdot';
  const QUADS_PER_BATCH = 4096;
  const FLOATS_PER_VERTEX = 8;  // x y u v r g b a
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

  class Drawer {
    constructor(canvas, assetBase, fontFamily) {
      this.canvas = canvas;
      this.assetBase = assetBase;
      this.fontFamily = fontFamily;
      const gl = canvas.getContext('webgl', { alpha: false, antialias: false, premultipliedAlpha: true,
                                               preserveDrawingBuffer: false });
      if (!gl) throw new Error('this browser cannot draw with WebGL');
      this.gl = gl;
      this.strings = [];
      this.images = null;  // file -> {texture, ready}
      this.texts = null;   // key -> {texture, w, h, lastUsed}
      this.frame = 0;
      // When the first frame was drawn, and the first with every picture it names decoded.
      this.firstFrameAt = 0;
      this.firstWholeFrameAt = 0;
      this.missing = 0;
      this.textCanvas = document.createElement('canvas');
      this.textContext = this.textCanvas.getContext('2d');
      this.start();
      // Phones drop the context of a page in the background; everything is made again when it is back.
      this.lost = false;
      canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); this.lost = true; });
      canvas.addEventListener('webglcontextrestored', () => { this.lost = false; this.restored = true; this.start(); });
    }

    start() {
      this.images = new Map();
      this.texts = new Map();
      this.setUpPipeline();
      this.white = this.textureFromPixels(1, 1, new Uint8Array([255, 255, 255, 255]), this.gl.NEAREST);
      this.placeholder = this.makePlaceholder();
    }

    defineString(id, text) { this.strings[id] = text; }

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

    textureFromPixels(w, h, pixels, filter) {
      const gl = this.gl;
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      this.setSampling(filter);
      return t;
    }

    textureFromSource(source) {
      const gl = this.gl;
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      this.setSampling(gl.LINEAR);
      return t;
    }

    setSampling(filter) {
      const gl = this.gl;
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    }

    // A magenta and white checker: a missing picture stays visible where it belongs.
    makePlaceholder() {
      const cells = 4, pixels = new Uint8Array(cells * cells * 4);
      for (let y = 0; y < cells; ++y)
        for (let x = 0; x < cells; ++x)
          pixels.set((x + y) % 2 ? [255, 255, 255, 255] : [255, 0, 255, 255], (y * cells + x) * 4);
      return this.textureFromPixels(cells, cells, pixels, this.gl.NEAREST);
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
      return this.textureFromPixels(side, side, pixels, this.gl.LINEAR);
    }

    // Pictures are decoded by the browser on first use; until then the item is left out.
    imageTexture(file) {
      let entry = this.images.get(file);
      if (entry) return entry.ready ? entry.texture : null;
      entry = { texture: null, ready: false };
      this.images.set(file, entry);
      if (file === SOFT_DOT) {
        Object.assign(entry, { texture: this.makeSoftDot(), ready: true });
      } else if (file === '') {
        Object.assign(entry, { texture: this.placeholder, ready: true });
      } else {
        this.decode(file).then(
          (bitmap) => { Object.assign(entry, { texture: this.textureFromSource(bitmap), ready: true }); bitmap.close(); },
          (error) => {
            console.warn(`picture ${file} cannot be loaded (${error.message}); showing a placeholder`);
            Object.assign(entry, { texture: this.placeholder, ready: true });
          });
      }
      return null;
    }

    async decode(file) {
      const response = await fetch(this.assetBase + file);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return createImageBitmap(await response.blob(), { premultiplyAlpha: 'premultiply' });
    }

    // Starts decoding every picture now, so that rooms do not wait for them later.
    preload(files) { for (const file of files) this.imageTexture(file); }

    // Whether the canvas still shows the last frame presented.
    keepsFrame() { return !this.lost && !this.restored; }

    // Answers whether every picture could be drawn (none still loading, the context not lost).
    present(heap, first, count, header) {
      if (this.lost) return false;
      this.restored = false;
      const gl = this.gl;
      const [windowW, windowH, viewX, viewY, viewW, viewH, clearR, clearG, clearB, around] = header;
      ++this.frame;
      this.missing = 0;
      this.drawCalls = 0;
      this.items = count;
      gl.viewport(0, 0, windowW, windowH);
      gl.uniform2f(this.toClip, 2 / windowW, 2 / windowH);
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      // The surroundings first, over the whole canvas; the view is cleared and drawn over them.
      gl.enable(gl.BLEND);
      for (let i = 0; i < around; ++i) this.drawItem(heap, first + i * STRIDE);
      this.flush();
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(Math.round(viewX), Math.round(windowH - viewY - viewH), Math.round(viewW), Math.round(viewH));
      gl.clearColor(clearR, clearG, clearB, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);

      for (let i = around; i < count; ++i) this.drawItem(heap, first + i * STRIDE);
      this.flush();
      this.forgetUnusedText();
      if (count > 0 && !this.firstFrameAt) this.firstFrameAt = performance.now();
      if (count > 0 && !this.firstWholeFrameAt && this.missing === 0) this.firstWholeFrameAt = performance.now();
      return this.missing === 0;
    }

    drawItem(h, at) {
      const kind = h[at], ox = h[at + 3], oy = h[at + 4], ux = h[at + 5], uy = h[at + 6], vx = h[at + 7], vy = h[at + 8];
      const color = [h[at + 13], h[at + 14], h[at + 15], h[at + 16]];
      if (kind === KIND_RECT) return this.quad(this.white, ox, oy, ux, uy, vx, vy, 0, 0, 1, 1, color);
      const string = this.strings[h[at + 1]];
      if (kind === KIND_IMAGE) {
        const texture = this.imageTexture(string);
        if (texture) this.quad(texture, ox, oy, ux, uy, vx, vy, h[at + 9], h[at + 10], h[at + 11], h[at + 12], color);
        else ++this.missing;
        return;
      }
      if (kind === KIND_TEXT) this.drawText(string, h[at + 2], h[at + 17], h[at + 18], ox, oy, ux, uy, vx, vy, color);
    }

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

    // Text keeps its own pixel size; only the box's directions come from the quad. In a
    // right-to-left script a left-aligned line starts at the right, and the other way round.
    drawText(text, pixels, align, wrap, ox, oy, ux, uy, vx, vy, color) {
      if (!text) return;
      if (rightToLeft(text) && align !== 1) align = 2 - align;
      const block = this.textTexture(text, Math.max(1, Math.round(pixels)), align, Math.max(0, Math.round(wrap)));
      const boxW = Math.hypot(ux, uy), boxH = Math.hypot(vx, vy);
      const [eux, euy] = boxW > 0 ? [ux / boxW, uy / boxW] : [1, 0];
      const [evx, evy] = boxH > 0 ? [vx / boxH, vy / boxH] : [0, 1];
      const left = align === 1 ? (boxW - block.w) / 2 : align === 2 ? boxW - block.w : 0;
      const top = (boxH - block.h) / 2;
      this.quad(block.texture, ox + eux * left + evx * top, oy + euy * left + evy * top,
                eux * block.w, euy * block.w, evx * block.h, evy * block.h, 0, 0, 1, 1, color);
    }

    // White text on a transparent block as wide as its widest line, tinted when drawn.
    textTexture(text, pixels, align, wrap) {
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
      const block = { texture: this.textureFromSource(this.textCanvas), w, h, lastUsed: this.frame };
      this.texts.set(key, block);
      return block;
    }

    forgetUnusedText() {
      for (const [key, block] of this.texts)
        if (this.frame - block.lastUsed > TEXT_KEEP_FRAMES) {
          this.gl.deleteTexture(block.texture);
          this.texts.delete(key);
        }
    }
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

  TidyWeb.Drawer = Drawer;
  TidyWeb.breakLines = breakLines;
})(self.TidyWeb = self.TidyWeb || {});
