#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/foundation/PersistentInstance.h"
#include "game/foundation/TimeThreshold.h"

// The interface and plane-status sounds (buttons, money, repairs, fuel, hits on the plane),
// played by one persistent player through one source, each clip at most once per half
// second of real time. Its template is the resource "SoundPlayer".
class SoundPlayer : public engine::Component {
public:
    static constexpr float SoundThreshold = 0.5f;

    engine::AudioClipPtr ButtonSound;
    engine::AudioClipPtr MoneySound;
    engine::AudioClipPtr RepairSound;
    engine::AudioClipPtr FuelSound;
    std::vector<engine::AudioClipPtr> AirplaneDamageSound;

    // The live player, made from the template on first use; null (with one error line for
    // the run) when the template cannot be loaded.
    static SoundPlayer* Instance();

    void PlayUISound(const engine::AudioClipPtr& clip);
    static void PlayButtonSound();
    static void PlayMoneySound();
    static void PlayRepairSound();
    static void PlayFuelSound();
    static void PlayAirplaneDamageSound();

    static void Register();

    engine::AudioSource* UISource() const { return _uiSource.get(); }

private:
    struct Sound {
        Sound(engine::AudioClipPtr clip, float threshold)
            : Clip(std::move(clip)), _threshold(threshold) {}
        bool Activate() { return _threshold.Activate(); }
        engine::AudioClipPtr Clip;
        BrimoLib::Containers::UnscaledTimeThreshold _threshold;
    };

    void CreateUISource();
    bool CanBeActivated(const engine::AudioClipPtr& clip);

    static inline Skivra::PersistentInstance<SoundPlayer> _instance;
    static inline bool _reportedMissing = false;
    engine::Handle<engine::AudioSource> _uiSource;
    std::vector<Sound> _uiSounds;
};
