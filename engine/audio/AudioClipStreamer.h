#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip asked of the streamer: its file is read on the streamer's worker thread, so the frame
// that asks never waits on the disk. It is ready once the file's header is read (the clip is
// made, its samples still streaming in: the mixer plays what has arrived) or the read failed.
//
// When it turns ready depends on the run. A window sees it ready at the first look after the
// worker got that far and never waits. A run of fixed frames (headless) sees it ready at its
// first look in a later frame than the one that asked, waiting there for the worker if need
// be, so every run starts the clip in the same frame.
class PendingAudioClip {
public:
    // A clip already in memory (or known missing: null): ready at once.
    static std::shared_ptr<PendingAudioClip> Done(AudioClipPtr clip);

    // Whether the clip (or its failure) is known. The first time a failed read is found
    // ready, its reason is logged, once.
    bool ready();
    // The clip once ready; null before, and when the read failed.
    const AudioClipPtr& clip() const { return _clip; }
    // Waits for the worker's answer and takes it, whatever the run: for a caller that must
    // have the clip now.
    const AudioClipPtr& Wait();
    // Whether the answer has been taken (by ready() or Wait()).
    bool taken() const { return !_state; }

    // The worker's side, shared with it.
    struct State {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        std::shared_ptr<AudioClip> clip;  // null when the read failed
        std::string error;
    };
    // `waitAfterFrame`: the frame it was asked in when the run has fixed frames, else -1.
    PendingAudioClip(std::shared_ptr<State> state, long waitAfterFrame);

private:
    void Take();

    std::shared_ptr<State> _state;  // null once taken
    long _waitAfterFrame = -1;
    AudioClipPtr _clip;
};

// The worker that reads clips from their files, one after another in the order they were
// asked for. A WAV of 16-bit samples is streamed: the clip is handed over as soon as its header
// is read, then its samples are written in, a second of sound at a time, from the start. Any
// other WAV is read whole with SDL and handed over complete. A clip that nobody holds any more
// stops being read; so does every clip when the streamer goes, whatever is still unread then
// staying silent.
class AudioClipStreamer {
public:
    AudioClipStreamer() = default;
    ~AudioClipStreamer();
    AudioClipStreamer(const AudioClipStreamer&) = delete;
    AudioClipStreamer& operator=(const AudioClipStreamer&) = delete;

    // Queues the file's read; returns at once. `name` and `resourcePath` as for
    // AudioClip::FromWav.
    std::shared_ptr<PendingAudioClip> Read(std::filesystem::path file, std::string name,
                                           std::string resourcePath);

private:
    struct Job {
        std::filesystem::path file;
        std::string name;
        std::string resourcePath;
        std::shared_ptr<PendingAudioClip::State> state;
    };

    void Run();
    // Reads the header and hands the clip over; then streams its samples in.
    void Stream(Job& job);
    bool Stopping();

    std::mutex _mutex;
    std::condition_variable _work;
    std::deque<Job> _queue;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
