// Runs inside the module before main: the preferences folder /prefs lives in IndexedDB (IDBFS).
// It is read in before the game starts, and written back when the game commits its preferences
// (Module.syncPrefs, called from the store) and when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof indexedDB === 'undefined') return;  // node: the headless runs keep everything in memory
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('prefs: cannot read the saved preferences: ' + err);
    removeRunDependency('prefs');
  });
});
(function () {
  var busy = false, again = false;
  Module.syncPrefs = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('prefs: cannot save the preferences: ' + err);
      busy = false;
      if (Module.onPrefsSaved) Module.onPrefsSaved(err);
      if (again) { again = false; Module.syncPrefs(); }
    });
  };
  if (typeof document !== 'undefined')  // not under node, where the headless runs are checked
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && runtimeInitialized) Module.syncPrefs();
    });
})();
