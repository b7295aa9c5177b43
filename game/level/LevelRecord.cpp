/*
 * Turns the JSON record of a level into a LevelRecord, or into one fault that names the level, the
 * field and the problem. LevelRecord::Read hands the document to RecordReader, which reads it
 * section by section; the order matters, because later sections check themselves against the era,
 * theme, length, ground and start point read before them. Fields does the typed lookups and
 * remembers which members were asked for, so that leftovers can be reported. The first problem
 * throws a Fault and ends the reading. The lookup functions for kinds, templates, weather and
 * tutorial controls also stand on their own.
 */
#include "game/level/LevelRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "game/foundation/Enum.h"

namespace Skivra {

using BrimoLib::Extensions::Enum;
using engine::Json;

// An empty field drops its part together with the colon: level "A", field "gm.amount" and problem
// "missing" give "A: gm.amount: missing", and without a field "A: missing".
std::string LevelFault::Text() const {
    return Level + ": " + (Field.empty() ? "" : Field + ": ") + Problem;
}

namespace {

// Thrown while a record is read; caught by Read, which adds the level.
struct Fault {
    // The path from the root of the record, such as "gm.targets[0].id"; empty when the root itself
    // is at fault.
    std::string Field;
    std::string Problem;
};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The members of one object of the record, read by name under a field path. Every member
// must be read: a member nobody asked for is a fault, so a misspelt name cannot pass.
class Fields {
public:
    // Keeps a reference to the JSON, so the document must outlive this object. The type is tested
    // here because the lookups by name and Done rely on an object.
    Fields(const Json& json, std::string path) : _json(json), _path(std::move(path)) {
        if (!json.is_object()) Fail("", "expected an object");
    }

    // The root has an empty path, so "era" stays "era" there, while "amount" under "gm" becomes
    // "gm.amount".
    std::string Path(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }
    // An empty key blames the object itself. Callers rely on this never returning: they use a
    // value right after the check without an else branch.
    [[noreturn]] void Fail(std::string_view key, std::string problem) const {
        throw Fault{key.empty() ? _path : Path(key), std::move(problem)};
    }

    // Marks the name as read even when the member is absent, and treats an explicit null like an
    // absent member, so "era": null gives the default. The pointer leads into the document and is
    // not a copy.
    const Json* Find(std::string_view key) {
        _read.insert(std::string(key));
        auto it = _json.find(std::string(key));
        return it == _json.end() || it->is_null() ? nullptr : &*it;
    }
    // For members without a default; a null counts as missing here too, because Find reports it
    // that way.
    const Json& Need(std::string_view key) {
        const Json* j = Find(key);
        if (!j) Fail(key, "missing");
        return *j;
    }

    float Number(std::string_view key, float fallback) {
        const Json* j = Find(key);
        return j ? NumberOf(*j, Path(key)) : fallback;
    }
    std::optional<float> OptionalNumber(std::string_view key) {
        const Json* j = Find(key);
        return j ? std::optional<float>(NumberOf(*j, Path(key))) : std::nullopt;
    }
    // A number written with a fraction is refused even if the fraction is zero: 3 passes, 3.0 does
    // not.
    int Integer(std::string_view key, int fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_number_integer()) Fail(key, "expected a whole number, got " + j->dump());
        return j->get<int>();
    }
    std::string Text(std::string_view key, std::string fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_string()) Fail(key, "expected a text, got " + j->dump());
        return j->get<std::string>();
    }
    bool Flag(std::string_view key, bool fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_boolean()) Fail(key, "expected true or false, got " + j->dump());
        return j->get<bool>();
    }
    // The fallback applies only to an absent member. A name that is present but unknown is a fault
    // and never falls back silently.
    template <typename E>
    E Name(std::string_view key, E fallback) {
        const Json* j = Find(key);
        return j ? NameOf<E>(*j, Path(key)) : fallback;
    }

    // Every member was read.
    void Done() const {
        // Has to come after the last lookup on this object, as a member looked up later would be
        // reported as unknown. Nested objects are not searched; each needs its own Fields and its
        // own Done.
        for (const auto& [key, value] : _json.items())
            if (!_read.contains(key)) Fail(key, "not a field of a level record");
    }

    // Static, so that list elements, which have an index instead of a name, can be read with a
    // path built by Item.
    static float NumberOf(const Json& j, const std::string& path) {
        if (!j.is_number() || !std::isfinite(j.get<double>()))
            throw Fault{path, "expected a number, got " + j.dump()};
        return j.get<float>();
    }
    template <typename E>
    static E NameOf(const Json& j, const std::string& path) {
        // Anything that is not a string and any string that does not parse both fall through to
        // the same fault, which lists the accepted names.
        if (j.is_string())
            if (auto v = Enum<E>::Parse(j.get<std::string>())) return *v;
        std::string names;
        for (E v : Enum<E>::GetEnumValues())
            names += (names.empty() ? "" : ", ") + std::string(Enum<E>::Name(v));
        throw Fault{path, "expected one of " + names + ", got " + j.dump()};
    }

private:
    const Json& _json;
    std::string _path;
    std::set<std::string> _read;
};

