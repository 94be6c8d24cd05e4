// The page's transcript kept in the browser's storage (IndexedDB) line by
// line as the trainer writes it, so that a reload, a closed tab or a crash
// loses nothing: the page offers a kept session that was never downloaded
// when it opens again. Where the browser keeps no storage (a private window
// may refuse it), every call does nothing and the page works as before.
'use strict';

const vgStore = (() => {
  const kSessions = 'sessions';  // { id, started, downloaded }
  const kLines = 'lines';        // { session, n, line }
  const ready = new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('voltagriffin', 1);
    } catch {
      resolve(null);
      return;
    }
    request.onupgradeneeded = () => {
      request.result.createObjectStore(kSessions, { keyPath: 'id' });
      request.result.createObjectStore(kLines, { keyPath: ['session', 'n'] });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => resolve(null);
  });

  // One transaction over `stores`; resolves when it is done (or failed: the
  // storage is a safety net, never a reason to stop the trainer).
  function transact(stores, mode, work) {
    return ready.then((db) => {
      if (!db) return undefined;
      return new Promise((resolve) => {
        const tx = db.transaction(stores, mode);
        const result = work(tx);
        tx.oncomplete = () => resolve(result && result.value);
        tx.onerror = tx.onabort = () => resolve(undefined);
      });
    });
  }

  const lineRange = (id) => IDBKeyRange.bound([id, 0], [id, Infinity]);

  function begin(id) {
    return transact([kSessions], 'readwrite', (tx) => {
      tx.objectStore(kSessions).put({ id, started: Date.now(), downloaded: false });
    });
  }
  function add(id, n, line) {
    return transact([kLines], 'readwrite', (tx) => {
      tx.objectStore(kLines).put({ session: id, n, line });
    });
  }
  // A session whose lines come from elsewhere (a learning system's suspend
  // data), kept as one of this browser's.
  function keep(id, lines) {
    return transact([kSessions, kLines], 'readwrite', (tx) => {
      tx.objectStore(kSessions).put({ id, started: Date.now(), downloaded: false });
      lines.forEach((line, n) => tx.objectStore(kLines).put({ session: id, n, line }));
    });
  }
  function markDownloaded(id) {
    return transact([kSessions], 'readwrite', (tx) => {
      const store = tx.objectStore(kSessions);
      store.get(id).onsuccess = (e) => {
        if (e.target.result) store.put(Object.assign(e.target.result, { downloaded: true }));
      };
    });
  }
  function forget(id) {
    return transact([kSessions, kLines], 'readwrite', (tx) => {
      tx.objectStore(kSessions).delete(id);
      tx.objectStore(kLines).delete(lineRange(id));
    });
  }
  // The lines of one kept session, in order ([] when it is gone).
  function lines(id) {
    return transact([kLines], 'readonly', (tx) => {
      const result = { value: [] };
      tx.objectStore(kLines).getAll(lineRange(id)).onsuccess = (e) => {
        result.value = e.target.result.map((r) => r.line);
      };
      return result;
    }).then((kept) => kept || []);
  }
  // The kept sessions other than those named in `current` that were never
  // downloaded and hold lines, oldest first: [{ id, started, lines }].
  function undownloaded(...current) {
    return transact([kSessions, kLines], 'readonly', (tx) => {
      const result = { value: [] };
      tx.objectStore(kSessions).getAll().onsuccess = (e) => {
        for (const s of e.target.result) {
          if (s.downloaded || current.includes(s.id)) continue;
          const kept = { id: s.id, started: s.started, lines: [] };
          result.value.push(kept);
          tx.objectStore(kLines).getAll(lineRange(s.id)).onsuccess = (l) => {
            kept.lines = l.target.result.map((r) => r.line);
          };
        }
      };
      return result;
    }).then((sessions) => (sessions || []).filter((s) => s.lines.length)
                                         .sort((a, b) => a.started - b.started));
  }
  return { begin, add, keep, markDownloaded, forget, lines, undownloaded };
})();
