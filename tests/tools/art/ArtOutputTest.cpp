// Checks what the art step leaves in the build tree: the sprites the game asks for by name
// exist, plane skins are the same drawing in clearly different paint, animation frames really
// move, locked-plane icons are grey and background layers tile without a seam.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(SKIVRA_GENERATED_DIR) / "sprites";
const fs::path kArt = fs::path(SKIVRA_GENERATED_DIR) / "art";
constexpr int kPixelsPerMetre = 64;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool Empty() const { return pixels.empty(); }
};

Image Load(const std::string& name) {
    Image image;
    const fs::path file = kSprites / (name + ".png");
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot load " << file << ": " << IMG_GetError()
                      << " (the `sprites` target draws it)";
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ADD_FAILURE() << "cannot convert " << file << ": " << SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w * rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            image.pixels[static_cast<size_t>(y * rgba->w + x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

// Mean colour distance over the pixels both images cover, in 0..255.
double MeanColourDifference(const Image& a, const Image& b) {
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const Rgba& p = a.pixels[i];
        const Rgba& q = b.pixels[i];
        if (p.a < 128 || q.a < 128) continue;
        sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        ++count;
    }
    return count ? sum / count : 0;
}

int DifferentPixels(const Image& a, const Image& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const Rgba& p = a.pixels[i];
        const Rgba& q = b.pixels[i];
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) >
            24)
            ++count;
    }
    return count;
}

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Box Ink(const Image& image) {
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a >= 64) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

std::string PlaneSkin(const std::string& plane, int skin, int frame) {
    return "PlaneSprites/" + plane + "/Skins/" + std::to_string(skin) + "/" + std::to_string(frame);
}

const std::vector<std::string> kPlanes = {"Plane1", "Plane2",  "Plane3", "Plane4",
                                          "Plane5", "Plane6",  "Plane7", "Plane8",
                                          "Plane9", "Plane10", "Plane11"};

class PlaneArt : public ::testing::TestWithParam<std::string> {};

TEST_P(PlaneArt, SkinsAreOneDrawingInClearlyDifferentPaint) {
    const std::string plane = GetParam();
    std::vector<Image> skins;
    for (int skin = 0; skin < 3; ++skin) skins.push_back(Load(PlaneSkin(plane, skin, 0)));
    for (const Image& s : skins) ASSERT_FALSE(s.Empty());
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            ASSERT_EQ(skins[a].width, skins[b].width);
            ASSERT_EQ(skins[a].height, skins[b].height);
            // Same shape: the paint changes colours, never the outline.
            int alphaMismatch = 0;
            for (size_t i = 0; i < skins[a].pixels.size(); ++i)
                if (std::abs(skins[a].pixels[i].a - skins[b].pixels[i].a) > 8) ++alphaMismatch;
            EXPECT_EQ(alphaMismatch, 0) << plane << " skins " << a << " and " << b;
            EXPECT_GT(MeanColourDifference(skins[a], skins[b]), 18.0)
                << plane << " skins " << a << " and " << b << " look alike";
        }
}

TEST_P(PlaneArt, BodyFramesWobbleAndPropellerTurns) {
    const std::string plane = GetParam();
    for (int skin = 0; skin < 3; ++skin) {
        const Image f0 = Load(PlaneSkin(plane, skin, 0));
        const Image f1 = Load(PlaneSkin(plane, skin, 1));
        const Image f2 = Load(PlaneSkin(plane, skin, 2));
        ASSERT_FALSE(f0.Empty() || f1.Empty() || f2.Empty());
        EXPECT_GT(DifferentPixels(f0, f1), 20) << plane << " skin " << skin;
        EXPECT_GT(DifferentPixels(f1, f2), 20) << plane << " skin " << skin;
        // A wobble, not a different plane.
        EXPECT_LT(DifferentPixels(f0, f1), f0.width * f0.height / 8) << plane;
    }
    const Image p0 = Load("PlaneSprites/" + plane + "/Propeller/0");
    const Image p1 = Load("PlaneSprites/" + plane + "/Propeller/1");
    const Image body = Load(PlaneSkin(plane, 0, 0));
    ASSERT_FALSE(p0.Empty() || p1.Empty() || body.Empty());
    EXPECT_EQ(p0.width, body.width) << "the propeller shares the body's canvas";
    EXPECT_EQ(p0.height, body.height);
    EXPECT_GT(DifferentPixels(p0, p1), 30) << plane;
    // The propeller sits on the nose: the right end of the body.
    const Box prop = Ink(p0);
    const Box hull = Ink(body);
    EXPECT_GT(prop.left, hull.left + hull.Width() * 3 / 4) << plane;
    EXPECT_LT(prop.Width(), 16) << plane << " propeller seen from the side is thin";
}

