#include "game/audio/SoundPlayer.h"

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
        _reportedMissing = true;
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
    // Heard the same wherever the listener is: full volume and centred. A positional source
    // at the plane, heard from the level camera 14.5 m behind it, lost about a third of its
    // volume and was panned with every turn of the plane.
    source.SetSpatialBlend(0);
    source.maxDistance = 50;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    engine::DontDestroyOnLoad(*go);
    _uiSource = &source;
    if (engine::GameObject* music = engine::FindWithTag(Skivra::Constants::MusicPlayerTag))
        AttachUISourceTo(music->transform());
}

void SoundPlayer::AttachUISourceTo(engine::Transform& musicPlayer) {
    SoundPlayer* live = _instance.get();
    engine::AudioSource* source = live ? live->_uiSource.get() : nullptr;
    if (!source) return;
    source->transform().SetParent(&musicPlayer, false);
    source->transform().SetLocalPosition({0, 0, 0});
}

bool SoundPlayer::CanBeActivated(const engine::AudioClipPtr& clip) {
    for (Sound& s : _uiSounds)
        if (s.Clip == clip) return s.Activate();
    // A clip's first play starts its half second. Left at zero, the limit would let a second
    // play through at any time after the first half second of the run (two clicks 0.2 s
    // apart both sounding).
    _uiSounds.emplace_back(clip, SoundThreshold).Played();
    return true;
}

void SoundPlayer::PlayUISound(const engine::AudioClipPtr& clip) {
    const float volume = UserSettings::Instance().SoundVolume();
    if (volume <= 0 || !_uiSource || !clip) return;
    if (!CanBeActivated(clip)) return;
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
