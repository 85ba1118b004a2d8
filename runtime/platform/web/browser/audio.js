// Sound through Web Audio. Voices are numbered; a voice is a buffer source through its own gain into
// the master gain. Browsers keep the context silent until a touch or key lets it start (unlock).
'use strict';
(function (TidyWeb) {
  class Audio {
    constructor(assetBase) {
      this.assetBase = assetBase;
      const Context = self.AudioContext || self.webkitAudioContext;
      this.context = Context ? new Context() : null;
      if (!this.context) console.warn('this browser has no Web Audio: the game is silent');
      this.master = this.context ? this.context.createGain() : null;
      if (this.master) this.master.connect(this.context.destination);
      this.buffers = new Map();  // file -> Promise<AudioBuffer|null>
      this.voices = new Map();
      this.nextVoice = 1;
      this.played = 0;  // voices that reached the speakers' queue
      this.suspended = false;
    }

    unlock() {
      if (this.context && this.context.state !== 'running' && !this.suspended) this.context.resume();
    }

    // The page hidden: the whole context rests, voices keep their places.
    setSuspended(suspended) {
      this.suspended = suspended;
      if (!this.context) return;
      if (suspended) this.context.suspend();
      else this.context.resume();
    }

    buffer(file) {
      let promise = this.buffers.get(file);
      if (!promise) {
        promise = fetch(this.assetBase + file)
          .then((r) => { if (!r.ok) throw new Error(`HTTP ${r.status}`); return r.arrayBuffer(); })
          .then((bytes) => this.decode(bytes))
          .catch((error) => { console.warn(`sound ${file} cannot be played (${error && error.message})`); return null; });
        this.buffers.set(file, promise);
      }
      return promise;
    }

    // The browser decodes what it can (off the page's thread); what it cannot (Ogg on many iPhones)
    // the module decodes, once it is there.
    decode(bytes) {
      const kept = this.moduleDecoder ? bytes.slice(0) : null;  // the browser's decoder takes the bytes
      return new Promise((resolve, reject) => this.context.decodeAudioData(bytes, resolve, reject))
        .catch((error) => {
          if (!kept) throw error || new Error('the browser cannot decode it');
          return this.moduleDecoder(new Uint8Array(kept), this.context);
        });
    }

    play(file, volume, loop) {
      if (!this.context) return -1;
      const id = this.nextVoice++;
      const gain = this.context.createGain();
      gain.gain.value = volume;
      gain.connect(this.master);
      const voice = { file, loop, gain, source: null, buffer: null, offset: 0, startedAt: 0, paused: false, over: false };
      this.voices.set(id, voice);
      this.buffer(file).then((buffer) => {
        if (voice.over) return;
        if (!buffer) return this.end(id);
        voice.buffer = buffer;
        if (!voice.paused) this.start(id, voice);
      });
      return id;
    }

    start(id, voice) {
      const source = this.context.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.connect(voice.gain);
      source.onended = () => { if (voice.source === source && !voice.paused) this.end(id); };
      voice.source = source;
      voice.startedAt = this.context.currentTime - voice.offset;
      source.start(0, voice.offset % voice.buffer.duration);
      ++this.played;
    }

    end(id) {
      const voice = this.voices.get(id);
      if (!voice) return;
      voice.over = true;
      if (voice.source) {
        voice.source.onended = null;
        try { voice.source.stop(); } catch (e) { /* never started */ }
      }
      voice.gain.disconnect();
      this.voices.delete(id);
    }

    stop(id) { this.end(id); }

    // A buffer source cannot pause: it stops and a new one starts where it left off.
    pause(id) {
      const voice = this.voices.get(id);
      if (!voice || voice.paused) return;
      voice.paused = true;
      if (!voice.source) return;
      voice.offset = this.context.currentTime - voice.startedAt;
      voice.source.onended = null;
      voice.source.stop();
      voice.source = null;
    }

    resume(id) {
      const voice = this.voices.get(id);
      if (!voice || !voice.paused) return;
      voice.paused = false;
      if (voice.buffer) this.start(id, voice);
    }

    setVolume(id, volume) {
      const voice = this.voices.get(id);
      if (voice) voice.gain.gain.value = volume;
    }

    setMasterVolume(volume) { if (this.master) this.master.gain.value = volume; }
  }

  // Decodes Ogg Vorbis bytes into an AudioBuffer with the module's decoder (tt_web_decode_ogg).
  function oggDecoder(module) {
    return (bytes, context) => {
      const input = module._malloc(bytes.length), shape = module._malloc(12);
      try {
        module.HEAPU8.set(bytes, input);
        const samples = module._tt_web_decode_ogg(input, bytes.length, shape);
        if (!samples) throw new Error('not an Ogg Vorbis sound');
        const [channels, rate, frames] = module.HEAP32.subarray(shape >> 2, (shape >> 2) + 3);
        const buffer = context.createBuffer(channels, frames, rate);
        const pcm = module.HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
        for (let c = 0; c < channels; ++c) {
          const out = buffer.getChannelData(c);
          for (let i = 0; i < frames; ++i) out[i] = pcm[i * channels + c] / 32768;
        }
        module._free(samples);
        return buffer;
      } finally {
        module._free(input);
        module._free(shape);
      }
    };
  }

  TidyWeb.Audio = Audio;
  TidyWeb.oggDecoder = oggDecoder;
})(self.TidyWeb = self.TidyWeb || {});