// Indexes count from 0, as in the JSON: the third terrain point is "terrain[2]".
std::string Item(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Returns the list it was given, so the check can sit inside the head of a range-for; the
// reference stays valid there because it leads into the document, not to a temporary.
const Json& ListOf(const Json& j, const std::string& path) {
    if (!j.is_array()) throw Fault{path, "expected a list, got " + j.dump()};
    return j;
}

// [x, y] or, when allowed, [x, y, z].
engine::Vector3 PointOf(const Json& j, const std::string& path, bool allowZ = false) {
    // The size is tested before any element is touched. With two elements z keeps the default of
    // Vector3.
    if (!j.is_array() || j.size() < 2 || j.size() > (allowZ ? 3u : 2u))
        throw Fault{path, std::string("expected [x, y") + (allowZ ? "] or [x, y, z]" : "]") +
                              ", got " + j.dump()};
    engine::Vector3 p;
    p.x = Fields::NumberOf(j[0], Item(path, 0));
    p.y = Fields::NumberOf(j[1], Item(path, 1));
    if (j.size() == 3) p.z = Fields::NumberOf(j[2], Item(path, 2));
    return p;
}
// Leaves allowZ off, so a third coordinate is a fault rather than being dropped.
engine::Vector2 Point2Of(const Json& j, const std::string& path) {
    const engine::Vector3 p = PointOf(j, path);
    return {p.x, p.y};
}

// The things of the campaign, by era (bit e-1 of Eras) where they differ.
struct KindEntry {
    // The name used in the record; together with Folder it also forms the template path in
    // ThingTemplate.
    std::string_view Kind;
    std::string_view Folder;
    SceneElementType Type;
    unsigned Eras = 0xF;
    bool Counted = true;
};
// Entries without a mask exist in all four eras. The masks here allow one era each: Barn 0x1 is
// era 1, DomedHouse 0x2 era 2, Depot 0x4 era 3 and Bunker 0x8 era 4. Type decides what a kill
// counts as, so an ArmouredTrain adds to the tanks and a Balloon to the airplanes.
constexpr std::array<KindEntry, 15> kKinds{{
    {"Soldier", "Units", SceneElementType::Unit},
    {"Gunner", "Units", SceneElementType::Unit},
    {"Tank", "Units", SceneElementType::Tank},
    {"Cannon", "Units", SceneElementType::Cannon},
    {"Plane", "Units", SceneElementType::Airplane},
    {"Balloon", "Units", SceneElementType::Airplane},
    {"House", "Buildings", SceneElementType::Building},
    {"Barracks", "Buildings", SceneElementType::Building},
    {"Barn", "Buildings", SceneElementType::Building, 0x1},
    {"DomedHouse", "Buildings", SceneElementType::Building, 0x2},
    {"Depot", "Buildings", SceneElementType::Building, 0x4},
    {"Bunker", "Buildings", SceneElementType::Building, 0x8},
    {"ArmouredTrain", "Bosses", SceneElementType::Tank},
    {"HeavyTank", "Bosses", SceneElementType::Tank},
    {"FortressGun", "Bosses", SceneElementType::Cannon},
}};
// Stands outside the table and is matched by name alone, without looking at the era.
constexpr KindEntry kBattleship{"Battleship", "Bosses", SceneElementType::Tank};

// The trees of each theme; "Plants" grows the autumn kinds in summer green.
std::array<std::string_view, 2> TreesOf(LevelMode theme) {
    // Has no default label, so a compiler that warns about unhandled enum values can point here
    // when a theme is added. Autumn and Plants leave the switch and share the last return.
    switch (theme) {
        case LevelMode::Desert:
            return {"Palm", "Acacia"};
        case LevelMode::Winter:
            return {"Fir", "Bare"};
        case LevelMode::Tropics:
            return {"CoconutPalm", "Banana"};
        case LevelMode::Autumn:
        case LevelMode::Plants:
            break;
    }
    return {"Oak", "Birch"};
}

}  // namespace

// Needs an era from 1 to 4, since the mask is shifted by era - 1. Depot has 0x4: in era 3 the
// shift by 2 leaves 1 and it matches, in era 2 the shift by 1 leaves 2, whose lowest bit is 0.
// Trees depend on the theme instead. They carry the type Unit but are not Counted, so whoever
// counts by type must test Counted as well.
std::optional<ThingKind> FindThingKind(std::string_view name, int era, LevelMode theme) {
    for (const KindEntry& k : kKinds)
        if (k.Kind == name && (k.Eras >> (era - 1) & 1u))
            return ThingKind{k.Kind, k.Folder, k.Type};
    if (name == kBattleship.Kind) return ThingKind{kBattleship.Kind, "Bosses", kBattleship.Type};
    for (std::string_view tree : TreesOf(theme))
        if (tree == name) return ThingKind{tree, "Trees", SceneElementType::Unit, false};
    return std::nullopt;
}

// Expects a kind that came from FindThingKind. Only units and buildings have a folder per era: a
// Tank in era 2 gives "Units/E2/Tank", while a HeavyTank gives "Bosses/HeavyTank" in every era.
std::string ThingTemplate(const ThingKind& kind, int era, LevelMode theme) {
    const std::string k(kind.Kind);
    if (kind.Folder == "Bosses") return "Bosses/" + k;
    if (kind.Folder == "Trees") {
        // The summer trees are the autumn ones with their own sprites.
        const LevelMode folder = theme == LevelMode::Plants ? LevelMode::Autumn : theme;
        return "Trees/" + std::string(Enum<LevelMode>::Name(folder)) + "/" + k;
    }
    return std::string(kind.Folder) + "/E" + std::to_string(era) + "/" + k;
}