TEST_P(PlaneArt, LengthIsThatOfAFighter) {
    const Box hull = Ink(Load(PlaneSkin(GetParam(), 0, 0)));
    EXPECT_GE(hull.Width(), static_cast<int>(1.75 * kPixelsPerMetre)) << GetParam();
    EXPECT_LE(hull.Width(), static_cast<int>(2.5 * kPixelsPerMetre)) << GetParam();
}

TEST_P(PlaneArt, ShopIconsInColourAndInGrey) {
    const std::string plane = GetParam();
    const Image colour = Load("ui/" + plane);
    const Image grey = Load("ui/" + plane + "Gray");
    ASSERT_FALSE(colour.Empty() || grey.Empty());
    int saturated = 0;
    for (const Rgba& p : colour.pixels)
        if (p.a > 128 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40) ++saturated;
    EXPECT_GT(saturated, 200) << plane << " icon has colour";
    int tinted = 0;
    for (const Rgba& p : grey.pixels)
        if (p.a > 0 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 3) ++tinted;
    EXPECT_EQ(tinted, 0) << plane << " grey icon still has colour";
}

INSTANTIATE_TEST_SUITE_P(AllPlanes, PlaneArt, ::testing::ValuesIn(kPlanes));

// An upgrade looks like one: no plane is drawn shorter than the tier below it.
TEST(PlaneTiers, NoPlaneIsShorterThanTheOneBelowIt) {
    int previous = 0;
    std::string below;
    for (const std::string& plane : kPlanes) {
        const Image image = Load(PlaneSkin(plane, 0, 0));
        ASSERT_FALSE(image.Empty()) << plane;
        const int length = Ink(image).Width();
        EXPECT_GE(length, previous) << plane << " is shorter than " << below;
        previous = length;
        below = plane;
    }
}

// Every tier has its own outline at game scale: of the pixels either plane's body covers (skin 0,
// frame 0, the propeller drawn apart), at least 16 % belong to only one of them. Planes sharing
// wings, tail or canopy come out near 13-15 %.
TEST(PlaneTiers, EveryTwoPlanesHaveTheirOwnSilhouette) {
    std::vector<std::vector<bool>> shapes;
    for (const std::string& plane : kPlanes) {
        const Image image = Load(PlaneSkin(plane, 0, 0));
        ASSERT_FALSE(image.Empty()) << plane;
        std::vector<bool> shape;
        for (const Rgba& p : image.pixels) shape.push_back(p.a >= 128);
        shapes.push_back(shape);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            ASSERT_EQ(shapes[i].size(), shapes[j].size()) << kPlanes[i] << " / " << kPlanes[j];
            int either = 0, one = 0;
            for (size_t k = 0; k < shapes[i].size(); ++k) {
                either += shapes[i][k] || shapes[j][k];
                one += shapes[i][k] != shapes[j][k];
            }
            ASSERT_GT(either, 0);
            EXPECT_GE(static_cast<double>(one) / either, 0.16)
                << kPlanes[i] << " and " << kPlanes[j] << " have almost the same outline";
        }
    }
}

// Parallax layers and the ground strip repeat side by side: the first and last columns must
// continue each other.
TEST(BackgroundArt, LayersTileWithoutASeam) {
    for (const char* theme : {"Autumn", "Desert", "Winter", "Tropics"}) {
        for (const char* layer : {"HillsFar", "HillsNear", "Ground"}) {
            const std::string name = std::string("Backgrounds/") + theme + "/" + layer;
            const Image image = Load(name);
            ASSERT_FALSE(image.Empty()) << name;
            int seam = 0;
            for (int y = 0; y < image.height; ++y) {
                const Rgba& l = image.At(0, y);
                const Rgba& r = image.At(image.width - 1, y);
                if (std::abs(l.a - r.a) > 96 ||
                    (l.a > 128 && r.a > 128 &&
                     std::abs(l.r - r.r) + std::abs(l.g - r.g) + std::abs(l.b - r.b) > 90))
                    ++seam;
            }
            EXPECT_LE(seam, image.height / 40) << name << " does not tile";
        }
    }
}

TEST(BackgroundArt, GroundStripIsSolidBelowItsSurface) {
    for (const char* theme : {"Autumn", "Desert", "Winter", "Tropics"}) {
        const Image ground = Load(std::string("Backgrounds/") + theme + "/Ground");
        ASSERT_FALSE(ground.Empty());
        int holes = 0;
        for (int y = 48; y < ground.height; ++y)
            for (int x = 0; x < ground.width; ++x)
                if (ground.At(x, y).a < 250) ++holes;
        EXPECT_EQ(holes, 0) << theme;
        int sky = 0;
        for (int x = 0; x < ground.width; ++x)
            if (ground.At(x, 2).a < 10) ++sky;
        EXPECT_GT(sky, ground.width * 3 / 4) << theme << " leaves the sky above the grass";
    }
}

