#pragma once

// A music recipe: a tempo, instruments made of layers, patterns of notes on a step grid, and
// sections that stack patterns for a number of bars, strung together into a song that loops
// (or, with "loop": false, a jingle that plays once and rings out).
//
//   { "tempo": 104, "beats_per_bar": 4, "steps_per_beat": 4, "rms_db": -18,
//     "reverb": { "room": 0.7, "damp": 0.4 },
//     "instruments": { "brass": { "layers": [...], "gain_db": -6, "pan": 0.2, "send": 0.3 } },
//     "patterns": { "theme": { "instrument": "brass", "steps": "C4 - - - E4 - G4 - | ..." } },
//     "sections": { "A": { "bars": 4, "play": ["theme", { "pattern": "bass", "transpose": -12 }] }
//     }, "song": ["A", "A", { "section": "A", "transpose": 5 }] }
//
// Step tokens: a note ("C4", "F#3", "Bb2"), a chord ("C4+E4+G4"), a drum hit ("x", "X" accent,
// "o" soft), "-" holds the previous note, "." is silence; "!" after a note accents it and ","
// softens it. "|" may separate bars and is ignored. A pattern with "every": n writes one token
// per n grid steps (with 4 steps a beat, "every": 4 writes quarter notes). "shift": [0, -4, ...]
// moves a pattern by that many semitones in each bar of its section, in turn: one bar of
// ostinato written on A follows a chord progression.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/synth/Master.h"

namespace synth {

// `libraryRoot` resolves "instruments_from" files (shared instrument sets).
// With `printStems`, also prints each instrument's dry level relative to the whole dry mix,
// to balance a track by numbers.
Rendered RenderSong(const nlohmann::json& recipe, const std::filesystem::path& libraryRoot,
                    uint64_t seed, bool printStems = false);

// Frequency of a note name such as "A4" (440 Hz) or "Eb3"; throws on a malformed name.
double NoteFrequency(const std::string& name, int transpose = 0);

}  // namespace synth