// The list is static, so the returned pointer stays valid for callers to keep; null means that no
// control has this name. ReadTutorial uses that null to refuse a misspelt highlight. Some controls
// span two interface elements and so list two paths.
const TutorialControl* FindTutorialControl(std::string_view name) {
    static const std::vector<TutorialControl> controls = {
        {"Move", {"TouchControls/StickArea"}, true},
        {"Fire", {"TouchControls/Actions/Fire"}, true},
        {"DropBomb", {"TouchControls/Actions/DropBomb"}, true},
        {"SpeedBoost", {"TouchControls/Actions/SpeedBoost"}, true},
        {"BombButtons", {"TouchControls/Bombs", "IngamePanel/Resources/Bombs"}, false},
        {"Repair", {"TouchControls/Items/Repair", "IngamePanel/Resources/IconRepairs"}, false},
        {"Refuel", {"TouchControls/Items/Refuel", "IngamePanel/Resources/IconFuel"}, false},
        {"Pause", {"IngamePanel/Pause/Button"}, false},
    };
    for (const TutorialControl& c : controls)
        if (c.Name == name) return &c;
    return nullptr;
}

// Only the default for a record that names no weather; a "weather" member replaces it.
WeatherKind WeatherOf(LevelMode theme) {
    switch (theme) {
        case LevelMode::Winter:
            return WeatherKind::Snow;
        case LevelMode::Desert:
            return WeatherKind::Dust;
        case LevelMode::Tropics:
            return WeatherKind::Rain;
        case LevelMode::Autumn:
            return WeatherKind::Leaves;
        case LevelMode::Plants:
            break;
    }
    return WeatherKind::None;
}