// The land under a hills layer shows below the layer's bottom edge: every part of it must be
// the colour the hills end in, or the view shows pale blocks and a hard line at their foot.
TEST(BackgroundArt, LandUnderTheHillsContinuesTheirFoot) {
    for (const char* theme : {"Plants", "Autumn", "Desert", "Winter", "Tropics"}) {
        for (const char* layer : {"HillsFar", "HillsNear"}) {
            const std::string name = std::string("Backgrounds/") + theme + "/" + layer;
            const Image hills = Load(name);
            const Image fill = Load(name + "Fill");
            ASSERT_FALSE(hills.Empty() || fill.Empty()) << name;
            // The level tucks the fill's top a twentieth of the tile behind the hills: that
            // much of them must be solid all along.
            for (int y = hills.height - hills.height / 16; y < hills.height; ++y)
                for (int x = 0; x < hills.width; ++x)
                    ASSERT_GE(hills.At(x, y).a, 250) << name << " is not solid along its foot";
            double foot[3] = {0, 0, 0};
            int count = 0;
            for (int y = hills.height - 6; y < hills.height; ++y)
                for (int x = 0; x < hills.width; ++x, ++count) {
                    const Rgba& p = hills.At(x, y);
                    foot[0] += p.r, foot[1] += p.g, foot[2] += p.b;
                }
            for (double& c : foot) c /= count;
            // Blocks a quarter of the tile across, so a hedge line is not a fault but a field is.
            const int block = fill.width / 4;
            int worst = 0;
            for (int by = 0; by + block <= fill.height; by += block / 2)
                for (int bx = 0; bx + block <= fill.width; bx += block / 2) {
                    double sum[3] = {0, 0, 0};
                    for (int y = by; y < by + block; ++y)
                        for (int x = bx; x < bx + block; ++x) {
                            const Rgba& p = fill.At(x, y);
                            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
                        }
                    double off = 0;
                    for (int c = 0; c < 3; ++c) off += std::abs(sum[c] / (block * block) - foot[c]);
                    worst = std::max(worst, static_cast<int>(off));
                }
            EXPECT_LE(worst, 12) << name << "Fill does not match the foot of its hills";
        }
    }
}

TEST(UiArt, ButtonStatesLookDifferent) {
    for (const char* base : {"Button", "ButtonBuy", "ButtonSquare"}) {
        const Image normal = Load(std::string("ui/") + base);
        ASSERT_FALSE(normal.Empty()) << base;
        for (const char* state : {"Hover", "Pressed", "Disabled"}) {
            const Image other = Load(std::string("ui/") + base + state);
            ASSERT_FALSE(other.Empty()) << base << state;
            EXPECT_GT(DifferentPixels(normal, other), normal.width * normal.height / 4)
                << base << state;
        }
    }
}

const std::vector<std::string> kEras = {"E1", "E2", "E3", "E4"};
const std::vector<std::string> kThemes = {"Autumn", "Desert", "Winter", "Tropics"};

// Sprites the game's code asks for by name; a missing one shows as a placeholder in play.
TEST(UiArt, EverySpriteTheInterfaceNamesExists) {
    std::vector<std::string> names = {"LevelCompleted",
                                      "LevelUnavailable",
                                      "SelectedLevel",
                                      "CurrentLevel",
                                      "UnitIcon",
                                      "TankIcon",
                                      "CannonIcon",
                                      "AirplaneIcon",
                                      "BuildingIcon",
                                      "CursorCrosshair",
                                      "CursorArrow",
                                      "ItemFuel",
                                      "ItemRepairs",
                                      "ItemBomb1",
                                      "ItemBomb2",
                                      "ItemBomb3",
                                      "ItemBombPremium",
                                      "ItemBombBase",
                                      "Money",
                                      "Experience",
                                      "Level",
                                      "Logo",
                                      "LowHealthOverlay",
                                      "TargetArrow",
                                      "PlaneArrow",
                                      "PauseButton",
                                      "StickBase",
                                      "StickKnob",
                                      "BombToggle",
                                      "BombToggleSelected",
                                      "SkinSwatch",
                                      "BarBackground",
                                      "BarHealth",
                                      "BarFuel",
                                      "BarXp",
                                      "SliderTrack",
                                      "SliderHandle",
                                      "ToggleOn",
                                      "ToggleOff",
                                      "ArrowLeft",
                                      "ArrowRight"};
    for (const char* property : {"Armor", "Fuel", "Speed", "Maneuverability", "BombDamage",
                                 "BombAttackSpeed", "MachinegunDamage", "RocketDamage"})
        names.push_back(std::string("Property") + property);
    for (const std::string& name : names) {
        const Image image = Load("ui/" + name);
        ASSERT_FALSE(image.Empty()) << name;
        int ink = 0;
        for (const Rgba& p : image.pixels)
            if (p.a > 128) ++ink;
        EXPECT_GT(ink, 40) << "ui/" << name << " is blank";
    }
}

