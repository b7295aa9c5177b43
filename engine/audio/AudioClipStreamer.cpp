#include "engine/audio/AudioClipStreamer.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// --- the pending clip -------------------------------------------------------------------------

std::shared_ptr<PendingAudioClip> PendingAudioClip::Done(AudioClipPtr clip) {
    auto pending = std::make_shared<PendingAudioClip>(nullptr, -1);
    pending->_clip = std::move(clip);
    return pending;
}

PendingAudioClip::PendingAudioClip(std::shared_ptr<State> state, long waitAfterFrame)
    : _state(std::move(state)), _waitAfterFrame(waitAfterFrame) {}

bool PendingAudioClip::ready() {
    if (!_state) return true;
    if (_waitAfterFrame >= 0) {
        if (Time::frameCount() <= _waitAfterFrame) return false;
    } else {
        std::lock_guard lock(_state->mutex);
        if (!_state->done) return false;
    }
    Take();
    return true;
}

const AudioClipPtr& PendingAudioClip::Wait() {
    if (_state) Take();
    return _clip;
}

void PendingAudioClip::Take() {
    std::string error;
    {
        std::unique_lock lock(_state->mutex);
        _state->answered.wait(lock, [this] { return _state->done; });
        _clip = _state->clip;
        error = _state->error;
    }
    // Let go of the state, so a clip nobody else holds stops streaming.
    _state.reset();
    if (!_clip && !error.empty()) Log::Error(error);
}

// --- the worker -------------------------------------------------------------------------------

namespace {

void Answer(PendingAudioClip::State& state, std::shared_ptr<AudioClip> clip, std::string error) {
    {
        std::lock_guard lock(state.mutex);
        state.clip = std::move(clip);
        state.error = std::move(error);
        state.done = true;
    }
    state.answered.notify_all();
}

}  // namespace

AudioClipStreamer::~AudioClipStreamer() {
    std::deque<Job> left;
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        left.swap(_queue);
    }
    _work.notify_all();
    if (_thread.joinable()) _thread.join();
    for (Job& job : left)
        Answer(*job.state, nullptr, "Cannot read sound " + job.file.string() + ": stopped");
}

std::shared_ptr<PendingAudioClip> AudioClipStreamer::Read(std::filesystem::path file,
                                                          std::string name,
                                                          std::string resourcePath) {
    auto state = std::make_shared<PendingAudioClip::State>();
    const Application* app = Application::Current();
    const long waitAfterFrame = app && app->fixedFrames() ? Time::frameCount() : -1;
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        _queue.push_back({std::move(file), std::move(name), std::move(resourcePath), state});
    }
    _work.notify_one();
    return std::make_shared<PendingAudioClip>(std::move(state), waitAfterFrame);
}

bool AudioClipStreamer::Stopping() {
    std::lock_guard lock(_mutex);
    return _stop;
}

void AudioClipStreamer::Run() {
    // Below the frames in the scheduler's eyes: on a busy (or single) core, the reading gives
    // way to the game rather than taking the core from the frame that asked.
    setpriority(PRIO_PROCESS, 0, 10);
    std::unique_lock lock(_mutex);
    for (;;) {
        _work.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_stop) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        Stream(job);
        lock.lock();
    }
}

void AudioClipStreamer::Stream(Job& job) {
    const std::string path = job.file.string();
    const std::optional<WavLayout> layout = WavLayout::Read(job.file);
    if (!layout || !layout->IsPlainPcm16()) {
        // Another format (or a file the layout cannot make out): SDL reads and converts it
        // whole, and says why when it cannot.
        std::string error;
        std::shared_ptr<AudioClip> clip =
            AudioClip::ReadWav(path, std::move(job.name), std::move(job.resourcePath), error);
        // SDL keeps state for each thread that calls it (its error text): dropped at once, as
        // the worker may outlive SDL itself.
        SDL_TLSCleanup();
        Answer(*job.state, std::move(clip), std::move(error));
        return;
    }
    std::ifstream in(job.file, std::ios::binary);
    in.seekg(layout->dataOffset);
    if (!in) {
        Answer(*job.state, nullptr, "Cannot read sound " + path + ": it cannot be opened");
        return;
    }
    const int channels = layout->channels;
    const int64_t frames = layout->dataBytes / (2 * channels);
    auto clip = std::make_shared<AudioClip>(AudioClip::Streamed{}, std::move(job.name),
                                            std::move(job.resourcePath), channels,
                                            layout->frequency, frames, layout->loopStart);
    Answer(*job.state, clip, "");
    job.state.reset();

    const int64_t chunk = layout->frequency;  // a second of sound at a time
    for (int64_t done = 0; done < frames;) {
        // Nobody holds the clip but this worker: it was let go while loading.
        if (clip.use_count() == 1 || Stopping()) break;
        const int64_t n = std::min(chunk, frames - done);
        int16_t* at = clip->writableData() + done * channels;
        if (!in.read(reinterpret_cast<char*>(at), static_cast<std::streamsize>(n * 2 * channels))) {
            Log::Error("Cannot read sound " + path + ": its samples end early");
            break;
        }
        if constexpr (std::endian::native == std::endian::big)
            for (int16_t* s = at; s < at + n * channels; ++s) {
                const auto u = static_cast<uint16_t>(*s);
                *s = static_cast<int16_t>(static_cast<uint16_t>(u >> 8 | u << 8));
            }
        done += n;
        clip->SetAvailable(done);
    }
    // Whatever was not read stays silent; nobody waits for it any more.
    clip->SetAvailable(frames);
}

}  // namespace engine
