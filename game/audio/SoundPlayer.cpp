/*
 * Plays interface sounds through one shared source. The static Play functions fetch the player
 * through Instance, which builds it and its source on first use, and hand a clip to PlayUISound.
 * That checks the volume and the clip's own time threshold before playing. Without a player the
 * calls do nothing.
 */
#include "game/audio/SoundPlayer.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/UserSettings.h"
#include "game/foundation/Constants.h"
#include "game/foundation/EnumerableExtensions.h"

SoundPlayer* SoundPlayer::Instance() {
    if (SoundPlayer* live = _instance.get()) return live;
    const engine::Template* prefab = engine::Resources::Load("SoundPlayer");
    engine::GameObject* go = prefab ? engine::Instantiate(*prefab) : nullptr;
    SoundPlayer* player = go ? go->GetComponent<SoundPlayer>() : nullptr;
    if (!player) {
        // Reported once: a missing template must not flood the log at every click.
        if (!_reportedMissing) engine::Log::Error("SoundPlayer prefab not loaded");
        // The flag silences only the log; each later call still tries the template again.
        _reportedMissing = true;
        // An object without the component is removed, so repeated failed calls do not pile up
        // objects.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    _instance.Claim(*player);
    player->CreateUISource();
    return player;
}

void SoundPlayer::CreateUISource() {
    engine::GameObject* go = engine::CreateGameObject("AudioSourceUI");
    auto& source = go->AddComponent<engine::AudioSource>();
    source.SetSpatialBlend(std::numeric_limits<float>::max());
    source.maxDistance = 50;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    engine::DontDestroyOnLoad(*go);
    // With no tagged music player in the world, the source stays at the top level.
    if (engine::GameObject* music = engine::FindWithTag(Skivra::Constants::MusicPlayerTag)) {
        go->transform().SetParent(&music->transform(), false);
        go->transform().SetLocalPosition({0, 0, 0});
    }
    _uiSource = &source;
}

bool SoundPlayer::CanBeActivated(const engine::AudioClipPtr& clip) {
    for (Sound& s : _uiSounds)
        if (s.Clip == clip) return s.Activate();
    // A clip's first request adds its entry and passes without asking the threshold; later ones go
    // by Activate.
    _uiSounds.emplace_back(clip, SoundThreshold);
    return true;
}

void SoundPlayer::PlayUISound(const engine::AudioClipPtr& clip) {
    const float volume = UserSettings::Instance().SoundVolume();
    // Tested before CanBeActivated, so a muted request neither adds an entry nor touches the
    // clip's threshold.
    if (volume <= 0 || !_uiSource || !clip) return;
    if (!CanBeActivated(clip)) return;
    // The setting is read at every play, which is why this class listens to no volume signal.
    _uiSource->SetVolume(volume);
    _uiSource->PlayOneShot(clip);
}

void SoundPlayer::PlayButtonSound() {
    if (SoundPlayer* p = Instance()) p->PlayUISound(p->ButtonSound);
}

void SoundPlayer::PlayMoneySound() {
    if (SoundPlayer* p = Instance()) p->PlayUISound(p->MoneySound);
}

void SoundPlayer::PlayRepairSound() {
    if (SoundPlayer* p = Instance()) p->PlayUISound(p->RepairSound);
}

void SoundPlayer::PlayFuelSound() {
    if (SoundPlayer* p = Instance()) p->PlayUISound(p->FuelSound);
}

void SoundPlayer::PlayAirplaneDamageSound() {
    SoundPlayer* p = Instance();
    if (!p) return;
    // Thresholds go by clip, so two hits in quick succession can both be heard when different
    // clips are picked.
    if (auto clip = BrimoLib::Extensions::EnumerableExtensions::PickRandom(p->AirplaneDamageSound))
        p->PlayUISound(*clip);
}

void SoundPlayer::Register() {
    engine::Registry::Register<SoundPlayer>("SoundPlayer", [](engine::Fields<SoundPlayer>& f) {
        f.Field("ButtonSound", &SoundPlayer::ButtonSound);
        f.Field("MoneySound", &SoundPlayer::MoneySound);
        f.Field("RepairSound", &SoundPlayer::RepairSound);
        f.Field("FuelSound", &SoundPlayer::FuelSound);
        f.Field("AirplaneDamageSound", &SoundPlayer::AirplaneDamageSound);
    });
}
