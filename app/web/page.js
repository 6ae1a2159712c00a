'use strict';
// The page around the game's module: it reads the options from the address (only the known
// names, each handed to the game as one plain argument, never run as code), mounts the saves'
// folder from IndexedDB, takes the one-writer lock, fetches a script or the full font when
// asked, and copies the saves back to IndexedDB after every stored write.
(function () {
  const params = new URLSearchParams(location.search);
  const statusLine = document.getElementById('status');
  const dataDir = '/data';
  const scriptPath = '/script.txt';
  const options = { seed: '--seed', date: '--date', scene: '--scene', host: '--host', size: '--size', fps: '--fps' };

  const page = {
    // 0: this page saves; 1: another page of the game holds the saves; 2: storage unreadable.
    savingRefused: 0,
    exitStatus: null,
    firstFrameAt: null,
  };
  window.minigamesPage = page;

  // ?host=none plays without the page's host object even where the page has one.
  page.host = () => (params.get('host') === 'none' ? null : window.minigameHost || null);

  // The bridge's requests to the page's host object (host_bridge/page_host.h). Its arguments
  // are data only, and so are its answers, which wait for the game's next frame.
  const answerNames = {
    showRewardedVideo: ['closed', 'error', 'shown'],
    shareLink: ['shared', 'failed'],
    shareVideo: ['shared', 'cancelled', 'failed'],
    startRecording: ['started', 'failed', 'finished'],
    checkSideBarScene: ['answered', 'complete', 'error'],
    navigateToSideBar: ['success', 'complete', 'error'],
    openReview: ['reviewed'],
    purchase: ['paid', 'failed'],
  };
  page.hostHas = (method) => {
    const host = page.host();
    return !!host && typeof host[method] === 'function';
  };
  page.callHost = (method, argsText, id) => {
    const host = page.host();
    if (!host || typeof host[method] !== 'function') return;
    const answer = {};
    let answered = false;
    for (const name of id > 0 ? answerNames[method] || [] : []) {
      answer[name] = (...values) => {
        if (answered) return;
        answered = true;
        let text = '[]';
        try {
          text = JSON.stringify(values);
        } catch (err) {
          // an answer that cannot be written as data carries nothing
        }
        Module.ccall('minigames_host_answer', null, ['number', 'string', 'string'], [id, name, text]);
      };
    }
    try {
      host[method](JSON.parse(argsText), answer);
    } catch (err) {
      console.error(`[error] host: ${method} failed (${errorText(err)})`);
      if (answer.error) answer.error(-1, errorText(err));
      else if (answer.failed) answer.failed(errorText(err));
    }
  };

  function takeWriteLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('minigames-saves', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held until the page closes.
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  function syncStore(populate) {
    return new Promise((resolve) => Module.FS.syncfs(populate, (err) => resolve(err || null)));
  }

  function errorText(err) {
    return (err && (err.name || err.message)) ? `${err.name || ''} ${err.message || ''}`.trim() : String(err);
  }

  // Every stored write: one copy to IndexedDB at a time, and one more for writes during it.
  let syncing = false;
  let again = false;
  const idle = [];
  function copyDone(err) {
    if (err) {
      const why = errorText(err);
      console.error(`[error] data: the browser did not keep the saves (${why})`);
      Module.ccall('minigames_store_failed', null, ['string'], [why]);
    }
    if (again) {
      again = false;
      syncStore(false).then(copyDone);
      return;
    }
    syncing = false;
    idle.splice(0).forEach((resolve) => resolve());
  }
  page.storeChanged = () => {
    if (page.savingRefused) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    syncStore(false).then(copyDone);
  };
  page.whenStored = () => (syncing ? new Promise((resolve) => idle.push(resolve)) : Promise.resolve());

  page.scriptFinished = (status) => {
    page.whenStored().then(() => {
      page.exitStatus = status;
      console.log(`[script] exit ${status}`);
    });
  };

  page.playFailed = (status) => {
    statusLine.textContent = '游戏无法启动';
    console.log(`[web] exit ${status}`);
  };

  page.firstFrame = () => {
    page.firstFrameAt = performance.now();
    statusLine.remove();
    console.log('[web] first frame');
  };

  let wakeLock = null;
  page.keepScreenOn = (on) => {
    const host = page.host();
    if (host && typeof host.setKeepScreenOn === 'function') {
      host.setKeepScreenOn(on);
      return;
    }
    if (on && navigator.wakeLock) {
      navigator.wakeLock.request('screen').then((l) => { wakeLock = l; }, () => {});
    } else if (!on && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  };

  let fontAsked = false;
  page.fetchFullFont = (path) => {
    if (fontAsked) return;
    fontAsked = true;
    fetch('fonts/full/wqy-microhei.ttc')
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`HTTP ${r.status}`))))
      .then((bytes) => {
        Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        Module.FS.writeFile(path, new Uint8Array(bytes));
        Module._minigames_full_font_arrived();
      })
      .catch((err) => console.error(`[error] text: cannot fetch the full font (${errorText(err)})`));
  };

  // The script's text, or the reason it cannot be had (only this page's own origin serves).
  function fetchScript(name) {
    let url;
    try {
      url = new URL(name, location.href);
    } catch (err) {
      return Promise.resolve('not an address');
    }
    if (url.origin !== location.origin) return Promise.resolve('not on this page\'s origin');
    return fetch(url)
      .then((r) => (r.ok ? r.text() : Promise.reject(`HTTP ${r.status}`)))
      .then((text) => {
        Module.FS.writeFile(scriptPath, text);
        return null;
      })
      .catch((err) => (typeof err === 'string' ? err : errorText(err)));
  }

  const args = ['--data-dir', dataDir];
  for (const [name, option] of Object.entries(options)) {
    if (params.has(name)) args.push(option, params.get(name));
  }
  const script = params.get('script');
  let scriptProblem = null;

  window.Module = {
    canvas: document.getElementById('canvas'),
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    preRun: [() => {
      Module.addRunDependency('minigames-page');
      Module.FS.mkdir(dataDir);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, dataDir);
      Promise.all([takeWriteLock(), syncStore(true), script === null ? null : fetchScript(script)])
        .then(([locked, loadError, problem]) => {
          if (!locked) page.savingRefused = 1;
          if (loadError) {
            // Writing now would replace the saves the browser could not show us.
            console.error(`[error] data: cannot read the saves from the browser (${errorText(loadError)})`);
            page.savingRefused = 2;
          }
          scriptProblem = problem;
          Module.removeRunDependency('minigames-page');
        });
    }],
    onRuntimeInitialized: () => {
      if (page.savingRefused) args.push('--no-save');
      if (script !== null) {
        if (scriptProblem) {
          console.log(`[script] cannot read the script file ${script}: ${scriptProblem}`);
          page.scriptFinished(2);
          return;
        }
        args.push('--script', scriptPath);
      }
      Module.callMain(args);
    },
  };
}());
