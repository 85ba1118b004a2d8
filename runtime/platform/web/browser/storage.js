// The player's files (preferences, the consent answer) kept in the browser's local storage, one
// entry per file, and laid into the game's user data folder before the game starts.
'use strict';
(function (TidyWeb) {
  const PREFIX = 'tidytime/';
  // Names the game writes: plain relative paths, never climbing out of the folder.
  const SAFE_NAME = /^(?!.*(^|\/)\.\.?(\/|$))[A-Za-z0-9._-]+(\/[A-Za-z0-9._-]+)*$/;

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  const Storage = {
    isSafeName(name) { return SAFE_NAME.test(name); },

    // False when the browser refuses (private mode, full): the game goes on, forgetting on reload.
    save(name, bytes) {
      if (!SAFE_NAME.test(name)) return false;
      try {
        localStorage.setItem(PREFIX + name, toBase64(bytes));
        return true;
      } catch (e) {
        console.warn(`${name} cannot be kept in this browser (${e.message})`);
        return false;
      }
    },

    // Every kept file as [name, bytes].
    entries() {
      const found = [];
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const key = localStorage.key(i);
          if (!key.startsWith(PREFIX)) continue;
          const name = key.slice(PREFIX.length);
          if (SAFE_NAME.test(name)) found.push([name, fromBase64(localStorage.getItem(key))]);
        }
      } catch (e) {
        console.warn(`kept files cannot be read (${e.message})`);
      }
      return found;
    },

    // Writes the kept files into an Emscripten file system folder.
    restoreInto(FS, folder) {
      try { FS.mkdir(folder); } catch (e) { /* already there */ }
      for (const [name, bytes] of this.entries()) {
        let dir = folder;
        for (const part of name.split('/').slice(0, -1)) {
          dir += '/' + part;
          try { FS.mkdir(dir); } catch (e) { /* already there */ }
        }
        FS.writeFile(`${folder}/${name}`, bytes);
      }
    },
  };

  TidyWeb.Storage = Storage;
})(self.TidyWeb = self.TidyWeb || {});
