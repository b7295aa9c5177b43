/*
 * Checks how JSON files become templates and how templates become live objects. The fixture
 * registers component, record and enum names, then puts JSON text into `files`, from which
 * Resources::Load builds an object tree that it caches by path. World::Instantiate copies such a
 * tree, turns its inner references towards the copy, and runs Awake once the fields are in place.
 * The other tests cover the error lines, the depth limits, the refused paths, and templates that
 * refer to or contain other templates. Registration has to come before the first load, and
 * Resources::Clear before a path is loaded again with new text.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

// Rocket's value differs from its place in the list, so storing the position instead of the value
// would show.
enum class GunKind { MachineGun, Rocket = 5 };

// Puts a reference inside an element of a vector, where both the loading and the remapping of
// handles have to reach it.
struct GunPoint {
    Vector2 Offset;
    Handle<Transform> Anchor;
};

// Carries many kinds of field at once, so a single JSON object exercises them together. The
// initial values matter, because what the JSON leaves out keeps them.
class Gun : public Component {
public:
    float Cooldown = 1;
    int Ammo = 0;
    bool Automatic = false;
    std::string Sound;
    GunKind Kind = GunKind::MachineGun;
    Vector3 Recoil;
    std::vector<std::string> Tags;
    std::vector<GunPoint> Points;
    // Points at a shared, cached template. Copies keep the same pointer, while the handles below
    // are remapped to each copy's own objects.
    const Template* Projectile = nullptr;
    Handle<Transform> Muzzle;
    Handle<GameObject> Owner;
    Handle<Probe> Sensor;
    Color Tint;
    AnimationCurve Spread;
    Rect Limits;
    // Starts with no zeros, so a member kept from here can be told from one that was reset.
    Rect Bounds{1, 1, 1, 1};

    // Tells three cases apart for the tank: -1 means Awake never ran, 0 that it ran before the
    // fields were set, and 30 that it ran after.
    int awakeAmmo = -1;  // what Awake saw: fields are in place before it runs
    void Awake() override { awakeAmmo = Ammo; }
};

class TemplateTest : public CoreTest {
protected:
    // Types and fields are found by the strings registered here, so these have to match the
    // spelling in the JSON below.
    void SetUp() override {
        CoreTest::SetUp();
        // The listed names are also what the error for an unknown value offers as known.
        Registry::Enum<GunKind>("GunKind",
                                {{"MachineGun", GunKind::MachineGun}, {"Rocket", GunKind::Rocket}});
        Registry::Record<GunPoint>("GunPoint", [](Fields<GunPoint>& f) {
            f.Field("Offset", &GunPoint::Offset);
            f.Field("Anchor", &GunPoint::Anchor);
        });
        // awakeAmmo isn't registered, so no JSON can set it.
        Registry::Register<Gun>("Gun", [](Fields<Gun>& f) {
            f.Field("Cooldown", &Gun::Cooldown);
            f.Field("Ammo", &Gun::Ammo);
            f.Field("Automatic", &Gun::Automatic);
            f.Field("Sound", &Gun::Sound);
            f.Field("Kind", &Gun::Kind);
            f.Field("Recoil", &Gun::Recoil);
            f.Field("Tags", &Gun::Tags);
            f.Field("Points", &Gun::Points);
            f.Field("Projectile", &Gun::Projectile);
            f.Field("Muzzle", &Gun::Muzzle);
            f.Field("Owner", &Gun::Owner);
            f.Field("Sensor", &Gun::Sensor);
            f.Field("Tint", &Gun::Tint);
            f.Field("Spread", &Gun::Spread);
            f.Field("Limits", &Gun::Limits);
            f.Field("Bounds", &Gun::Bounds);
        });
        // Exists only as the target of the tank's Projectile.
        files["resources/Bullets/Bullet.json"] = R"({"name": "Bullet", "components": []})";
        // References start with "#" and follow child names from the root: "#" is the root itself,
        // "#Turret/Muzzle" a grandchild, "#Turret:Probe" a component on a child. They name
        // children that come later in the text, so they can be resolved only once those objects
        // exist. Tint starts with "#" too, so the field's type decides how a string is read. The
        // short vectors, the partial rectangle, the disabled Probe and the inactive Muzzle each
        // have a check in the tests below.
        files["resources/Units/Tank.json"] = R"({
            "name": "Tank", "tag": "Unit", "layer": "UI", "position": [1, 2, 3],
            "rotation": [0, 0, 90], "scale": [-1, 1],
            "components": [
                {"type": "Gun", "Cooldown": 0.25, "Ammo": 30, "Automatic": true,
                 "Sound": "Shot", "Kind": "Rocket", "Recoil": [0.5, 0], "Tags": ["a", "b"],
                 "Points": [{"Offset": [1, 2], "Anchor": "#Turret"},
                            {"Offset": {"x": 3}, "Anchor": null}],
                 "Projectile": "Bullets/Bullet", "Muzzle": "#Turret/Muzzle",
                 "Owner": "#", "Sensor": "#Turret:Probe", "Tint": "#FF800080",
                 "Spread": [[0, 1], {"time": 1, "value": 3}],
                 "Limits": [-5, 1.5, 40, 12], "Bounds": {"width": 4, "y": -2}}
            ],
            "children": [
                {"name": "Turret", "position": [0.2, 0.3, 0],
                 "components": [{"type": "Probe", "Label": "turret", "enabled": false}],
                 "children": [{"name": "Muzzle", "active": false}]}
            ]})";
    }
};

TEST_F(TemplateTest, LoadsEveryFieldKindAndCachesByPath) {
    LogCapture log;
    const Template* tank = Resources::Load("Units/Tank");
    ASSERT_NE(tank, nullptr);
    // The same pointer comes back, so templates can be compared by address, as the Projectile
    // checks do.
    EXPECT_EQ(Resources::Load("Units/Tank"), tank);
    EXPECT_TRUE(log.Lines().empty());

    const GameObject& root = tank->root();
    EXPECT_EQ(root.name(), "Tank");
    EXPECT_EQ(root.tag(), "Unit");
    EXPECT_EQ(root.layer(), 5);
    // The file gives only two numbers for the scale, and the missing z becomes 1. In Recoil below,
    // a missing z becomes 0.
    EXPECT_EQ(root.transform().localScale(), Vector3(-1, 1, 1));
    const Gun* gun = root.GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->Cooldown, 0.25f);
    EXPECT_EQ(gun->Ammo, 30);
    EXPECT_TRUE(gun->Automatic);
    EXPECT_EQ(gun->Sound, "Shot");
    EXPECT_EQ(gun->Kind, GunKind::Rocket);
    EXPECT_EQ(gun->Recoil, Vector3(0.5f, 0, 0));
    EXPECT_EQ(gun->Tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(gun->Points.size(), 2u);
    EXPECT_EQ(gun->Points[1].Offset, Vector2(3, 0));
    EXPECT_EQ(gun->Projectile, Resources::Load("Bullets/Bullet"));
    // Inside a template, handles point at the template's own objects; Instantiate is what moves
    // them to a copy.
    EXPECT_EQ(gun->Muzzle.get(), root.transform().Find("Turret/Muzzle"));
    EXPECT_EQ(gun->Owner.get(), &root);
    EXPECT_EQ(gun->Points[0].Anchor.get(), root.transform().Find("Turret"));
    // Two hex digits per channel with alpha last: FF is 255, 80 is 128, 00 is 0 and 80 is 128.
    EXPECT_EQ(gun->Tint, Color::FromBytes(255, 128, 0, 128));
    // The second key is written as an object and the first as a [time, value] pair; both forms end
    // up in one curve.
    EXPECT_FLOAT_EQ(gun->Spread.Evaluate(1), 3);
    EXPECT_EQ(gun->Spread.length(), 2);
    EXPECT_EQ(gun->Limits, Rect(-5, 1.5f, 40, 12));
    // The JSON sets width to 4 and y to -2 over the initial {1, 1, 1, 1}, so x and height stay 1.
    EXPECT_EQ(gun->Bounds, Rect(1, -2, 4, 1)) << "members left out keep their value";
    EXPECT_EQ(gun->awakeAmmo, -1) << "template objects never run";
}

TEST_F(TemplateTest, InstantiateRemapsReferencesIntoEachCopy) {
    const Template* tank = Resources::Load("Units/Tank");
    ASSERT_NE(tank, nullptr);
    GameObject* a = world().Instantiate(*tank);
    // The given position and angle replace those of the template's root, which are (1, 2, 3) and
    // 90 degrees. Two copies are made so that a handle pointing into the wrong one would be
    // noticed.
    GameObject* b = world().Instantiate(*tank, Vector3(10, 0, 0), 45);
    for (GameObject* copy : {a, b}) {
        EXPECT_EQ(copy->name(), "Tank");
        Gun* gun = copy->GetComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->awakeAmmo, 30) << "Awake ran inside Instantiate, after the fields";
        EXPECT_EQ(gun->Owner.get(), copy);
        EXPECT_EQ(gun->Muzzle.get(), copy->transform().Find("Turret/Muzzle"));
        EXPECT_EQ(gun->Points[0].Anchor.get(), copy->transform().Find("Turret"));
        Probe* sensor = copy->transform().Find("Turret")->gameObject().GetComponent<Probe>();
        EXPECT_EQ(gun->Sensor.get(), sensor);
        // The disabled state set in the file has to survive the copy, as does the inactive Muzzle
        // below.
        EXPECT_FALSE(sensor->enabled());
        EXPECT_EQ(gun->Projectile, Resources::Load("Bullets/Bullet")) << "assets are shared";
        EXPECT_FALSE(copy->transform().Find("Turret/Muzzle")->gameObject().activeSelf());
        EXPECT_EQ(gun->Limits, Rect(-5, 1.5f, 40, 12));
    }
    EXPECT_EQ(b->transform().position(), Vector3(10, 0, 0));
    EXPECT_NEAR(b->transform().eulerAngles().z, 45, 1e-4);
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));

    // A live object copies the same way, named as a clone.
    a->GetComponent<Gun>()->Ammo = 7;
    // The copy takes the live object's present state, so Ammo is 7 and not the template's 30. Its
    // Owner must be the new object, not the one it was copied from.
    GameObject* c = world().Instantiate(*a);
    EXPECT_EQ(c->name(), "Tank(Clone)");
    EXPECT_EQ(c->GetComponent<Gun>()->Ammo, 7);
    EXPECT_EQ(c->GetComponent<Gun>()->Owner.get(), c);
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsTheLocalPose) {
    const Template* tank = Resources::Load("Units/Tank");
    GameObject* holder = world().CreateGameObject("Holder");
    holder->transform().SetPosition({100, 0, 0});
    GameObject* copy = world().Instantiate(*tank, &holder->transform());
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // The tank keeps its local (1, 2, 3) under a holder that is only moved, so x becomes 100 + 1 =
    // 101.
    EXPECT_EQ(copy->transform().position(), Vector3(101, 2, 3));
}

// "children" nested `levels` deep: {"children": [{"children": [ ... {} ]}]}.
std::string NestedChildren(int levels) {
    // The innermost {} is an object as well, so the tree has levels + 1 objects: 0 gives "{}" and
    // 1 gives {"children": [{}]}. Each level costs two levels of JSON nesting, one for the object
    // and one for its array.
    std::string json;
    for (int i = 0; i < levels; ++i) json += R"({"children": [)";
    json += "{}";
    for (int i = 0; i < levels; ++i) json += "]}";
    return json;
}

TEST_F(TemplateTest, EachLoadErrorIsOneLineNamingFileAndField) {
    struct Case {
        const char* name;
        std::string json;
        // A part the logged line has to contain, not the whole line; some cases leave out the file
        // name or the end.
        const char* message;
    };
    // The brackets balance, so the depth is what fails here and not the syntax.
    const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    // Two separate depth limits are covered. 50,000 levels of children break the limit of 256 on
    // JSON nesting. 101 levels nest the JSON only 2 * 101 + 1 = 203 deep, which passes that one,
    // so the limit of 100 on objects has to catch them.
    const Case cases[] = {
        {"unknown component", R"({"components": [{"type": "Gunn"}]})",
         "Bad.json: GameObject: unknown component \"Gunn\""},
        {"unknown field", R"({"name": "T", "components": [{"type": "Gun", "Cooldwn": 1}]})",
         "Bad.json: T: Gun: unknown field \"Cooldwn\""},
        {"wrong type", R"({"name": "T", "components": [{"type": "Gun", "Cooldown": "x"}]})",
         "Bad.json: T: Gun.Cooldown: expected a number, got the string \"x\""},
        {"not an integer", R"({"name": "T", "components": [{"type": "Gun", "Ammo": 1.5}]})",
         "Bad.json: T: Gun.Ammo: expected an integer"},
        {"bad enum", R"({"name": "T", "components": [{"type": "Gun", "Kind": "Laser"}]})",
         "Bad.json: T: Gun.Kind: unknown GunKind value \"Laser\" (known: MachineGun, Rocket)"},
        {"wrong element", R"({"name": "T", "components": [{"type": "Gun", "Tags": ["a", 2]}]})",
         "Bad.json: T: Gun.Tags[1]: expected a string"},
        {"record field",
         R"({"name": "T", "components": [{"type": "Gun", "Points": [{"Ofset": [1, 2]}]}]})",
         "Bad.json: T: Gun.Points[0]: unknown field \"Ofset\" of GunPoint"},
        {"no such object", R"({"name": "T", "components": [{"type": "Gun", "Muzzle": "#Turret"}]})",
         "Bad.json: T: Gun.Muzzle: no object at \"#Turret\""},
        {"missing component", R"({"name": "T", "components": [{"type": "Gun", "Sensor": "#"}]})",
         "Bad.json: T: Gun.Sensor: \"T\" has no Probe"},
        {"not a reference", R"({"name": "T", "components": [{"type": "Gun", "Owner": "Turret"}]})",
         "Bad.json: T: Gun.Owner: expected a reference"},
        {"missing template",
         R"({"name": "T", "components": [{"type": "Gun", "Projectile": "Nope/Nothing"}]})",
         "Bad.json: T: Gun.Projectile: template \"Nope/Nothing\" is missing"},
        {"bad colour", R"({"name": "T", "components": [{"type": "Gun", "Tint": "#12345"}]})",
         "Bad.json: T: Gun.Tint: expected a colour"},
        {"short rectangle",
         R"({"name": "T", "components": [{"type": "Gun", "Limits": [0, 0, 10]}]})",
         "Bad.json: T: Gun.Limits: expected a rectangle: [x, y, width, height], got [0,0,10]"},
        {"rectangle member",
         R"({"name": "T", "components": [{"type": "Gun", "Limits": {"w": 3}}]})",
         "Bad.json: T: Gun.Limits: expected a rectangle"},
        {"bad curve key",
         R"({"name": "T", "components": [{"type": "Gun", "Spread": [[0, 1], [2]]}]})",
         "Bad.json: T: Gun.Spread[1]: expected a key"},
        {"unknown key", R"({"name": "T", "colour": 1})", "Bad.json: T: colour: unknown key"},
        {"unknown layer", R"({"name": "T", "layer": "Clouds"})",
         "Bad.json: T: layer: unknown layer \"Clouds\""},
        {"child error", R"({"name": "T", "children": [{"name": "C", "active": 1}]})",
         "Bad.json: T/C: active: expected true or false"},
        {"invalid JSON", R"({"name": )", "Bad.json: not valid JSON"},
        // Hostile files: each fails with one short line, and nothing is thrown.
        {"number beyond a double", R"({"name": "T", "position": [1e400, 0, 0]})",
         "Bad.json: not valid JSON: a number out of range at byte"},
        {"children 50,000 deep", NestedChildren(50000),
         "Bad.json: not valid JSON: nested deeper than 256 levels"},
        {"children just past the object limit", NestedChildren(101),
         "objects nest deeper than 100 levels"},
        {"a deep value in a field",
         R"({"name": "T", "components": [{"type": "Gun", "Recoil": )" + deepArray + "}]}",
         "Bad.json: not valid JSON: nested deeper"},
        {"a value dumped into the line",
         R"({"name": "T", "components": [{"type": "Gun", "Recoil": [[[[[[1]]]]], 2]}]})",
         "Gun.Recoil: expected [x, y, z], got [[[[...]]],2]"},
        {"a long name", R"({"name": "T", ")" + std::string(100000, 'k') + R"(": 1})",
         "(100000 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path and a failed load is remembered. Without this, the second case
        // would get the first one's null and log nothing.
        Resources::Clear();
        files["resources/Bad.json"] = c.json;
        // A new capture for each case, so the count of one line belongs to this load alone.
        LogCapture log;
        EXPECT_EQ(Resources::Load("Bad"), nullptr);
        // Stops here when the count is wrong, because the next lines read element 0.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].Text.find(c.message), std::string::npos) << log.Lines()[0].Text;
        // Holds even for the key of 100,000 bytes: long names and values are cut before they reach
        // the log.
        EXPECT_LT(log.Lines()[0].Text.size(), 300u);
        EXPECT_EQ(Resources::Load("Bad"), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u) << "a failed template is not read again";
    }
}

TEST_F(TemplateTest, AHundredLevelsOfObjectsIsStillATemplate) {
    // 99 levels and the innermost object make 100, which is just within the limit; the table above
    // has 101 levels failing.
    files["resources/Deep.json"] = NestedChildren(99);
    EXPECT_NE(Resources::Load("Deep"), nullptr);
}

TEST_F(TemplateTest, TemplatesInstancingTemplatesStopAtTheNestingLimit) {
    // Chain/0 holds an instance of Chain/1, which holds Chain/2, ... to Chain/<n>.
    const auto chain = [this](int n) {
        // Chain/0 is cached from the chain before, so without this the longer chain would never be
        // read.
        Resources::Clear();
        for (int i = 0; i < n; ++i)
            files["resources/Chain/" + std::to_string(i) + ".json"] =
                R"({"children": [{"template": "Chain/)" + std::to_string(i + 1) + R"("}]})";
        files["resources/Chain/" + std::to_string(n) + ".json"] = "{}";
    };
    // Files 0 to n are n + 1 templates, so this chain has exactly MaxTemplateNesting of them and
    // must still load.
    chain(Resources::MaxTemplateNesting - 1);
    EXPECT_NE(Resources::Load("Chain/0"), nullptr);
    chain(200);
    LogCapture log;
    // The limit is hit deep down the chain, and the failure has to travel up until the outermost
    // template fails too.
    EXPECT_EQ(Resources::Load("Chain/0"), nullptr);
    EXPECT_TRUE(log.Contains("templates nest deeper than 32"));
}

TEST_F(TemplateTest, PathsOutOfTheAssetFolderAreRefused) {
    // Both spellings exist, so a refusal can't be mistaken for a missing file, which would log
    // nothing.
    files["resources/../secrets.json"] = "{}";
    files["secrets.json"] = "{}";
    // The last path leads back to a template that does exist. It is refused all the same, so
    // climbing with ".." is what counts and not where the path ends.
    for (const char* path : {"../secrets", "Units/../../secrets", "Units/../Units/Tank"}) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("leads out of the asset folder")) << path;
    }
    // Reading plain text follows the same rule and reports a refusal as an empty optional.
    EXPECT_EQ(Resources::ReadText("scenes/../resources/Units/Tank.json"), std::nullopt);
    EXPECT_NE(Resources::ReadText("resources/Units/Tank.json"), std::nullopt);
    EXPECT_NE(Resources::Load("Units/Tank"), nullptr) << "ordinary paths still load";
}

TEST_F(TemplateTest, MissingTemplateIsSilentlyNone) {
    LogCapture log;
    // Asking for a missing template directly is quiet and leaves it to the caller to check for
    // null. A field that names a missing one is an error in the file that holds it, as the table
    // above shows.
    EXPECT_EQ(Resources::Load("No/Such"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplateTest, TemplatesMayReferToThemselvesButNotContainThemselves) {
    files["resources/Spawner.json"] =
        R"({"components": [{"type": "Gun", "Projectile": "Spawner"}]})";
    // The field needs only the template's address, so the name has to resolve to the template
    // still being loaded instead of starting a second load.
    const Template* spawner = Resources::Load("Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->root().GetComponent<Gun>()->Projectile, spawner);

    // Containing itself would need a tree without end, so this has to fail instead of recursing.
    files["resources/Nest.json"] = R"({"children": [{"template": "Nest"}]})";
    LogCapture log;
    EXPECT_EQ(Resources::Load("Nest"), nullptr);
    EXPECT_TRUE(log.Contains("contains an instance of itself"));
}

TEST_F(TemplateTest, NestedInstancesTakeOverridesAndOuterReferences) {
    // "name" and "position" replace those of the tank's root. The override keys pick a component:
    // "Gun" on that root, "Turret:Probe" on a child below it. The outer Gun's Owner reaches into
    // the nested instance by its new name, Lead.
    files["resources/Convoy.json"] = R"({
        "components": [{"type": "Gun", "Owner": "#Lead/Turret"}],
        "children": [{"template": "Units/Tank", "name": "Lead", "position": [5, 0, 0],
                      "override": {"Gun": {"Ammo": 99}, "Turret:Probe": {"Label": "lead"}}}]})";
    const Template* convoy = Resources::Load("Convoy");
    ASSERT_NE(convoy, nullptr);
    GameObject* copy = world().Instantiate(*convoy);
    Transform* lead = copy->transform().Find("Lead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->localPosition(), Vector3(5, 0, 0));
    Gun* leadGun = lead->gameObject().GetComponent<Gun>();
    EXPECT_EQ(leadGun->Ammo, 99);
    EXPECT_FLOAT_EQ(leadGun->Cooldown, 0.25f) << "what is not overridden stays";
    // Owner is "#" in the tank's file, so it means the root of the tank. Here that is Lead, not
    // the convoy's root, and it has to hold through both copies: tank into convoy, convoy into the
    // world.
    EXPECT_EQ(leadGun->Owner.get(), &lead->gameObject()) << "inner references follow the copy";
    EXPECT_EQ(lead->Find("Turret")->gameObject().GetComponent<Probe>()->Label, "lead");
    // The outer reference has to land on the turret in this copy too, although that object came
    // from another file.
    EXPECT_EQ(copy->GetComponent<Gun>()->Owner.get(), &lead->Find("Turret")->gameObject());
}

}  // namespace
}  // namespace engine::testing
