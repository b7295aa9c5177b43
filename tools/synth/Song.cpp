/*
 * Builds a piece of music in two passes: it parses instruments, then patterns, and lays the notes
 * of the song out in time, and only then renders them into a bus and masters it. The layout has to
 * be complete before the bus is made, since the note that rings longest can set its size. Names
 * resolve in the same order: a pattern must find its instrument and a section its patterns. One
 * random generator runs through layout and rendering, so changing the order of notes changes which
 * draws they get.
 */
#include "tools/synth/Song.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace synth {

using nlohmann::json;

namespace {

struct Instrument {
    std::vector<Layer> layers;
    double gain = 1.0;
    double pan = 0;
    double send = 0;
    double gate = 0.9;        // fraction of the written length a note is held
    std::string note = "C4";  // the pitch of drum hits
};

// One grid slot after parsing. A drum hit is stored as an empty note name, which is not the same
// as an empty list: RenderSong swaps the empty name for the instrument's own note.
struct Step {
    std::vector<std::string> notes;  // empty: silence or hold
    bool hold = false;
    double velocity = 0.8;
};

struct Pattern {
    std::string instrument;
    std::vector<Step> steps;
    // Zero or below leaves the choice to the instrument's gate.
    double gate = -1;
    int transpose = 0;
    double gain = 1.0;
    double pan = 0;
    std::vector<int> shift;  // semitones per bar of the section, cycled
};

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

Instrument ParseInstrument(const std::string& name, const json& j) {
    Instrument ins;
    try {
        if (!j.contains("layers")) throw std::runtime_error("needs \"layers\"");
        for (const json& l : j.at("layers")) ins.layers.push_back(ParseLayer(l, true));
        ins.gain = DbToGain(j.value("gain_db", 0.0));
        ins.pan = j.value("pan", 0.0);
        ins.send = j.value("send", 0.0);
        ins.gate = j.value("gate", 0.9);
        ins.note = j.value("note", std::string("C4"));
    } catch (const std::exception& e) {
        throw std::runtime_error("instrument \"" + name + "\": " + e.what());
    }
    return ins;
}

// Turns the step text into one Step per grid slot. A list of lines is joined with spaces first, so
// a note may start on one line and be held on the next.
std::vector<Step> ParseSteps(const json& j, int every) {
    std::string text;
    if (j.is_string()) {
        text = j.get<std::string>();
    } else if (j.is_array()) {
        for (const json& line : j) text += line.get<std::string>() + " ";
    } else {
        throw std::runtime_error("\"steps\" is a string or a list of strings");
    }
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        Step s;
        if (token == "-") {
            s.hold = true;
        } else if (token == ".") {
        } else if (token == "x" || token == "X" || token == "o") {
            s.notes.push_back("");
            s.velocity = token == "X" ? 1.0 : token == "o" ? 0.5 : 0.8;
        } else {
            // The mark comes off before the text is split at the plus signs, so it sets the level
            // of the whole chord: C4+E4! plays both notes at 1.0.
            if (token.back() == '!') {
                s.velocity = 1.0;
                token.pop_back();
            } else if (token.back() == ',') {
                s.velocity = 0.55;
                token.pop_back();
            }
            std::istringstream chord(token);
            std::string note;
            while (std::getline(chord, note, '+')) {
                NoteFrequency(note);  // reject a bad name now, with the pattern's name
                s.notes.push_back(note);
            }
        }
        steps.push_back(s);
        // A token may stand for several grid steps ("every": 4 writes in quarter notes).
        for (int k = 1; k < every; ++k) {
            Step held;
            // The filler slots sustain a note or an earlier hold but stay silent after a rest.
            // With every = 4, C4 becomes the note and three holds, while a dot becomes four silent
            // slots and so still ends the note before it.
            held.hold = !s.notes.empty() || s.hold;
            steps.push_back(held);
        }
    }
    if (steps.empty()) throw std::runtime_error("a pattern needs steps");
    return steps;
}

json LoadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return json::parse(in, nullptr, true, true);
}

}  // namespace