// The map shows level states by shape as well as colour: their outlines must differ.
TEST(UiArt, LevelStatesDifferInShape) {
    const std::vector<std::string> states = {"LevelCompleted", "LevelUnavailable", "SelectedLevel",
                                             "CurrentLevel"};
    std::vector<Image> images;
    for (const std::string& s : states) images.push_back(Load("ui/" + s));
    for (const Image& i : images) ASSERT_FALSE(i.Empty());
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b) {
            ASSERT_EQ(images[a].pixels.size(), images[b].pixels.size());
            int shapeDifference = 0;
            for (size_t i = 0; i < images[a].pixels.size(); ++i)
                if ((images[a].pixels[i].a > 128) != (images[b].pixels[i].a > 128))
                    ++shapeDifference;
            EXPECT_GT(shapeDifference, 150) << states[a] << " and " << states[b];
        }
}

// The map writes each level's number in dark ink (0.12, 0.14, 0.1) over the middle of its
// state sprite: the middle must be clear of other drawing and light enough to read it on
// (a contrast of at least 3 : 1 on nearly every pixel), whatever the state.
TEST(UiArt, TheLevelNumberReadsOnEveryState) {
    const auto luminance = [](double r, double g, double b) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const double ink = luminance(0.12, 0.14, 0.1);
    for (const char* state :
         {"LevelCompleted", "LevelUnavailable", "SelectedLevel", "CurrentLevel"}) {
        const Image image = Load(std::string("ui/") + state);
        ASSERT_EQ(image.width, 80) << state;
        int pixels = 0;
        int readable = 0;
        for (int y = 28; y < 48; ++y)
            for (int x = 24; x < 48; ++x) {
                const Rgba& p = image.At(x, y);
                ++pixels;
                const double back = luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0);
                if (p.a > 200 && (back + 0.05) / (ink + 0.05) >= 3) ++readable;
            }
        EXPECT_GE(readable, pixels * 9 / 10) << state;
    }
}

// Sizes in metres, from the ink of the picture at 64 px per metre.
struct SizeRule {
    std::string sprite;
    double minWidth, maxWidth, minHeight, maxHeight;
};

TEST(WorldArt, SizesFollowTheScale) {
    std::vector<SizeRule> rules;
    for (const std::string& e : kEras) {
        const std::string u = "Units/" + e + "/";
        rules.push_back({u + "Soldier/Body/0", 0.3, 0.6, 0.8, 1.0});
        rules.push_back({u + "Gunner/Body/0", 0.3, 0.65, 0.8, 1.05});
        rules.push_back({u + "Tank/Hull/0", 2.2, 2.8, 0.6, 1.1});
        rules.push_back({u + "Cannon/Base", 1.0, 1.8, 0.5, 1.1});
        rules.push_back({u + "Plane/Body", 1.7, 2.4, 0.4, 1.2});
        rules.push_back({u + "Balloon", 1.1, 1.6, 1.8, 2.4});
    }
    for (const fs::directory_entry& era : fs::directory_iterator(kSprites / "Buildings"))
        for (const fs::directory_entry& b : fs::directory_iterator(era.path()))
            rules.push_back(
                {"Buildings/" + era.path().filename().string() + "/" + b.path().stem().string(),
                 2.5, 5.2, 1.7, 4.0});
    for (const char* bomb : {"BombBase", "Bomb1", "Bomb2", "Bomb3", "BombPremium"})
        rules.push_back({std::string("Weapons/Bombs/") + bomb, 0.3, 0.65, 0.1, 0.5});
    for (const char* crate : {"Bomb1", "Bomb2", "Bomb3", "Bomb4", "Repairs", "Fuel", "Mine"})
        rules.push_back({std::string("Pickups/") + crate, 0.4, 0.7, 0.45, 0.7});
    for (const SizeRule& rule : rules) {
        const Image image = Load(rule.sprite);
        ASSERT_FALSE(image.Empty()) << rule.sprite;
        const Box ink = Ink(image);
        const double w = ink.Width() / double(kPixelsPerMetre);
        const double h = ink.Height() / double(kPixelsPerMetre);
        EXPECT_TRUE(w >= rule.minWidth && w <= rule.maxWidth)
            << rule.sprite << " is " << w << " m wide";
        EXPECT_TRUE(h >= rule.minHeight && h <= rule.maxHeight)
            << rule.sprite << " is " << h << " m high";
    }
}

