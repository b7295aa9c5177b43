#pragma once

namespace test {

// Puts every process-wide static of the engine and the game back the way a fresh run finds
// it: no save still waiting for the background writer, the signal hub without listeners, no
// progress record and no user settings in memory (the next use reads the files of the
// current data directory), an empty service registry, the shipped localisation in its first
// language, preferences read again, no tweens, no input held, no platform services or
// answers, nobody signed in, no cached templates, and templates, sprites and sounds read from
// the project's own folders.
//
// The test main runs it before and after every test, so no test sees what another left
// behind; a fixture may run it again, say after pointing the data directory elsewhere.
// A new process-wide static in the engine or the game gets its line here.
void ResetGameState();

}  // namespace test
