#pragma once

#include <string>

#include "game/data/SaveData.h"

// Progress records to test and time the files and the cloud record with. Header-only, so the
// benchmarks use them too.
namespace test {

// A player some levels in, with members away from their initial values and a second plane
// with an upgrade.
inline Skivra::SaveData SampleProgress() {
    using namespace Skivra;
    SaveData save;
    save.Initialize();
    save.IntroShown = true;
    save.PassedLevels = {"Level 1", "Level 2", "Level 3"};
    save.LastPlayedLevel = "Level 4";
    save.BombsAmount.Set(BombType::Bomb2, 11);
    save.Money = 2345;
    save.PlayerLevel = 6;
    save.PlayerExpirience = 33.25f;
    save.Repairs = 1;
    save.Planes.emplace_back(PlaneType::Plane3);
    save.Planes.back().AddUpgradeValue(PlaneProperty::RocketDamage);
    save.SelectedPlane = PlaneType::Plane3;
    save.PlaneSkinIdx = 1;
    save.SelectedBomb = BombType::Bomb2;
    return save;
}

// A player late in the campaign: 25 levels passed and eight planes, the later seven with
// two upgrades each (a large record, as the player's last years of play make it).
inline Skivra::SaveData LateProgress() {
    using namespace Skivra;
    SaveData save;
    save.Initialize();
    for (int level = 1; level <= 25; ++level)
        save.PassedLevels.push_back("Level " + std::to_string(level));
    for (int plane = 1; plane < 8; ++plane) {
        save.Planes.emplace_back(static_cast<PlaneType>(plane));
        save.Planes.back().AddUpgradeValue(PlaneProperty::Armor);
        save.Planes.back().AddUpgradeValue(PlaneProperty::Speed);
    }
    save.PlayerExpirience = 123.45f;
    return save;
}

}  // namespace test
