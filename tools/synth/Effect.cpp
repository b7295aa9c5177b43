/*
 * Turns one effect recipe into finished audio. The mastering choices are gathered first, because a
 * loop's crossfade decides how much extra tail the bus needs. Each layer is then rendered into
 * that bus under one full-length note, and Master adds the reverb, closes or fades the end and
 * sets the level.
 */
#include "tools/synth/Effect.h"

#include <cmath>
#include <stdexcept>

namespace synth {

using nlohmann::json;

Rendered RenderEffect(const json& recipe, uint64_t seed) {
    const double length = recipe.value("length", 0.0);
    if (!(length > 0)) throw std::runtime_error("an effect needs a positive \"length\"");
    if (!recipe.contains("layers") || !recipe.at("layers").is_array())
        throw std::runtime_error("an effect needs \"layers\"");

    MasteringSettings master;
    master.frames = static_cast<size_t>(std::llround(length * kSampleRate));
    if (recipe.contains("loudness_db")) {
        // Effects are levelled by how loud they seem; sharp peaks bend softly above -4 dBFS
        // and never pass -1 dBFS.
        master.byShortTermLoudness = true;
        master.targetDb = recipe.at("loudness_db").get<double>();
        master.ceilingDb = -4.0;
        master.topDb = -1.0;
    } else {
        master.targetDb = recipe.value("peak_db", -3.0);
        // The ceiling stays at least 0.5 dB above the peak target, so a sound scaled to that peak
        // never reaches the soft limiter; -3 gives max(-2.5, -0.3) = -0.3.
        master.ceilingDb = std::max(master.targetDb + 0.5, -0.3);
    }
    const bool loop = recipe.value("loop", false);
    double tail = 0;
    if (loop) {
        master.loop = LoopMode::Crossfade;
        const double fade = recipe.value("crossfade", 0.1);
        master.crossfade = static_cast<size_t>(std::llround(fade * kSampleRate));
        tail = fade;
        master.linearCrossfade = recipe.value("crossfade_law", std::string("power")) == "linear";
    }
    double send = 0;
    if (recipe.contains("reverb")) {
        const json& r = recipe.at("reverb");
        master.useReverb = true;
        master.reverb.room = r.value("room", 0.5);
        master.reverb.damp = r.value("damp", 0.5);
        master.reverb.width = r.value("width", 1.0);
        send = r.value("send", 0.2);
    }
    const bool stereo = recipe.value("channels", 1) == 2;

    // The crossfade mixes frames from past the end into the start, so a loop's bus must be longer
    // than its result; rounding up keeps the tail no shorter than master.crossfade.
    Bus bus(master.frames + static_cast<size_t>(std::ceil(tail * kSampleRate)), stereo);
    Rng rng(seed + recipe.value("seed", 0ull));
    NoteEvent note;
    note.velocity = 1.0;
    note.send = send;
    note.gate = length + tail;
    for (const json& j : recipe.at("layers")) {
        Layer layer = ParseLayer(j, false);
        // A layer without its own length lasts to the end of the effect.
        if (layer.length < 0) layer.length = length + tail - layer.start;
        RenderLayer(layer, note, bus, rng);
    }
    return Master(bus, master);
}

}  // namespace synth