// Turning parts point left from their pivot, the canvas centre: a barrel drawn the other way
// would aim away from the player.
TEST(WorldArt, TurningPartsPointLeftFromTheirPivot) {
    std::vector<std::string> parts;
    for (const std::string& e : kEras)
        for (const char* part : {"Soldier/Arm", "Gunner/Arm", "Tank/Turret", "Cannon/Barrel"})
            parts.push_back("Units/" + e + "/" + part);
    for (const char* part : {"ArmouredTrain/Turret", "HeavyTank/Turret", "HeavyTank/HullGun",
                             "FortressGun/Barrel", "Battleship/Turret", "Battleship/AAGun"})
        parts.push_back(std::string("Bosses/") + part);
    for (const std::string& name : parts) {
        const Image image = Load(name);
        ASSERT_FALSE(image.Empty()) << name;
        const Box ink = Ink(image);
        const int centre = image.width / 2;
        EXPECT_GT(centre - ink.left, 1.3 * (ink.right - centre)) << name;
    }
}

// The parts files say how separate sprites fit together; every sprite they name exists and
// every part's pivot lands on its base.
TEST(WorldArt, PartsFilesNameRealSpritesAndPlacePartsOnTheirBase) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kArt)) {
        if (entry.path().filename() != "parts.json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json wholes = nlohmann::json::parse(in);
        for (const auto& [whole, layout] : wholes.items()) {
            const Image base = Load(layout.at("base").get<std::string>());
            ASSERT_FALSE(base.Empty()) << whole;
            for (const auto& part : layout.at("parts")) {
                const std::string sprite = part.at("sprite").get<std::string>();
                EXPECT_FALSE(Load(sprite).Empty()) << whole << ": " << sprite;
                const double x = part.at("offset")[0].get<double>() * kPixelsPerMetre;
                const double y = part.at("offset")[1].get<double>() * kPixelsPerMetre;
                EXPECT_LE(std::abs(x), base.width / 2.0) << whole << ": " << sprite;
                EXPECT_LE(std::abs(y), base.height / 2.0) << whole << ": " << sprite;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// Animations whose frames must really change, and pairs that must share a canvas so one can
// replace the other in place (a tree and its bent self, a building and its ruin).
TEST(WorldArt, FramesMoveAndReplacementsShareTheirCanvas) {
    std::vector<std::vector<std::string>> animations;
    for (const std::string& e : kEras) {
        for (const char* kind : {"Soldier", "Gunner"}) {
            std::vector<std::string> frames;
            for (int f = 0; f < 4; ++f)
                frames.push_back("Units/" + e + "/" + kind + "/Body/" + std::to_string(f));
            animations.push_back(frames);
        }
        animations.push_back({"Units/" + e + "/Tank/Hull/0", "Units/" + e + "/Tank/Hull/1"});
        animations.push_back(
            {"Units/" + e + "/Plane/Propeller/0", "Units/" + e + "/Plane/Propeller/1"});
    }
    animations.push_back(
        {"Effects/Napalm/0", "Effects/Napalm/1", "Effects/Napalm/2", "Effects/Napalm/3"});
    animations.push_back({"Effects/MuzzleFlash/0", "Effects/MuzzleFlash/1"});
    animations.push_back({"Props/Bird/0", "Props/Bird/1"});
    for (const auto& frames : animations)
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const Image a = Load(frames[i]);
            const Image b = Load(frames[i + 1]);
            ASSERT_FALSE(a.Empty() || b.Empty()) << frames[i];
            ASSERT_EQ(a.width, b.width) << frames[i];
            ASSERT_EQ(a.height, b.height) << frames[i];
            EXPECT_GT(DifferentPixels(a, b), 10) << frames[i] << " and " << frames[i + 1];
        }

    std::vector<std::pair<std::string, std::string>> replacements;
    for (const fs::directory_entry& theme : fs::directory_iterator(kSprites / "Trees"))
        for (const fs::directory_entry& tree : fs::directory_iterator(theme.path())) {
            const std::string stem = tree.path().stem().string();
            if (stem.size() > 4 && stem.substr(stem.size() - 4) == "Bent") continue;
            const std::string dir = "Trees/" + theme.path().filename().string() + "/";
            replacements.push_back({dir + stem, dir + stem + "Bent"});
        }
    for (const fs::directory_entry& era : fs::directory_iterator(kSprites / "Buildings"))
        for (const fs::directory_entry& b : fs::directory_iterator(era.path())) {
            const std::string rest =
                era.path().filename().string() + "/" + b.path().stem().string();
            replacements.push_back({"Buildings/" + rest, "Wrecks/" + rest});
        }
    EXPECT_GE(replacements.size(), 8u + 12u);
    for (const auto& [whole, replacement] : replacements) {
        const Image a = Load(whole);
        const Image b = Load(replacement);
        ASSERT_FALSE(a.Empty() || b.Empty()) << whole;
        EXPECT_EQ(a.width, b.width) << whole;
        EXPECT_EQ(a.height, b.height) << whole;
        EXPECT_GT(DifferentPixels(a, b), a.width * a.height / 20) << replacement;
    }
}

// Every theme has the full set of layers, clouds and props a level scene uses.
TEST(BackgroundArt, EveryThemeHasItsLayersAndProps) {
    for (const std::string& theme : kThemes) {
        for (const char* layer :
             {"Sky", "Sun", "HillsFar", "HillsNear", "Ground", "Cloud0", "Cloud1", "Cloud2"})
            EXPECT_FALSE(Load("Backgrounds/" + theme + "/" + layer).Empty()) << theme << layer;
        int props = 0;
        for (const fs::directory_entry& p : fs::directory_iterator(kSprites / "Props" / theme))
            if (p.path().extension() == ".png") ++props;
        EXPECT_GE(props, 4) << theme;
    }
}

// Relative luminance of a colour (sRGB), 0..1.
double Luminance(const Rgba& p) {
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

// Mean luminance of the opaque pixels.
double MeanLuminance(const Image& image) {
    double sum = 0;
    int count = 0;
    for (const Rgba& p : image.pixels)
        if (p.a >= 200) {
            sum += Luminance(p);
            ++count;
        }
    return count ? sum / count : 0;
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The top of a ground strip, where units stand: its opaque pixels from the first opaque row
// down half a metre (the lip above the walking surface and the surface itself).
Image GroundTop(const Image& strip) {
    int first = 0;
    while (first < strip.height) {
        bool opaque = false;
        for (int x = 0; x < strip.width && !opaque; ++x) opaque = strip.At(x, first).a >= 200;
        if (opaque) break;
        ++first;
    }
    Image top;
    top.width = strip.width;
    top.height = std::min(32, strip.height - first);
    for (int y = first; y < first + top.height; ++y)
        for (int x = 0; x < strip.width; ++x) top.pixels.push_back(strip.At(x, y));
    return top;
}

// The share of a unit's opaque pixels that melt into a backdrop of the given luminance
// (within a contrast ratio of 1.25 of it): paint the eye cannot tell from the ground.
double BlendingShare(const Image& unit, double backdrop) {
    int blended = 0, count = 0;
    for (const Rgba& p : unit.pixels)
        if (p.a >= 200) {
            ++count;
            if (ContrastRatio(Luminance(p), backdrop) < 1.25) ++blended;
        }
    return count ? static_cast<double>(blended) / count : 1;
}

// An enemy must stand out from what it is seen against: the near hills behind it and the top
// of the ground strip it stands on. On the whole it is at least 1.5 times lighter or darker
// than each, and no more than a fifth of its paint melts into either (tan on sand, white on
// snow).
TEST(WorldArt, EnemiesStandOutFromTheirTheme) {
    for (size_t i = 0; i < kEras.size(); ++i) {
        const Image hills = Load("Backgrounds/" + kThemes[i] + "/HillsNear");
        const Image ground = Load("Backgrounds/" + kThemes[i] + "/Ground");
        ASSERT_FALSE(hills.Empty());
        ASSERT_FALSE(ground.Empty());
        const std::pair<const char*, double> backdrops[] = {
            {"near hills", MeanLuminance(hills)}, {"ground", MeanLuminance(GroundTop(ground))}};
        for (const char* unit :
             {"Soldier/Body/0", "Gunner/Body/0", "Tank/Hull/0", "Tank/Turret", "Cannon/Base"}) {
            const std::string name = "Units/" + kEras[i] + "/" + unit;
            const Image image = Load(name);
            ASSERT_FALSE(image.Empty()) << name;
            for (const auto& [what, backdrop] : backdrops) {
                EXPECT_GE(ContrastRatio(MeanLuminance(image), backdrop), 1.5)
                    << name << " against the " << kThemes[i] << " " << what << ": unit "
                    << MeanLuminance(image) << ", backdrop " << backdrop;
                EXPECT_LE(BlendingShare(image, backdrop), 0.2)
                    << name << " melts into the " << kThemes[i] << " " << what;
            }
        }
    }
}

// How much lighter a unit's top edge is than the surface just under it: in every column, the
// mean luminance 2-3 px under the first opaque pixel (the outline) against 5-8 px under it.
double TopRimLift(const Image& image) {
    double rim = 0, below = 0;
    int rimCount = 0, belowCount = 0;
    for (int x = 0; x < image.width; ++x) {
        int first = -1;
        for (int y = 0; y < image.height && first < 0; ++y)
            if (image.At(x, y).a >= 200) first = y;
        if (first < 0) continue;
        for (int y = first + 2; y < std::min(image.height, first + 9); ++y) {
            const Rgba& p = image.At(x, y);
            if (p.a < 200 || y == first + 4) continue;
            if (y < first + 4) {
                rim += Luminance(p);
                ++rimCount;
            } else {
                below += Luminance(p);
                ++belowCount;
            }
        }
    }
    if (!rimCount || !belowCount) return 0;
    return ContrastRatio(rim / rimCount, below / belowCount) *
           (rim / rimCount >= below / belowCount ? 1 : -1);
}

// Ground units are lit from above: a lighter rim runs along their top edges, so they stand off
// the ground and hills behind them in every era.
TEST(WorldArt, GroundUnitsHaveALighterTopRim) {
    for (const std::string& era : kEras) {
        double sum = 0;
        int count = 0;
        for (const char* unit :
             {"Soldier/Body/0", "Gunner/Body/0", "Tank/Hull/0", "Tank/Turret", "Cannon/Base"}) {
            const std::string name = "Units/" + era + "/" + unit;
            const Image image = Load(name);
            ASSERT_FALSE(image.Empty()) << name;
            const double lift = TopRimLift(image);
            EXPECT_GE(lift, 1.04) << name << ": its top edge is not lighter than below it";
            sum += lift;
            ++count;
        }
        EXPECT_GE(sum / count, 1.3) << era << ": the units' top rims are too faint to see";
    }
}

// The colour most of a sprite's opaque pixels share (its main paint), to 8 levels a channel.
Rgba MainColour(const Image& image) {
    std::vector<int> counts(32 * 32 * 32, 0);
    for (const Rgba& p : image.pixels)
        if (p.a >= 200) ++counts[static_cast<size_t>((p.r / 8) * 1024 + (p.g / 8) * 32 + p.b / 8)];
    const size_t best =
        static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return {static_cast<int>(best / 1024) * 8 + 4, static_cast<int>(best / 32 % 32) * 8 + 4,
            static_cast<int>(best % 32) * 8 + 4, 255};
}

int Distance(const Rgba& p, const Rgba& q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

int CountNear(const Image& image, const Rgba& colour, int within) {
    int count = 0;
    for (const Rgba& p : image.pixels)
        if (p.a >= 200 && Distance(p, colour) <= within) ++count;
    return count;
}

// Friend and foe: the enemy's planes wear one livery in every era (a charcoal body, a red nose
// and tail band, the red diamond), and no skin of the player's planes is painted near either.
TEST(WorldArt, EnemyPlanesWearOneLiveryThePlayerNeverWears) {
    const Rgba livery{0x3b, 0x3e, 0x45, 255};
    const Rgba enemyRed{0xc8, 0x37, 0x2d, 255};
    for (const std::string& era : kEras) {
        const Image body = Load("Units/" + era + "/Plane/Body");
        ASSERT_FALSE(body.Empty()) << era;
        EXPECT_LE(Distance(MainColour(body), livery), 24) << era << " is not in the livery";
        EXPECT_GT(CountNear(body, enemyRed, 40), 150) << era << " lacks the red";
    }
    for (const std::string& plane : kPlanes)
        for (int skin = 0; skin < 3; ++skin) {
            const Image image = Load(PlaneSkin(plane, skin, 0));
            ASSERT_FALSE(image.Empty()) << plane;
            const Rgba main = MainColour(image);
            EXPECT_GT(Distance(main, livery), 90) << plane << " skin " << skin;
            EXPECT_GT(Distance(main, enemyRed), 90) << plane << " skin " << skin;
            EXPECT_LT(CountNear(image, enemyRed, 40), 150)
                << plane << " skin " << skin << " wears the enemy's red";
        }
}

// Which edges of a sprite's canvas its drawing says it may touch (`data-edges` on the <svg>:
// "bottom" for what stands on the ground, "left right" for what tiles, "all" for what fills
// its canvas). Plane sprites come from one drawing per plane.
std::vector<std::string> AllowedEdges(const fs::path& png) {
    std::string rel = fs::relative(png, kSprites).replace_extension("").generic_string();
    if (rel.rfind("PlaneSprites/", 0) == 0)
        rel = rel.substr(0, rel.find('/', std::string("PlaneSprites/").size()));
    std::ifstream in(kArt / (rel + ".svg"));
    if (!in) return {"all"};  // not drawn by the generator (none so far): nothing to hold it to
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t svg = text.find("<svg");
    const size_t end = text.find('>', svg);
    const size_t attr = text.find("data-edges=\"", svg);
    if (svg == std::string::npos || attr == std::string::npos || attr > end) return {};
    const size_t from = attr + std::string("data-edges=\"").size();
    std::vector<std::string> words;
    std::string word;
    for (size_t i = from; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += text[i];
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The edges an image's paint touches (a pixel at least a quarter opaque on the outer row).
std::vector<std::string> TouchedEdges(const Image& image) {
    std::vector<std::string> touched;
    auto rowTouches = [&](int y) {
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a >= 64) return true;
        return false;
    };
    auto columnTouches = [&](int x) {
        for (int y = 0; y < image.height; ++y)
            if (image.At(x, y).a >= 64) return true;
        return false;
    };
    if (rowTouches(0)) touched.push_back("top");
    if (rowTouches(image.height - 1)) touched.push_back("bottom");
    if (columnTouches(0)) touched.push_back("left");
    if (columnTouches(image.width - 1)) touched.push_back("right");
    return touched;
}

bool Allows(const std::vector<std::string>& allowed, const std::string& edge) {
    return std::find(allowed.begin(), allowed.end(), "all") != allowed.end() ||
           std::find(allowed.begin(), allowed.end(), edge) != allowed.end();
}

// A sprite cut off flat at its canvas shows a straight cut in play: no paint may touch an edge
// its drawing does not claim.
TEST(WorldArt, NoSpriteIsCutOffAtTheEdgeOfItsCanvas) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSprites)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name =
            fs::relative(entry.path(), kSprites).replace_extension("").generic_string();
        const Image image = Load(name);
        ASSERT_FALSE(image.Empty()) << name;
        const std::vector<std::string> allowed = AllowedEdges(entry.path());
        for (const std::string& edge : TouchedEdges(image))
            EXPECT_TRUE(Allows(allowed, edge)) << name << " is cut off at its " << edge << " edge";
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

// Sprites that were once cut off and may only stand on the ground, never claim a cut side.
TEST(WorldArt, SpritesOnceCutOffClaimOnlyTheGround) {
    std::vector<std::string> names = {
        "Trees/Autumn/BirchBent",  "Trees/Plants/BirchBent",        "Trees/Desert/PalmBent",
        "Trees/Desert/AcaciaBent", "Trees/Tropics/CoconutPalmBent", "Trees/Winter/BareBent",
        "Wrecks/Bosses/HeavyTank", "Wrecks/Bosses/Battleship",      "Wrecks/Bosses/FortressGun",
        "Bosses/FortressGun/Base", "Bosses/Battleship/Hull",        "Units/E3/Cannon/Barrel",
        "Props/Desert/Rock"};
    for (const std::string& era : kEras) {
        names.push_back("Buildings/" + era + "/Barracks");
        names.push_back("Wrecks/" + era + "/Tank");
        for (int f = 0; f < 4; ++f) {
            names.push_back("Units/" + era + "/Soldier/Body/" + std::to_string(f));
            names.push_back("Units/" + era + "/Gunner/Body/" + std::to_string(f));
        }
    }
    for (const std::string& name : names) {
        for (const std::string& edge : AllowedEdges(kSprites / (name + ".png")))
            EXPECT_EQ(edge, "bottom") << name << " claims its " << edge << " edge";
        const Image image = Load(name);
        ASSERT_FALSE(image.Empty()) << name;
        for (const std::string& edge : TouchedEdges(image))
            EXPECT_EQ(edge, "bottom") << name << " is cut off at its " << edge << " edge";
    }
}

// The player's plane breaks into five pieces that scatter.
TEST(WorldArt, PlayerPlaneWreckHasFivePieces) {
    for (int i = 0; i < 5; ++i) {
        const Image piece = Load("Wrecks/PlayerPlane/" + std::to_string(i));
        ASSERT_FALSE(piece.Empty()) << i;
        const Box ink = Ink(piece);
        EXPECT_GT(ink.Width(), 20) << i;
    }
    EXPECT_FALSE(fs::exists(kSprites / "Wrecks/PlayerPlane/5.png"));
}

}  // namespace
