#pragma once

namespace test {

// Puts every process-wide static of the engine and the game back the way a fresh run finds
// it: no save still waiting for the background writer, the signal hub without listeners, no
// progress record and no user settings in memory (the next use reads the files of the
// current data directory), an empty service registry, the shipped localisation in its first
// language, preferences read again, no tweens, no input held, no platform services or
// answers, nobody signed in, no cached templates, templates, sprites and sounds read from the
// project's own folders, an empty pool that accepts objects, no level replays counted, no
// listener of the pause signal, and the plane's touch controls as the build has them.
//
// The test main runs it before and after every test (before the fixture is made and after it
// is gone), so no test sees what another left behind. A new process-wide static in the engine
// or the game gets its line here.
void ResetGameState();

// The part of it that depends on the data directory: the progress record and the user
// settings leave memory and the preferences are read again. For a fixture that has just
// pointed the data directory elsewhere (TempDataDir); it leaves the fixture's listeners be.
void ForgetDataDirectoryState();

}  // namespace test