// Converts the name to a MIDI number, where A4 is (4 + 1) * 12 + 9 = 69, and counts equal-tempered
// semitones from 440 Hz. Octaves change at C, so Cb4 is 60 - 1 = 59, the same pitch as B3.
double NoteFrequency(const std::string& name, int transpose) {
    static const int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note \"" + name + "\"");
    int semitone = kOffsets[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) throw std::runtime_error("bad note \"" + name + "\"");
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // stoi stops quietly at trailing text, so C4x would pass as C4 without this check. The
        // empty message does not matter, because the catch below replaces it.
        if (used != name.size() - i) throw std::runtime_error("");
    } catch (const std::exception&) {
        throw std::runtime_error("bad note \"" + name + "\"");
    }
    const int midi = (octave + 1) * 12 + semitone + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Rendered RenderSong(const json& recipe, const std::filesystem::path& libraryRoot, uint64_t seed,
                    bool printStems) {
    const double tempo = recipe.value("tempo", 100.0);
    const int beatsPerBar = recipe.value("beats_per_bar", 4);
    const int stepsPerBeat = recipe.value("steps_per_beat", 4);
    const double swing = recipe.value("swing", 0.0);
    const double stepSeconds = 60.0 / tempo / stepsPerBeat;
    const int stepsPerBar = beatsPerBar * stepsPerBeat;
    double humanTime = 0, humanVelocity = 0;
    if (recipe.contains("humanize")) {
        humanTime = recipe.at("humanize").value("time", 0.0);
        humanVelocity = recipe.at("humanize").value("velocity", 0.0);
    }

    std::map<std::string, Instrument> instruments;
    if (recipe.contains("instruments_from")) {
        for (const json& file : recipe.at("instruments_from")) {
            const json lib = LoadJson(libraryRoot / file.get<std::string>());
            for (const auto& [name, ins] : lib.at("instruments").items())
                instruments[name] = ParseInstrument(name, ins);
        }
    }
    // Read after the shared files so that a recipe's own instrument replaces a shared one of the
    // same name, whole rather than field by field.
    if (recipe.contains("instruments")) {
        for (const auto& [name, ins] : recipe.at("instruments").items())
            instruments[name] = ParseInstrument(name, ins);
    }

    std::map<std::string, Pattern> patterns;
    for (const auto& [name, p] : recipe.at("patterns").items()) {
        try {
            Pattern pat;
            pat.instrument = p.at("instrument").get<std::string>();
            if (!instruments.count(pat.instrument))
                throw std::runtime_error("unknown instrument \"" + pat.instrument + "\"");
            pat.steps = ParseSteps(p.at("steps"), std::max(1, p.value("every", 1)));
            pat.gate = p.value("gate", -1.0);
            pat.transpose = p.value("transpose", 0);
            pat.gain = DbToGain(p.value("gain_db", 0.0));
            pat.pan = p.value("pan", 0.0);
            if (p.contains("shift")) pat.shift = p.at("shift").get<std::vector<int>>();
            patterns[name] = std::move(pat);
        } catch (const std::exception& e) {
            throw std::runtime_error("pattern \"" + name + "\": " + e.what());
        }
    }

    // Lay the song out: every note with its start, length, pitch and level.
    struct Placed {
        // Points into the instruments map, whose elements stay at their address; no entry may be
        // removed or replaced while the placed notes are in use.
        const Instrument* instrument;
        std::string name;
        NoteEvent note;
    };
    std::vector<Placed> placed;
    Rng rng(seed + recipe.value("seed", 0ull));
    long barCursor = 0;
    // "loop_from": the song entry the loop returns to; the entries before it are an intro,
    // heard once.
    const size_t loopFrom = recipe.value("loop_from", size_t{0});
    // An empty song is refused here as well, because 0 >= 0 holds.
    if (loopFrom >= recipe.at("song").size())
        throw std::runtime_error("\"loop_from\" is past the end of the song");
    long loopBar = 0;
    size_t entryIndex = 0;
    for (const json& entry : recipe.at("song")) {
        if (entryIndex++ == loopFrom) loopBar = barCursor;
        const std::string sectionName =
            entry.is_string() ? entry.get<std::string>() : entry.at("section").get<std::string>();
        const int sectionTranspose = entry.is_object() ? entry.value("transpose", 0) : 0;
        if (!recipe.at("sections").contains(sectionName))
            throw std::runtime_error("unknown section \"" + sectionName + "\"");
        const json& section = recipe.at("sections").at(sectionName);
        const int bars = section.at("bars").get<int>();
        const int sectionSteps = bars * stepsPerBar;
        for (const json& use : section.at("play")) {
            const std::string patName =
                use.is_string() ? use.get<std::string>() : use.at("pattern").get<std::string>();
            if (!patterns.count(patName))
                throw std::runtime_error("section \"" + sectionName + "\": unknown pattern \"" +
                                         patName + "\"");
            const Pattern& pat = patterns.at(patName);
            const Instrument& ins = instruments.at(pat.instrument);
            // Transpositions add up over the pattern, the song entry and this use, and the gains
            // multiply, but a shift list on the use replaces the pattern's.
            const int transpose = pat.transpose + sectionTranspose +
                                  (use.is_object() ? use.value("transpose", 0) : 0);
            const double gain =
                pat.gain * (use.is_object() ? DbToGain(use.value("gain_db", 0.0)) : 1.0);
            const double gateFraction = pat.gate > 0 ? pat.gate : ins.gate;
            std::vector<int> shift = pat.shift;
            if (use.is_object() && use.contains("shift"))
                shift = use.at("shift").get<std::vector<int>>();
            const int n = static_cast<int>(pat.steps.size());
            for (int s = 0; s < sectionSteps; ++s) {
                const Step& step = pat.steps[s % n];
                if (step.notes.empty()) continue;
                // Counts the slots the note covers, its own included, so C4 - - - gives 4. The
                // search wraps with the pattern, so holds written at its start extend its last
                // note, but it stops at the end of the section.
                int held = 1;
                while (s + held < sectionSteps && pat.steps[(s + held) % n].hold) ++held;
                const long globalStep = barCursor * stepsPerBar + s;
                double start = globalStep * stepSeconds;
                // Swing delays the odd steps, counted over the whole song so that off-beats keep
                // their place across sections: 0.2 with steps of 0.15 seconds is 0.03 seconds
                // late.
                if (globalStep % 2 == 1) start += swing * stepSeconds;
                // Drawn once per step so that the notes of a chord start together; the velocity
                // below is drawn for each note.
                start += humanTime * rng.Bipolar();
                if (start < 0) start = 0;
                // Chosen by the bar in which the note starts, counted from the start of the
                // section, so a note held over a bar line keeps its pitch. A shift of 0, -4 over
                // four bars gives 0, -4, 0, -4.
                const int barShift =
                    shift.empty() ? 0 : shift[(s / stepsPerBar) % static_cast<int>(shift.size())];
                for (const std::string& name : step.notes) {
                    Placed p;
                    p.instrument = &ins;
                    p.name = pat.instrument;
                    p.note.freq =
                        NoteFrequency(name.empty() ? ins.note : name, transpose + barShift);
                    p.note.velocity =
                        std::clamp(step.velocity * (1.0 + humanVelocity * rng.Bipolar()), 0.0, 1.0);
                    p.note.gate = held * stepSeconds * gateFraction;
                    p.note.start = start;
                    p.note.pan = ins.pan + pat.pan;
                    p.note.gain = ins.gain * gain;
                    p.note.send = ins.send;
                    placed.push_back(p);
                }
            }
        }
        barCursor += bars;
    }

    const double length = barCursor * stepsPerBar * stepSeconds;
    double end = length;
    for (const Placed& p : placed) {
        for (const Layer& l : p.instrument->layers)
            end = std::max(end, p.note.start + l.EndTime(p.note.gate));
    }
    // Leave room for the reverb to ring out.
    end += 3.0;

    // A track loops: its tail is folded onto its start. A jingle ("loop": false) plays once and
    // keeps its tail, ending in silence.
    const bool loops = recipe.value("loop", true);
    MasteringSettings master;
    // A loop is cut to its whole bars, and what the bus holds beyond them is the tail that Master
    // folds back; a jingle takes in the ringing and the reverb time.
    master.frames = static_cast<size_t>(std::llround((loops ? length : end) * kSampleRate));
    master.loop = loops ? LoopMode::Fold : LoopMode::None;
    // Worked out in the same way as length, so both ends of the loop fall on bar lines: bar 4,
    // with 16 steps of 0.15 seconds to a bar, is at 9.6 seconds, or frame 423360.
    master.loopStart =
        static_cast<size_t>(std::llround(loopBar * stepsPerBar * stepSeconds * kSampleRate));
    // The gain comes from the average level, so single peaks can land above the ceiling, where
    // Master bends them towards full scale.
    master.byLoudness = true;
    master.targetDb = recipe.value("rms_db", -18.0);
    master.ceilingDb = recipe.value("ceiling_db", -2.0);
    if (recipe.contains("reverb")) {
        const json& r = recipe.at("reverb");
        master.useReverb = true;
        master.reverb.room = r.value("room", 0.6);
        master.reverb.damp = r.value("damp", 0.5);
        master.reverb.width = r.value("width", 1.0);
    }
    Bus bus(static_cast<size_t>(std::ceil(end * kSampleRate)), recipe.value("channels", 2) == 2);
    for (const Placed& p : placed) {
        for (const Layer& l : p.instrument->layers) RenderLayer(l, p.note, bus, rng);
    }
    // Must come before Master, which moves the channels out of the bus. The solo renders use their
    // own buses and generators, so asking for these figures leaves the finished sound unchanged.
    if (printStems) {
        auto power = [](const Bus& b) {
            double sum = 0;
            for (size_t i = 0; i < b.frames(); ++i) {
                const double l = b.left[i], r = b.stereo ? b.right[i] : 0.0;
                sum += l * l + r * r;
            }
            return sum;
        };
        const double total = power(bus);
        std::map<std::string, double> stems;
        for (const auto& [name, ins] : instruments) {
            Bus solo(bus.frames(), bus.stereo);
            Rng soloRng(seed);
            bool any = false;
            for (const Placed& p : placed) {
                if (p.name != name) continue;
                any = true;
                for (const Layer& l : p.instrument->layers) RenderLayer(l, p.note, solo, soloRng);
            }
            // Instruments that play no note, as a shared set may contain, are skipped. The ratio
            // is one of power, so a quarter of the total prints as -6.0 dB, and the floor keeps a
            // silent instrument from passing zero to the logarithm.
            if (any)
                std::printf("  %-10s %6.1f dB\n", name.c_str(),
                            10.0 * std::log10(std::max(power(solo), 1e-12) / total));
        }
    }
    return Master(bus, master);
}

}  // namespace synth
