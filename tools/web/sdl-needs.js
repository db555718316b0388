// Functions of Emscripten's own library that SDL's audio and timers call from their inline
// JavaScript; a link without Emscripten's SDL port leaves them out unless something names them.
mergeInto(LibraryManager.library, {
  vorlo_sdl_needs: function () {},
  vorlo_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
});
