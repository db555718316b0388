// The page around the game: its command line from the page's address, the saved progress in the
// browser's IndexedDB, a watched record fetched from this server, and the game's output on the
// console. Loaded before vorlo.js, which reads the Module object set up here.
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const dataDir = "/vorlo";
  // A long press is the finger held, not the page's menu.
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  const args = ["--server", location.origin + "/", "--data-dir", dataDir, "--assets", "/assets",
                "--size", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight)];

  // A record to watch (?replay=/api/web/replay?t=..&u=..): only from the server the page came from.
  let replayUrl = null;
  if (query.has("replay")) {
    const url = new URL(query.get("replay"), location.origin);
    if (url.origin === location.origin) {
      replayUrl = url.href;
      args.push("--replay", "/tmp/watched.replay");
    } else {
      console.error("vorlo: a replay from another site is not played: " + url.origin);
    }
  }

  // Opened on a tournament (the tournament page's PLAY): the splash leads to it.
  const tournament = query.get("t");
  if (tournament !== null && /^[1-9][0-9]{0,8}$/.test(tournament)) {
    args.push("--tournament", tournament);
  }

  // Copies of the saved progress to IndexedDB: one at a time, and one more if saves came meanwhile.
  let syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("vorlo: the progress was not stored in the browser: " + err);
      if (again) { again = false; persist(); }
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    vorloPersist: persist,
    // Whether a copy to IndexedDB is under way or asked for (a test waits for it before a reload).
    vorloPersisting: function () { return syncing || again; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      Module.ENV.VORLO_JUMP_LINES = "1";
      Module.FS.mkdir(dataDir);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, dataDir);
      Module.addRunDependency("vorlo-progress");
      Module.FS.syncfs(true, function (err) {
        if (err) console.error("vorlo: the stored progress could not be read: " + err);
        Module.removeRunDependency("vorlo-progress");
      });
      if (replayUrl) {
        Module.addRunDependency("vorlo-replay");
        fetch(replayUrl, { credentials: "same-origin" }).then(function (answer) {
          if (!answer.ok) throw new Error("HTTP " + answer.status);
          return answer.arrayBuffer();
        }).then(function (bytes) {
          Module.FS.writeFile("/tmp/watched.replay", new Uint8Array(bytes));
          Module.removeRunDependency("vorlo-replay");
        }).catch(function (err) {
          status.textContent = "This jump's replay could not be loaded (" + err.message + ").";
          console.error("vorlo: replay not loaded: " + err.message);
        });
      }
    }],
    onRuntimeInitialized: function () { status.textContent = ""; canvas.focus(); },
    onExit: function (code) { status.textContent = code === 0 ? "Goodbye. Reload to play again." : "The game stopped."; },
    onAbort: function (what) { status.textContent = "The game stopped: " + what; },
  };
  // Closing the tab stores what the last frames saved.
  addEventListener("pagehide", persist);
})();
