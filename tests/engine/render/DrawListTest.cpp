/*
 * Adds quads and triangles to a draw list, submits it to an offscreen device and checks the pixels
 * read back, from coverage and blending to sorting and batching. The fixture gives a test one
 * device, one list and one frame. Its Draw clears the device, submits the list and reads the
 * frame, so shapes must be added before it. Rect and AtScreen count y from the bottom, while raw
 * vertices and At count it from the top. The last test submits to a device that draws nothing.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

// Opaque white, so that a quad shows its vertex colour unchanged while still going through the
// textured path.
std::shared_ptr<Texture> WhiteTexture() {
    return std::make_shared<Texture>(Image(4, 4, {255, 255, 255, 255}), "white");
}

// A quad covering target pixels [x0, x1) × [y0, y1) counted from the bottom of a 200×100 target.
void Rect(DrawList& list, SortKey key, std::shared_ptr<Texture> texture, SDL_Color colour, float x0,
          float y0, float x1, float y1) {
    // Must match the height of the fixture's device: h - y turns a bottom-up y into a vertex y.
    // For y0 = 10 and y1 = 40 the corners lie at 90 and 60.
    const float h = 100;
    // Corners run bottom left, bottom right, top right, top left, with v = 1 along the bottom
    // because texture rows count from the top.
    const SDL_Vertex corners[4] = {{{x0, h - y0}, colour, {0, 1}},
                                   {{x1, h - y0}, colour, {1, 1}},
                                   {{x1, h - y1}, colour, {1, 0}},
                                   {{x0, h - y1}, colour, {0, 0}}};
    list.AddQuad(key, std::move(texture), BlendMode::Alpha, corners);
}

class DrawListTest : public ::testing::Test {
protected:
    OffscreenDevice device{200, 100};
    DrawList list;
    Image frame;

    // Leaves the list as it is, so tests that draw in a loop clear it themselves before adding the
    // next shapes.
    void Draw(Pixel background = {0, 0, 255, 255}) {
        device.Clear(background);
        list.Submit(device);
        // ASSERT_TRUE needs a function that returns void, so the picture comes back through the
        // member.
        ASSERT_TRUE(device.ReadPixels(frame));
    }
};

TEST_F(DrawListTest, OffscreenDeviceDrawsWithOurRasterizer) {
    EXPECT_TRUE(device.draws());
    EXPECT_EQ(device.driverName(), "raster");
    EXPECT_EQ(device.renderer(), nullptr);
    Draw({12, 34, 56, 255});
    EXPECT_EQ(frame.AtScreen(0, 0), (Pixel{12, 34, 56, 255}));
    EXPECT_EQ(frame.AtScreen(199, 99), (Pixel{12, 34, 56, 255}));
}

TEST_F(DrawListTest, QuadCoversItsPixelsInTheVertexColour) {
    Rect(list, {}, WhiteTexture(), {255, 0, 0, 255}, 20, 10, 60, 40);
    Draw();
    EXPECT_TRUE(test::Near(frame.AtScreen(40, 25), {255, 0, 0, 255}));
    // One pixel inside the corner at (20, 10), to catch a quad that is shifted or too small.
    EXPECT_TRUE(test::Near(frame.AtScreen(21, 11), {255, 0, 0, 255}));
    EXPECT_TRUE(test::Near(frame.AtScreen(70, 25), {0, 0, 255, 255}));
    EXPECT_TRUE(test::Near(frame.AtScreen(40, 50), {0, 0, 255, 255}));
    const test::PixelBox ink = test::InkBounds(frame, {0, 0, 255, 255});
    EXPECT_NEAR(ink.x0, 20, 1);
    EXPECT_NEAR(ink.x1, 60, 1);
    EXPECT_NEAR(ink.y0, 10, 1);
    EXPECT_NEAR(ink.y1, 40, 1);
}

TEST_F(DrawListTest, HalfAlphaBlendsHalfway) {
    // Alpha 128 gives red 255 × 128 / 255 = 128 and leaves blue 200 × 127 / 255 ≈ 100. On the
    // right, alpha 64 gives green 64 and leaves blue 200 × 191 / 255 ≈ 150.
    Rect(list, {}, WhiteTexture(), {255, 0, 0, 128}, 0, 0, 100, 100);
    Rect(list, {}, nullptr, {0, 255, 0, 64}, 100, 0, 200, 100);  // untextured
    Draw({0, 0, 200, 255});
    const Pixel left = frame.AtScreen(50, 50);
    EXPECT_NEAR(left.r, 128, 3);
    EXPECT_NEAR(left.b, 100, 3);
    const Pixel right = frame.AtScreen(150, 50);
    EXPECT_NEAR(right.g, 64, 3);
    EXPECT_NEAR(right.b, 150, 3);
}

TEST_F(DrawListTest, LayerThenOrderThenFartherFirstDecideWhatIsOnTop) {
    struct Case {
        SortKey red, green;
        bool greenOnTop;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 5}, true},   // same key: the later one
        {{1, 0, 5}, {0, 9, 5}, false},  // layer beats order
        {{0, 3, 5}, {0, 2, 1}, false},  // order beats depth
        {{0, 0, 2}, {0, 0, 8}, false},  // farther is drawn first, so under
        {{0, 0, 8}, {0, 0, 2}, true},
    };
    for (const Case& c : cases) {
        list.Clear();
        // Red is added first in each case, so green can only be under it because of the keys. The
        // two quads overlap from x = 50 to 100, and the test reads x = 75.
        Rect(list, c.red, WhiteTexture(), {255, 0, 0, 255}, 0, 0, 100, 100);
        Rect(list, c.green, WhiteTexture(), {0, 255, 0, 255}, 50, 0, 150, 100);
        Draw();
        const Pixel overlap = frame.AtScreen(75, 50);
        // Both quads are opaque, so green in the overlap is close to 255 when green is on top and
        // close to 0 when it is not.
        EXPECT_EQ(overlap.g > 200, c.greenOnTop) << c.red.layer << "," << c.red.order;
    }
}

TEST_F(DrawListTest, NeighboursSharingATextureGoOutTogether) {
    const auto a = WhiteTexture();
    const auto b = WhiteTexture();
    const SDL_Color white{255, 255, 255, 255};
    // Triangles and quads alike batch by texture.
    auto triangle = [&](SortKey key, std::shared_ptr<Texture> t, float x, float y) {
        const SDL_Vertex v[3] = {{{x, 100 - y}, white, {0, 0}},
                                 {{x + 1, 100 - y}, white, {1, 0}},
                                 {{x, 100 - y - 10}, white, {0, 1}}};
        const int i[3] = {0, 1, 2};
        list.AddTriangles(key, std::move(t), BlendMode::Alpha, v, i);
    };
    for (int i = 0; i < 100; ++i) triangle({0, 0, 0}, a, static_cast<float>(i), 0);
    for (int i = 0; i < 10; ++i) Rect(list, {0, 0, 0}, a, white, 10.0f * i, 50, 10.0f * i + 5, 55);
    // Its order puts the b triangle between two groups that use a. Joining those groups would
    // change what is drawn on top, so three batches remain.
    triangle({0, 1, 0}, b, 0, 20);
    triangle({0, 2, 0}, a, 0, 40);
    std::vector<std::size_t> calls;
    // Set before Draw, since the callback runs while the list is submitted.
    list.onBatch = [&](const DrawList::Batch& batch) { calls.push_back(batch.indices.size()); };
    Draw();
    EXPECT_EQ(list.lastBatchCount(), 3u);
    // The first batch holds 100 triangles of 3 indices and 10 quads of 6, which is 360; the two
    // later triangles go out alone.
    EXPECT_EQ(calls, (std::vector<std::size_t>{100 * 3 + 10 * 6, 3, 3}));
    // Each triangle covers half of a column 1 wide and 10 high, about 5 pixels, so 100 of them
    // light about 500.
    EXPECT_GT(test::CountPixels(frame, {0, 0, 100, 10}, [](Pixel p) { return p.r > 250; }), 400);
}

TEST_F(DrawListTest, UprightQuadsKeepTheirFlips) {
    Image halves(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            halves.Set(x, y, y < 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 255, 0, 255});
    const auto texture = std::make_shared<Texture>(std::move(halves));
    // Without smoothing no row blends red with green, so the colours read below stay pure.
    texture->smooth = false;
    const SDL_Color white{255, 255, 255, 255};
    // Texture rows from the top: red on top unless the quad's v runs the other way.
    for (bool flipped : {false, true}) {
        list.Clear();
        const float vb = flipped ? 0.0f : 1.0f, vt = flipped ? 1.0f : 0.0f;
        // These vertices are written directly in rows from the top: the quad spans rows 20 to 80,
        // so row 30 is in its upper half and row 70 in its lower half.
        const SDL_Vertex q[4] = {{{50, 80}, white, {0, vb}},
                                 {{150, 80}, white, {1, vb}},
                                 {{150, 20}, white, {1, vt}},
                                 {{50, 20}, white, {0, vt}}};
        list.AddQuad({}, texture, BlendMode::Alpha, q);
        Draw();
        EXPECT_EQ(frame.At(100, 30).r > 200, !flipped);
        EXPECT_EQ(frame.At(100, 70).g > 200, !flipped);
    }
}

TEST_F(DrawListTest, BadIndicesAreDropped) {
    const SDL_Vertex v[3] = {};
    // Index 7 points past the three vertices. One such index is enough for the whole call to add
    // nothing.
    const int bad[3] = {0, 1, 7};
    list.AddTriangles({}, nullptr, BlendMode::Alpha, v, bad);
    EXPECT_TRUE(list.empty());
}

TEST(NullDeviceTest, HasASizeButDrawsNothing) {
    NullDevice device(640, 360);
    EXPECT_FALSE(device.draws());
    EXPECT_EQ(device.width(), 640);
    EXPECT_EQ(device.driverName(), "null");
    Image frame;
    EXPECT_FALSE(device.ReadPixels(frame));
    DrawList list;
    Rect(list, {}, WhiteTexture(), {255, 0, 0, 255}, 0, 0, 10, 10);
    list.Submit(device);  // harmless
    EXPECT_EQ(list.lastBatchCount(), 0u);
}

}  // namespace
}  // namespace engine