// Left and right of the points the ground continues level at the height of the end point; without
// points it is 0.
float LevelRecord::GroundAt(float x) const {
    if (Terrain.empty()) return 0;
    if (x <= Terrain.front().x) return Terrain.front().y;
    for (std::size_t i = 1; i < Terrain.size(); ++i) {
        const engine::Vector2 a = Terrain[i - 1];
        const engine::Vector2 b = Terrain[i];
        // Linear between two neighbouring points: with (0, 0) and (100, 1), x 25 gives 0.25. The
        // division relies on x growing strictly from point to point, which ReadTerrain enforces.
        if (x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return Terrain.back().y;
}

namespace {

// Fills the record it was given in place, so after a fault that record holds whatever was read up
// to then.
class RecordReader {
public:
    RecordReader(const Json& json, LevelRecord& r) : _json(json), _r(r) {}

    void Read(std::string_view sceneName) {
        // One Fields serves all the top-level members: each section looks its own name up in it,
        // and the Done at the end then knows them all. A section that skipped this object would
        // have its member reported as unknown.
        Fields f(_json, "");
        f.Need("format");  // the scene reader chose this reader by it
        _r.Name = f.Text("name", "");
        // A missing name reads as an empty text and so fails here as well, unless the scene name
        // is empty too.
        if (_r.Name != sceneName)
            f.Fail("name",
                   "the record names " + Quote(_r.Name) + " but is the scene " + Quote(sceneName));
        // Must be known and in range before anything calls Kind, because FindThingKind shifts by
        // era - 1.
        _r.Era = f.Integer("era", 1);
        if (_r.Era < 1 || _r.Era > 4) f.Fail("era", "the eras are 1 to 4");
        // Read before the weather, whose default follows from it, and before the sections that
        // look up trees or water.
        _r.Theme = f.Name("theme", LevelMode::Plants);
        _r.Weather = f.Name("weather", WeatherOf(_r.Theme));
        // Comes before the ground, the camera and everything placed, which all measure themselves
        // against it.
        _r.Length = f.Number("length", 160);
        if (_r.Length < 20) f.Fail("length", "a level is at least 20 m long");
        // Precedes the camera, the placed things and the water, because their checks ask GroundAt.
        ReadTerrain(f);
        // Goes before the camera, whose checks also cover the plane's start point read here.
        ReadGameMaster(f);
        ReadCamera(f);
        ReadTiles(f);
        ReadPlace(f);
        ReadSpawners(f);
        ReadPickups(f);
        ReadLimits(f);
        // Stays unset when absent, which differs from a finish at 0. Whether it is needed or
        // forbidden depends on the goal and is decided in CheckGoal.
        _r.FinishX = f.OptionalNumber("finishX");
        ReadScenery(f, "trees", _r.Trees, true);
        ReadScenery(f, "props", _r.Props, false);
        ReadWater(f);
        ReadTutorial(f);
        f.Done();
        // Runs last because the goal is compared with the placed things, tiles, spawners and
        // camera limits, which must all have been read and checked.
        CheckGoal();
    }

private:
    void ReadTerrain(Fields& f) {
        const Json* terrain = f.Find("terrain");
        // No terrain means flat ground at height 0 over the whole length, which meets all the
        // rules below by itself.
        if (!terrain) {
            _r.Terrain = {{0, 0}, {_r.Length, 0}};
            return;
        }
        for (std::size_t i = 0; const Json& p : ListOf(*terrain, "terrain")) {
            const engine::Vector2 point = Point2Of(p, Item("terrain", i));
            // Equal x values are refused too: two points above each other would make GroundAt
            // divide by zero.
            if (!_r.Terrain.empty() && point.x <= _r.Terrain.back().x)
                throw Fault{Item("terrain", i), "the points must run left to right"};
            _r.Terrain.push_back(point);
            ++i;
        }
        if (_r.Terrain.size() < 2) f.Fail("terrain", "the ground needs at least two points");
        // Everything in the level has an x from 0 to the length, so with this rule GroundAt finds
        // it between two points and not on the level extension at the ends.
        if (_r.Terrain.front().x > 0 || _r.Terrain.back().x < _r.Length)
            f.Fail("terrain", "the points must reach from x 0 or less to the length or more");
        // Looking at the points is enough: the ground is straight between them, so its highest and
        // lowest places are always points. The size check above ensures that both iterators can be
        // dereferenced.
        const auto [lo, hi] =
            std::minmax_element(_r.Terrain.begin(), _r.Terrain.end(),
                                [](engine::Vector2 a, engine::Vector2 b) { return a.y < b.y; });
        // The ground strip covers 2.5 m under its surface; the soil under it starts 1 m
        // under the lowest point.
        if (hi->y - lo->y > kGroundRise)
            f.Fail("terrain", "the ground may rise at most " + Format(kGroundRise) +
                                  " m above its lowest point");
    }

    void ReadGameMaster(Fields& root) {
        // The member "gm" itself is required, though most of what it holds has a default.
        Fields f(root.Need("gm"), "gm");
        _r.Goal = f.Name("goal", EndgameMode::KillAllUnits);
        _r.DurationMin = f.Number("durationMin", 0);
        if (_r.DurationMin < 0) f.Fail("durationMin", "a duration is 0 (none) or more");
        _r.TargetsType = f.Name("targetsType", SceneElementType::Unit);
        _r.Amount = f.Integer("amount", 0);
        // Only the form of the targets is checked here. Whether each id belongs to a placed thing
        // must wait for CheckGoal, as "place" has not been read yet.
        if (const Json* targets = f.Find("targets")) {
            for (std::size_t i = 0; const Json& t : ListOf(*targets, "gm.targets")) {
                Fields tf(t, Item("gm.targets", i++));
                EndgameTargetEntry e;
                e.Id = tf.Text("id", "");
                if (e.Id.empty()) tf.Fail("id", "a target names the id of a placed thing");
                // Uses Find rather than Need in order to give a fuller message than "missing".
                const Json* offset = tf.Find("offset");
                if (!offset) tf.Fail("offset", "a target needs its marker's offset");
                e.Offset = Point2Of(*offset, tf.Path("offset"));
                tf.Done();
                _r.Targets.push_back(e);
            }
        }
        _r.FireCooldownMod = f.Number("fireCooldownMod", 1.5f);
        if (_r.FireCooldownMod <= 0) f.Fail("fireCooldownMod", "must be above 0");
        _r.AlignInterval = f.Number("alignInterval", 5);
        if (_r.AlignInterval <= 0) f.Fail("alignInterval", "must be above 0");
        // Without the member the record keeps its own default start point, which CheckCamera tests
        // just like a given one.
        if (const Json* start = f.Find("planeStart"))
            _r.PlaneStart = PointOf(*start, "gm.planeStart", true);
        _r.VictoryDelay = f.Number("victoryDelay", 0.4f);
        _r.DefeatDelay = f.Number("defeatDelay", 2);
        // Names the delay that is negative; if both are, the victory delay is reported.
        if (_r.VictoryDelay < 0 || _r.DefeatDelay < 0)
            f.Fail(_r.VictoryDelay < 0 ? "victoryDelay" : "defeatDelay", "must be 0 or more");
        f.Done();
    }

    void ReadCamera(Fields& root) {
        // The default lets the camera's centre move over the whole length and between the heights
        // 2 and 7, as the last number is a height above y and not an upper limit.
        _r.Limits = {0, 2, _r.Length, 5};
        const Json* camera = root.Find("camera");
        // The checks run without a "camera" member as well, since the plane's start point must fit
        // the default limits too.
        if (!camera) return CheckCamera(root);
        Fields f(*camera, "camera");
        if (const Json* limits = f.Find("limits")) {
            if (!limits->is_array() || limits->size() != 4)
                f.Fail("limits", "expected [x, y, width, height], got " + limits->dump());
            float v[4];
            for (std::size_t i = 0; i < 4; ++i)
                v[i] = Fields::NumberOf((*limits)[i], Item("camera.limits", i));
            _r.Limits = {v[0], v[1], v[2], v[3]};
        }
        _r.MinFov = f.Number("minFov", 50);
        _r.MaxFov = f.Number("maxFov", 62);
        // Kept as raw JSON; nothing in this reader looks inside it.
        if (const Json* tone = f.Find("tone")) _r.Tone = *tone;
        f.Done();
        CheckCamera(root);
    }

    // Takes the root because it tests values from both "camera" and "gm". The root's path is
    // empty, so the dotted names passed to Fail come out unchanged.
    void CheckCamera(const Fields& root) const {
        const engine::Rect& l = _r.Limits;
        // Both ends may touch the level's ends: at length 160, x 10 with width 150 ends at 160 and
        // passes, width 151 does not. Negative sizes are refused first, as they would turn the
        // rectangle inside out.
        if (l.width < 0 || l.height < 0 || l.xMin() < 0 || l.xMax() > _r.Length)
            root.Fail("camera.limits", "the camera's centre must stay inside the level, x 0 to " +
                                           Format(_r.Length));
        if (l.yMax() >= LevelRecord::MaxHeight)
            root.Fail("camera.limits", "the camera's centre must stay under the ceiling");
        // One test for three faults, all reported under minFov: a minimum under 20, a maximum over
        // 100, or a minimum above the maximum.
        if (_r.MinFov < 20 || _r.MaxFov > 100 || _r.MinFov > _r.MaxFov)
            root.Fail("camera.minFov", "the field of view runs from 20 to 100 degrees, min to max");
        const engine::Vector3 s = _r.PlaneStart;
        if (!l.Contains({s.x, s.y}))
            root.Fail("gm.planeStart", "the start point must lie inside the camera's limits");
        if (s.y >= LevelRecord::MaxHeight)
            root.Fail("gm.planeStart", "the start point must lie below the ceiling (" +
                                           Format(LevelRecord::MaxHeight) + ")");
        // Measured from the ground under the start point, not from height 0: where the ground is
        // at 1, the plane must start at 3 or higher.
        if (s.y < _r.GroundAt(s.x) + 2)
            root.Fail("gm.planeStart", "the start point must lie at least 2 m above the ground");
    }

    void ReadTiles(Fields& root) {
        const Json* tiles = root.Find("tiles");
        if (!tiles) return;
        for (std::size_t i = 0; const Json& t : ListOf(*tiles, "tiles")) {
            Fields f(t, Item("tiles", i++));
            ScatterTile tile;
            tile.From = f.Number("from", 0);
            tile.To = f.Number("to", _r.Length);
            // The defaults of "from" and "to" cover the whole level. A stretch from 10 to 11.5 is
            // refused as too short, one from 10 to 12 passes.
            if (tile.From < 0 || tile.To > _r.Length || tile.To - tile.From < 2)
                f.Fail("from", "a tile runs inside the level, at least 2 m long");
            tile.Z = f.Number("z", 0);
            for (std::size_t k = 0; const Json& u : ListOf(f.Need("units"), f.Path("units"))) {
                const std::string path = Item(f.Path("units"), k++);
                // The element types are tested before the conversions below, which would otherwise
                // throw an exception of the JSON library that Read does not catch.
                if (!u.is_array() || u.size() != 3 || !u[0].is_string() ||
                    !u[1].is_number_integer() || !u[2].is_number_integer())
                    throw Fault{path, "expected [kind, min, max], got " + u.dump()};
                ScatterEntry e{u[0].get<std::string>(), u[1].get<int>(), u[2].get<int>()};
                const std::optional<ThingKind> kind = Kind(e.Kind, path);
                // Kind throws for an unknown name, so the optional is always filled here. The
                // folder test keeps out buildings, bosses and trees; planes and balloons are in
                // "Units" too and need the test of their type.
                if (kind->Folder != "Units" || kind->Type == SceneElementType::Airplane)
                    throw Fault{path, "a tile scatters ground units, not " + Quote(e.Kind)};
                // Equal amounts are allowed and ask for a fixed number. A minimum of 0 is allowed
                // too, but such an entry does not count as a unit present at the start.
                if (e.Min < 0 || e.Max < e.Min)
                    throw Fault{path, "the amounts run from min (0 or more) to max"};
                tile.Units.push_back(e);
            }
            f.Done();
            _r.Tiles.push_back(tile);
        }
    }

    void ReadPlace(Fields& root) {
        const Json* place = root.Find("place");
        if (!place) return;
        std::set<std::string> ids;
        for (std::size_t i = 0; const Json& p : ListOf(*place, "place")) {
            const std::string path = Item("place", i++);
            if (!p.is_array() || p.size() < 2 || p.size() > 3 || !p[0].is_string())
                throw Fault{path, "expected [kind, x] or [kind, x, {options}], got " + p.dump()};
            PlacedThing thing;
            thing.Kind = p[0].get<std::string>();
            // Called only for its fault; the result is dropped. CheckGoal, Obtainable and
            // HasGroundUnitAtStart later dereference FindThingKind for placed things without a
            // test and depend on this call.
            Kind(thing.Kind, path);
            thing.X = Fields::NumberOf(p[1], Item(path, 1));
            if (thing.X < 0 || thing.X > _r.Length)
                throw Fault{Item(path, 1),
                            "a thing stands inside the level, x 0 to " + Format(_r.Length)};
            if (p.size() == 3) {
                Fields f(p[2], Item(path, 2));
                thing.Id = f.Text("id", "");
                thing.Height = f.Number("height", 0);
                // The height is added to the ground at the thing's x: with the ground at 1 and a
                // height of 3 the thing stands at 4, and that sum must stay under the ceiling.
                if (thing.Height < 0 ||
                    _r.GroundAt(thing.X) + thing.Height >= LevelRecord::MaxHeight)
                    f.Fail("height", "a thing stands on the ground or above it, under the ceiling");
                // Stored as it is, with only the outer object checked; unknown component names or
                // values inside are not noticed here.
                if (const Json* o = f.Find("override")) {
                    if (!o->is_object()) f.Fail("override", "expected {\"Component\": {...}}");
                    thing.Overrides = *o;
                }
                f.Done();
                // Ids must be unique because a target finds its thing by id. The insert reports
                // false for an id seen before. Things without an id are left out of the set, so
                // there may be many of them.
                if (!thing.Id.empty() && !ids.insert(thing.Id).second)
                    throw Fault{Item(path, 2), "the id " + Quote(thing.Id) + " is taken"};
            }
            _r.Place.push_back(thing);
        }
    }

    void ReadSpawners(Fields& root) {
        const Json* spawners = root.Find("spawners");
        if (!spawners) return;
        for (std::size_t i = 0; const Json& s : ListOf(*spawners, "spawners")) {
            Fields f(s, Item("spawners", i++));
            SpawnerEntry e;
            // A missing kind reads as an empty text and ends in the fault of the last branch.
            const std::string kind = f.Text("kind", "");
            if (kind == "Unit")
                e.Kind = SpawnerKind::Unit;
            else if (kind == "Fly")
                e.Kind = SpawnerKind::Fly;
            else if (kind == "Tile")
                e.Kind = SpawnerKind::Tile;
            else
                f.Fail("kind", "expected Unit, Fly or Tile, got " + Quote(kind));
            e.At = Point2Of(f.Need("at"), f.Path("at"));
            for (std::size_t k = 0; const Json& u : ListOf(f.Need("units"), f.Path("units"))) {
                const std::string path = Item(f.Path("units"), k++);
                if (!u.is_string()) throw Fault{path, "expected a kind, got " + u.dump()};
                const std::optional<ThingKind> thing = Kind(u.get<std::string>(), path);
                const bool flier = thing->Type == SceneElementType::Airplane;
                // The comparison covers both directions at once: a Fly spawner with a Tank fails,
                // and so does a Unit or Tile spawner with a Plane. Bosses are refused by their
                // folder.
                if (thing->Folder != "Units" || flier != (e.Kind == SpawnerKind::Fly))
                    throw Fault{path, e.Kind == SpawnerKind::Fly
                                          ? "a Fly spawner sends fliers"
                                          : "this spawner puts ground units on the ground"};
                e.Units.push_back(u.get<std::string>());
            }
            if (e.Units.empty()) f.Fail("units", "a spawner needs a kind to spawn");
            e.Interval = f.Number("interval", 8);
            e.Delay = f.Number("delay", 5);
            // Both faults are reported under "interval". An interval of 0 is refused, while a
            // delay of 0 is fine.
            if (e.Interval <= 0 || e.Delay < 0)
                f.Fail("interval", "the interval is above 0 and the delay 0 or more");
            e.Max = f.Integer("max", 7);
            // Only a Tile spawner needs room for at least one unit; for the other two kinds the
            // value is stored unchecked.
            if (e.Kind == SpawnerKind::Tile && e.Max < 1) f.Fail("max", "at least 1");
            if (const Json* dir = f.Find("dir")) e.Dir = Point2Of(*dir, f.Path("dir"));
            // A direction is needed only for fliers. Either component may be 0, but not both.
            if (e.Kind == SpawnerKind::Fly && e.Dir.x == 0 && e.Dir.y == 0)
                f.Fail("dir", "a Fly spawner needs the direction its units fly");
            f.Done();
            _r.Spawners.push_back(e);
        }
    }

    void ReadPickups(Fields& root) {
        const Json* pickups = root.Find("pickups");
        if (!pickups) return;
        Fields f(*pickups, "pickups");
        // Filled locally and put into the record at the end, once every entry has passed.
        PickupArea area;
        area.Center = Point2Of(f.Need("center"), "pickups.center");
        area.Bounds = Point2Of(f.Need("bounds"), "pickups.bounds");
        area.ActiveMin = f.Number("activeMin", 6);
        for (std::size_t i = 0; const Json& e : ListOf(f.Need("entries"), "pickups.entries")) {
            const std::string path = Item("pickups.entries", i++);
            // The entries are bare lists, so position alone gives each number its meaning, and a
            // missing or extra one would shift the rest. Hence the exact size.
            if (!e.is_array() || e.size() != 7)
                throw Fault{path,
                            "expected [type, frequency, chance, minValue, maxValue, "
                            "minFall, maxFall], got " +
                                e.dump()};
            PickupEntry p;
            p.Type = Fields::NameOf<ConsumableType>(e[0], Item(path, 0));
            float v[6];
            // Shifted by one because element 0 is the type: v[0] is the frequency from element 1
            // and v[5] the longest fall from element 6.
            for (std::size_t k = 0; k < 6; ++k)
                v[k] = Fields::NumberOf(e[k + 1], Item(path, k + 1));
            // Sets the members by position, so the order of v must match their declaration order
            // in PickupEntry.
            p = {p.Type, v[0], v[1], v[2], v[3], v[4], v[5]};
            // The chance is a fraction: 0.25 passes, 25 does not. A minimum equal to its maximum
            // is allowed for both the value and the fall.
            if (p.Frequency <= 0 || p.Chance < 0 || p.Chance > 1 || p.MinValue > p.MaxValue ||
                p.MinFall <= 0 || p.MinFall > p.MaxFall)
                throw Fault{path, "frequency above 0, chance 0 to 1, min up to max, falls above 0"};
            area.Entries.push_back(p);
        }
        f.Done();
        _r.Pickups = area;
    }

    void ReadLimits(Fields& root) {
        // The defaults are set first and replaced one by one: {"Buildings": 3} gives 3 for the
        // buildings and leaves 8 for the tanks and planes.
        _r.WreckLimits = {{GarbageType::Buildings, 6}, {GarbageType::TanksAndPlanes, 8}};
        const Json* limits = root.Find("limits");
        if (!limits) return;
        if (!limits->is_object()) root.Fail("limits", "expected {\"Buildings\": n, ...}");
        for (const auto& [key, value] : limits->items()) {
            // The member names are themselves enum names, so NameOf refuses a misspelt one and no
            // Fields with its Done is needed.
            const GarbageType type = Fields::NameOf<GarbageType>(key, "limits." + key);
            if (!value.is_number_integer() || value.get<int>() < 0)
                throw Fault{"limits." + key, "expected a whole number, 0 or more"};
            _r.WreckLimits[type] = value.get<int>();
        }
    }

    void ReadScenery(Fields& root, std::string_view key, std::vector<SceneryEntry>& out,
                     bool trees) {
        const Json* list = root.Find(key);
        if (!list) return;
        const std::string field(key);
        for (std::size_t i = 0; const Json& e : ListOf(*list, field)) {
            const std::string path = Item(field, i++);
            if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[0].is_string())
                throw Fault{path, "expected [kind, x] or [kind, x, {\"front\": true}]"};
            SceneryEntry s{e[0].get<std::string>(), Fields::NumberOf(e[1], Item(path, 1)), false};
            // Trees must exist in the record's theme: an Oak in a Desert level is a fault. The
            // kinds of props are taken as written, without a lookup.
            if (trees) {
                const std::optional<ThingKind> kind = Kind(s.Kind, path);
                // Kind also accepts units, buildings and bosses, so a known name is not yet a
                // tree.
                if (kind->Folder != "Trees")
                    throw Fault{path, Quote(s.Kind) + " is not a tree; place it under place"};
            }
            if (e.size() == 3) {
                Fields f(e[2], Item(path, 2));
                s.InFront = f.Flag("front", false);
                f.Done();
            }
            out.push_back(s);
        }
    }

    // [from, to, surface]: the sea over the ground between from and to.
    void ReadWater(Fields& root) {
        const Json* water = root.Find("water");
        if (!water) return;
        // The presence of the member is enough for this fault, even if its list is empty.
        if (_r.Theme != LevelMode::Tropics)
            root.Fail("water", "only the Tropics have the art of a sea");
        for (std::size_t i = 0; const Json& w : ListOf(*water, "water")) {
            const std::string path = Item("water", i++);
            if (!w.is_array() || w.size() != 3)
                throw Fault{path, "expected [from, to, surface], got " + w.dump()};
            WaterEntry e{Fields::NumberOf(w[0], Item(path, 0)),
                         Fields::NumberOf(w[1], Item(path, 1)),
                         Fields::NumberOf(w[2], Item(path, 2))};
            if (e.From < 0 || e.To > _r.Length || e.To - e.From < 2)
                throw Fault{path, "a sea runs inside the level, at least 2 m long"};
            // Finds the lowest ground under the sea: the heights at both ends plus the terrain
            // points strictly between them. From 10 to 30 with ground 1 at both ends and a point
            // (20, -0.2), the seabed is -0.2, so a surface at 0.5 is accepted although both shores
            // lie higher.
            float seabed = std::min(_r.GroundAt(e.From), _r.GroundAt(e.To));
            for (engine::Vector2 p : _r.Terrain)
                if (p.x > e.From && p.x < e.To) seabed = std::min(seabed, p.y);
            if (e.Surface <= seabed || e.Surface >= LevelRecord::MaxHeight)
                throw Fault{Item(path, 2), "the surface lies over the seabed, under the ceiling"};
            _r.Water.push_back(e);
        }
    }

    void ReadTutorial(Fields& root) {
        const Json* steps = root.Find("tutorial");
        if (!steps) return;
        for (std::size_t i = 0; const Json& s : ListOf(*steps, "tutorial")) {
            const std::string path = Item("tutorial", i++);
            if (!s.is_array() || s.size() < 2 || s.size() > 3 || !s[1].is_string())
                throw Fault{path, "expected [time, key, highlight] or [time, \"End\"]"};
            TutorialStep step{Fields::NumberOf(s[0], Item(path, 0)), s[1].get<std::string>(), {}};
            if (s.size() == 3) {
                if (!s[2].is_string()) throw Fault{Item(path, 2), "expected a control's name"};
                step.Highlight = s[2].get<std::string>();
                // An empty name given explicitly fails here too, since no control is called that.
                if (!FindTutorialControl(step.Highlight))
                    throw Fault{Item(path, 2), "no control is called \"" + step.Highlight + "\""};
            }
            // Equal times are refused as well, so two steps cannot share a moment.
            if (!_r.Tutorial.empty() && step.Time <= _r.Tutorial.back().Time)
                throw Fault{path, "the steps come in time order"};
            // The highlight is empty at this point only if the third element was left out, which
            // is the short form meant for "End".
            if (step.Key != "End" && step.Highlight.empty())
                throw Fault{path, "a step other than End highlights a control"};
            _r.Tutorial.push_back(step);
        }
        // An empty list fails here too; a level without a tutorial leaves the member out.
        if (_r.Tutorial.empty() || _r.Tutorial.back().Key != "End")
            root.Fail("tutorial", "the last step is End");
    }

    // The rules the goals impose.
    void CheckGoal() const {
        // A second view of the root, used only to report faults. Its set of read names stays
        // empty, so Done must not be called on it.
        const Fields root(_json, "");
        switch (_r.Goal) {
            case EndgameMode::Survive:
                if (_r.DurationMin <= 0)
                    root.Fail("gm.durationMin", "a Survive level needs a duration above 0");
                break;
            case EndgameMode::KillTargets: {
                if (_r.Targets.empty())
                    root.Fail("gm.targets",
                              "a KillTargets level needs a target (with none the first kill wins)");
                for (std::size_t i = 0; i < _r.Targets.size(); ++i) {
                    // Ids are unique among the placed things, so the first match is the only one.
                    // Things without an id cannot match, because a target's id is never empty.
                    const auto it = std::find_if(_r.Place.begin(), _r.Place.end(),
                                                 [&](auto& p) { return p.Id == _r.Targets[i].Id; });
                    if (it == _r.Place.end())
                        throw Fault{Item("gm.targets", i) + ".id",
                                    "no placed thing has the id " + Quote(_r.Targets[i].Id)};
                    // Dereferenced without a test because ReadPlace has already refused unknown
                    // kinds.
                    if (!FindThingKind(it->Kind, _r.Era, _r.Theme)->Counted)
                        throw Fault{Item("gm.targets", i) + ".id", "a tree is no target"};
                }
                break;
            }
            case EndgameMode::FlyThrough:
                // Fail does not return, so the finish line is known to be set in the checks below.
                if (!_r.FinishX) root.Fail("finishX", "a FlyThrough level needs its finish line");
                // The plane turns back a little past the camera's side limits.
                if (*_r.FinishX <= _r.PlaneStart.x || *_r.FinishX > _r.Length ||
                    *_r.FinishX > _r.Limits.xMax())
                    root.Fail("finishX",
                              "the finish lies ahead of the start, inside the level and the "
                              "camera's limits");
                break;
            case EndgameMode::KillSelectedType: {
                if (_r.Amount < 1)
                    root.Fail("gm.amount",
                              "a KillSelectedType level needs an amount of 1 or "
                              "more (0 or less never ends by kills)");
                // A negative result means that a spawner supplies the type and any amount can be
                // reached; it must not be compared with the amount.
                const int obtainable = Obtainable(_r.TargetsType);
                if (obtainable >= 0 && _r.Amount > obtainable)
                    root.Fail("gm.amount",
                              "only " + std::to_string(obtainable) + " " +
                                  std::string(Enum<SceneElementType>::Name(_r.TargetsType)) +
                                  " can be killed in the level");
                break;
            }
            case EndgameMode::DestroyBuildings:
                // The -1 for an unbounded supply would pass for "none" in this test, but it cannot
                // occur: spawners accept only kinds from "Units", and none of those is a building.
                if (Obtainable(SceneElementType::Building) < 1)
                    root.Fail("place", "a DestroyBuildings level needs a building");
                break;
            case EndgameMode::KillAllUnits:
                if (!HasGroundUnitAtStart())
                    root.Fail("place",
                              "a KillAllUnits level needs a unit present at the start "
                              "(spawned units do not count)");
                break;
        }
        // The reverse of the rules above: a finish line or targets under another goal are refused
        // rather than ignored, so a wrong goal does not go unnoticed.
        if (_r.FinishX && _r.Goal != EndgameMode::FlyThrough)
            root.Fail("finishX", "only a FlyThrough level has a finish line");
        if (!_r.Targets.empty() && _r.Goal != EndgameMode::KillTargets)
            root.Fail("gm.targets", "only a KillTargets level has targets");
    }

    // How many of a type the level can give at most; -1 for no bound (a spawner makes them).
    int Obtainable(SceneElementType type) const {
        int n = 0;
        for (const PlacedThing& p : _r.Place) {
            // Counted is tested along with the type, as a placed tree would otherwise add to the
            // units.
            const ThingKind k = *FindThingKind(p.Kind, _r.Era, _r.Theme);
            if (k.Counted && k.Type == type) ++n;
        }
        // The maximum is taken as exclusive unless it equals the minimum: 2 to 5 adds 4, 3 to 3
        // adds 3, and 0 to 1 adds 0. Trees cannot occur in tiles, so Counted needs no test.
        for (const ScatterTile& t : _r.Tiles)
            for (const ScatterEntry& e : t.Units)
                if (FindThingKind(e.Kind, _r.Era, _r.Theme)->Type == type)
                    n += std::max(e.Min, e.Max - 1);
        // A single spawner that lists a matching kind removes the bound, whatever was counted
        // before and whatever its "max" says.
        for (const SpawnerEntry& s : _r.Spawners)
            for (const std::string& u : s.Units)
                if (FindThingKind(u, _r.Era, _r.Theme)->Type == type) return -1;
        return n;
    }

    // A unit the KillAllUnits rule counts: not a flier, not a building.
    bool HasGroundUnitAtStart() const {
        // Trees have the type Unit and are kept out by Counted alone. Bosses do count, as their
        // types are Tank and Cannon.
        auto counts = [&](const std::string& kind) {
            const ThingKind k = *FindThingKind(kind, _r.Era, _r.Theme);
            return k.Counted && k.Type != SceneElementType::Airplane &&
                   k.Type != SceneElementType::Building;
        };
        for (const PlacedThing& p : _r.Place)
            if (counts(p.Kind)) return true;
        // Only entries with a minimum above 0 are certain to put a unit down; one with 0 to 5 may
        // scatter none.
        for (const ScatterTile& t : _r.Tiles)
            for (const ScatterEntry& e : t.Units)
                if (e.Min > 0 && counts(e.Kind)) return true;
        return false;
    }

    // The returned optional is always filled, since an unknown name throws; callers dereference it
    // directly.
    std::optional<ThingKind> Kind(const std::string& name, const std::string& path) const {
        std::optional<ThingKind> kind = FindThingKind(name, _r.Era, _r.Theme);
        if (!kind)
            throw Fault{path, "no kind " + Quote(name) + " in era " + std::to_string(_r.Era) +
                                  " and the theme " + std::string(Enum<LevelMode>::Name(_r.Theme))};
        return kind;
    }

    // std::to_string writes six decimals, which are trimmed for the messages: "1.400000" becomes
    // "1.4", and "160.000000" becomes "160." and then "160". The point stops the trimming, so the
    // zeros of a whole number survive.
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // Follows from the strip and the soil described in ReadTerrain: a strip 2.5 m deep at the
    // highest point still reaches soil that starts 1 m under the lowest as long as the rise is at
    // most 1.5 m. The value leaves 0.1 m of overlap; a change to either depth must change it too.
    static constexpr float kGroundRise = 1.4f;

    // Both references belong to the caller and must outlive the reader, which LevelRecord::Read
    // creates only for a single call.
    const Json& _json;
    LevelRecord& _r;
};

}  // namespace

std::optional<LevelFault> LevelRecord::Read(std::string_view sceneName, const Json& json,
                                            LevelRecord& out) {
    // Clears what an earlier read left behind, because the reader appends to lists and leaves
    // absent members at their defaults.
    out = LevelRecord{};
    try {
        // Only Fault is caught; any other exception passes to the caller. When a fault is
        // returned, out is only partly filled and should not be used.
        RecordReader(json, out).Read(sceneName);
    } catch (const Fault& f) {
        return LevelFault{std::string(sceneName), f.Field, f.Problem};
    }
    return std::nullopt;
}

}  // namespace Skivra
