// The windowed build end to end on an off-screen context, once with GL 3.3 core and once with GLES 3.0: the
// renderer's pixels (colours, outline, stains by their alpha, text) and the UI's pointer path (clicks, looks).
#include "tests/render/RenderFixture.h"

#include "engine/input/InputModule.h"
#include "engine/services/ServicesModule.h"
#include "engine/ui/UiModule.h"
#include "platform/Ads.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlatformLayer.h"
#include "platform/Render.h"
#include "platform/UI.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>

namespace gw {
namespace {

using testing::Dominant;
using testing::RenderFixture;

// The values serve the checks below. The floor is white, so a stain's tint can be worked out from
// the bare floor's light; the two stains differ only in place and alpha, 0.5 against 1; Blue alone
// has an outline, in a yellow nothing else uses; and the button's caption fills its right half,
// leaving the left half plain for sampling.
const char* kScene = R"({
  "settings": {"render": {"ambient": [0.3, 0.3, 0.3], "background": [0.02, 0.02, 0.03]}},
  "objects": [
  {"name": "Camera", "transform": {"position": [0, 3, -7], "rotation": [20, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Lamp", "transform": {"position": [0, 4, -2]},
   "components": [{"type": "Light", "lightType": "point", "range": 20, "intensity": 0.5}]},
  {"name": "Floor", "components": [{"type": "MeshRenderer", "shape": "plane", "color": [1, 1, 1]}]},
  {"name": "Red", "transform": {"position": [-2, 0.5, 0]},
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.9, 0.1, 0.1]}]},
  {"name": "Green", "transform": {"position": [2, 0.5, 0]},
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.1, 0.9, 0.1]}]},
  {"name": "Blue", "transform": {"position": [0, 0.5, 1.5]},
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.1, 0.1, 0.9]},
                  {"type": "Outline", "color": [1, 1, 0], "width": 4}]},
  {"name": "Stain", "transform": {"position": [0.6, 0, -2.5]},
   "components": [{"type": "DecalProjector", "size": [1.2, 1, 1.2], "baseColor": [0.6, 0, 0, 0.5]}]},
  {"name": "OtherStain", "transform": {"position": [-1.2, 0, -2.5]},
   "components": [{"type": "DecalProjector", "size": [1.2, 1, 1.2], "baseColor": [0.6, 0, 0, 1]}]},
  {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [480, 320]}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [8, -8], "sizeDelta": [200, 90]},
      {"type": "Image", "color": [0.1, 0.1, 0.15, 0.9]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [-12, -6]},
        {"type": "Text", "text": "Касса открыта", "fontSize": 20, "color": [1, 1, 1], "alignment": "middleLeft"}]},
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-12, -8]},
        {"type": "Image", "color": [0.8, 0.8, 0.8]},
        {"type": "Button"}],
       "children": [{"name": "Caption", "components": [
         {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "OK", "fontSize": 16, "color": [0, 0, 0], "alignment": "middleCenter"}]}]}]}]}
]})";

// Runs every test once per graphics API, the parameter choosing GLES when true. Each test gets a
// freshly loaded scene and two frames before its body starts, so it may change objects freely.
struct WindowSmoke : ::testing::TestWithParam<bool> {
    void SetUp() override {
        if (!f.Open(GetParam())) GTEST_SKIP() << f.skipReason;
        ASSERT_TRUE(f.Load(kScene));
        f.Frames(2);
    }
    // The result is dereferenced unchecked, so the path must name an object of the scene loaded at
    // that moment.
    GameObject& Obj(const char* path) { return *f.world->FindByPath(path); }
    // Gives drawable pixels for the window's present size. A rect kept from before a resize is out
    // of date and has to be asked for again.
    ScreenRect RectOf(const char* path) {
        return *ScreenRectOf(Obj(path), f.app->window().drawableSize());
    }
    static Vector2 Centre(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    RenderFixture f;
};

TEST_P(WindowSmoke, BoxesShowTheirColoursOnTheirSidesOfTheView) {
    const FrameCapture& img = f.Capture();
    // The points lie on the faces turned to the camera, which looks along +Z from z = -7. A unit
    // box centred at z = 0 has its near face at -0.5, and Blue, centred at 1.5, has it at 1.0.
    const Vector2 red = f.Screen({-2, 0.5f, -0.5f}), green = f.Screen({2, 0.5f, -0.5f}),
                  blue = f.Screen({0, 0.5f, 1.0f});
    EXPECT_LT(red.x, img.width / 2.0f) << "+X is to the right of the view, so the box at -X is on the left";
    EXPECT_GT(green.x, img.width / 2.0f);
    EXPECT_TRUE(Dominant(img.At(int(red.x), int(red.y)), 0));
    EXPECT_TRUE(Dominant(img.At(int(green.x), int(green.y)), 1));
    EXPECT_TRUE(Dominant(img.At(int(blue.x), int(blue.y)), 2));
    // Lit from above-front: the top of a box is brighter than what the ambient alone gives.
    const Color top = img.At(int(f.Screen({-2, 1, 0}).x), int(f.Screen({-2, 1, 0}).y) + 2);
    // Ambient light alone would give 0.9 × 0.3 = 0.27 in red, so passing 0.32 takes light from the
    // lamp.
    EXPECT_GT(top.r, 0.9f * 0.3f + 0.05f);

    std::string error;
    const auto file = f.dataDir / "smoke.png";
    ASSERT_TRUE(WritePng(img, file.string(), error)) << error;
    int w = 0, h = 0, comp = 0;
    // Only the header is read back, which proves that a readable PNG of the right size was written
    // but does not compare its pixels.
    ASSERT_TRUE(stbi_info(file.string().c_str(), &w, &h, &comp));
    EXPECT_EQ(w, img.width);
    EXPECT_EQ(h, img.height);
    // An optional copy for looking at by eye. Its result is ignored, so a bad path does not fail
    // the test, and the suffix keeps the two API runs from overwriting each other.
    if (const char* keep = std::getenv("GW_KEEP_SCREENSHOT"))
        WritePng(img, std::string(keep) + (GetParam() ? "-gles.png" : "-gl.png"), error);
}

TEST_P(WindowSmoke, OutlineRingsTheOutlinedBoxOnly) {
    const FrameCapture& img = f.Capture();
    // Yellow needs red and green high and blue low together. White floor or text fails on blue,
    // and the red and green boxes each lack one channel.
    auto isOutline = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b < 0.3f; };
    // Walk out of each box along its row: the first non-box pixels are the outline's, within its width.
    auto ringAt = [&](Vector3 centre, int channel, int dir) {
        // The centre passed in must project onto the box itself. The walk then goes on while the
        // box's own channel dominates, and the bounds on x stop it at the picture's edge.
        Vector2 p = f.Screen(centre);
        int x = int(p.x), y = int(p.y);
        while (x > 0 && x < img.width - 1 && Dominant(img.At(x, y), channel)) x += dir;
        int found = 0;
        // Looks at four pixels from the first one off the box, matching the outline width of 4.
        // The callers ask for two or more, which leaves room for softened edge pixels.
        for (int i = 0; i < 4; ++i) found += isOutline(img.At(x + dir * i, y)) ? 1 : 0;
        return found;
    };
    EXPECT_GE(ringAt({0, 0.5f, 1.0f}, 2, -1), 2) << "left edge of the outlined box";
    EXPECT_GE(ringAt({0, 0.5f, 1.0f}, 2, +1), 2) << "right edge of the outlined box";
    EXPECT_EQ(ringAt({-2, 0.5f, -0.5f}, 0, -1), 0) << "the red box has no outline";

    // Disabled, the outline is gone.
    Obj("/Blue").GetComponent<Outline>()->SetEnabled(false);
    const FrameCapture& plain = f.Capture();
    int left = 0;
    // Searches the whole picture rather than the box's edge, so an outline left behind anywhere
    // would be found.
    for (int x = 0; x < plain.width; ++x)
        for (int y = 0; y < plain.height; ++y) left += isOutline(plain.At(x, y)) ? 1 : 0;
    EXPECT_EQ(left, 0);
}

TEST_P(WindowSmoke, StainsBlendByTheirOwnAlphaOneByOne) {
    auto* stain = Obj("/Stain").GetComponent<DecalProjector>();
    const Vector2 at = f.Screen({0.6f, 0, -2.5f});
    const Vector2 other = f.Screen({-1.2f, 0, -2.5f});
    // Both colours are copied out before the stain changes, since they are compared with pixels of
    // a later capture.
    const Color withHalf = f.Capture().At(int(at.x), int(at.y));
    const Color otherBefore = f.Capture().At(int(other.x), int(other.y));
    // Alpha 0 makes the stain invisible, so the next capture gives the bare floor's light at the
    // very pixel measured before. The expected values then need no lighting formula of their own.
    stain->SetColor("_BaseColor", Color(0.6f, 0, 0, 0));
    const FrameCapture& bare = f.Capture();
    const Color floor = bare.At(int(at.x), int(at.y));
    const Color otherAfter = bare.At(int(other.x), int(other.y));

    // On a white floor the stain's lit colour is its tint times the floor's light: floor × (1 - a + tint × a).
    const float tol = 3.0f / 255;
    // With tint 0.6 and alpha 0.5 red keeps 1 - 0.5 + 0.3 = 0.8 of the floor's light, while green
    // and blue, with no tint, keep 0.5. A floor at 0.5 would show 0.4 and 0.25.
    EXPECT_NEAR(withHalf.r, floor.r * (1 - 0.5f + 0.6f * 0.5f), tol);
    EXPECT_NEAR(withHalf.g, floor.g * 0.5f, tol);
    EXPECT_NEAR(withHalf.b, floor.b * 0.5f, tol);
    EXPECT_GT(floor.g, 0.3f) << "the bare floor is lit";
    // The other stain, from the same settings, kept its own full colour.
    EXPECT_EQ(otherBefore, otherAfter);
    // At alpha 1 nothing of the floor's own colour is left: green falls to 0 and red is 0.6 of the
    // light.
    EXPECT_NEAR(otherAfter.g, 0, tol);
    // The floor's light was measured at the first stain, not here, and a point lamp lights the two
    // spots slightly differently, hence the wider tolerance.
    EXPECT_NEAR(otherAfter.r, 0.6f * floor.r, 0.03f);
}

TEST_P(WindowSmoke, UiDrawsPanelTextAndButtonLooks) {
    const Vector2 away{400, 300};
    // The pointer is parked away from the panel first, so that the button's first sample shows its
    // normal look and not the hovered one.
    f.MouseMove(away);
    const FrameCapture& img = f.Capture();
    const ScreenRect label = RectOf("/Hud/Panel/Label");
    int bright = 0, dark = 0;
    for (int y = int(label.y); y < int(label.y + label.height); ++y)
        for (int x = int(label.x); x < int(label.x + label.width); ++x) {
            const Color c = img.At(x, y);
            bright += (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) ? 1 : 0;
            // The panel's alpha is 0.9, so red and green reach at most 0.1 × 0.9 + 0.1 = 0.19 even
            // over white, below the 0.2 limit. Blue could reach 0.235 and is therefore not tested.
            dark += (c.r < 0.2f && c.g < 0.2f) ? 1 : 0;
        }
    EXPECT_GT(bright, 40) << "glyphs of the label";
    EXPECT_GT(dark, bright) << "the panel behind them";

    const ScreenRect ok = RectOf("/Hud/Panel/Ok");
    const Vector2 face{ok.x + ok.width * 0.15f, ok.y + ok.height * 0.5f};  // on the button, clear of its caption
    auto face8 = [&](const FrameCapture& c) { return std::lround(c.At(int(face.x), int(face.y)).r * 255); };
    EXPECT_NEAR(face8(img), 204, 2) << "normal: the image's own colour";
    f.MouseMove(face);
    f.Frames(1);
    // The looks are multipliers on the image's 0.8: 204 normally, 196 hovered and 160 pressed.
    // These lie far enough apart that a tolerance of 2 cannot mistake one for another.
    EXPECT_NEAR(face8(f.Capture()), std::lround(0.8 * 0.961 * 255), 2) << "hovered";
    f.MouseButton(face, true);
    f.Frames(1);
    EXPECT_NEAR(face8(f.Capture()), std::lround(0.8 * 0.784 * 255), 2) << "pressed";
    // The button is released before it is disabled and the pointer is moved off it, so that
    // neither the pressed nor the hovered look mixes into the last sample.
    f.MouseButton(face, false);
    Obj("/Hud/Panel/Ok").GetComponent<Button>()->SetInteractable(false);
    f.MouseMove(away);
    f.Frames(1);
    const Color off = f.Capture().At(int(face.x), int(face.y));
    const Color panel(0.1f, 0.1f, 0.15f);
    // The sum is 0.8 × 0.784 × 0.5 + 0.1 × 0.5 = 0.364. It takes the panel as opaque, which is
    // close enough over something dark: above a background of 0.02 the panel really shows 0.092, a
    // shift of 0.004 in the result, within 3/255.
    EXPECT_NEAR(off.r, 0.8f * 0.784f * 0.5f + panel.r * 0.5f, 3.0f / 255) << "not interactable: greyed, half see-through";
}

TEST_P(WindowSmoke, ImagesDrawTheirSpriteTintedByTheirColour) {
    // A 2×1 picture, red then blue, drawn over a black image with half of the tint's alpha.
    const auto png = f.dataDir / "pair.png";
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    // The last argument is the row length in bytes: 2 pixels × 4 channels = 8.
    ASSERT_TRUE(stbi_write_png(png.string().c_str(), 2, 1, 4, pixels, 8));
    // The picture has to be written before this load, which names it. Its path is pasted into the
    // JSON as it is, so it must hold no quotes or backslashes.
    ASSERT_TRUE(f.Load(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [0, 0]}],
      "children": [{"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 1]}], "children": [{"name": "Pic", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "Image", "color": [1, 1, 1, 0.5], "sprite": ")" + png.string() + R"("}]}]}]}]})"));
    f.Frames(1);
    const FrameCapture& img = f.Capture();
    const ScreenRect r = RectOf("/Hud/Back/Pic");
    // Sampled at 10% and 90% of the width. The two texel centres are at 25% and 75%, and smooth
    // filtering mixes the colours only between those, so these points stay pure red and pure blue.
    const Color left = img.At(int(r.x + r.width * 0.1f), int(r.y + r.height / 2));
    const Color right = img.At(int(r.x + r.width * 0.9f), int(r.y + r.height / 2));
    // Full red at the tint's alpha of 0.5 over black leaves 0.5.
    EXPECT_NEAR(left.r, 0.5f, 0.02f);
    EXPECT_NEAR(left.b, 0.0f, 0.02f);
    EXPECT_NEAR(right.b, 0.5f, 0.02f);
    EXPECT_NEAR(right.r, 0.0f, 0.02f);
}

TEST_P(WindowSmoke, ClickOnTheButtonsRectReachesItsListener) {
    Button* ok = Obj("/Hud/Panel/Ok").GetComponent<Button>();
    int clicks = 0;
    // The listener holds the counter by reference, so the UI must not run it after this body has
    // returned.
    ok->AddListener([&] { ++clicks; });
    const ScreenRect r = RectOf("/Hud/Panel/Ok");

    f.Click(Centre(r));
    f.Frames(2);
    EXPECT_EQ(clicks, 1);

    f.Click(Centre(RectOf("/Hud/Panel/Label")));  // on the panel, not the button
    // The second miss is 40 pixels beyond the button's corner in both directions. Together the two
    // misses show that neither the panel around the button nor empty space passes a click on to
    // it.
    f.Click({r.x + r.width + 40, r.y + r.height + 40});
    f.Frames(2);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it: no click, as on any UI.
    f.MouseButton(Centre(r), true);
    f.MouseButton({400, 300}, false);
    f.Frames(2);
    EXPECT_EQ(clicks, 1);

    ok->SetInteractable(false);
    f.Click(Centre(r));
    f.Frames(2);
    EXPECT_EQ(clicks, 1);

    // The window is scaled: the canvas scales with it and the click follows the new rect.
    ok->SetInteractable(true);
    SDL_SetWindowSize(f.app->window().sdl(), 960, 640);
    // This frame lets the new window size arrive before the rect is worked out again.
    f.Frames(1);
    const ScreenRect big = RectOf("/Hud/Panel/Ok");
    // The button is its parent's 200 less 12, so 188 canvas units wide. Doubling the window in
    // both directions doubles that on screen.
    EXPECT_NEAR(big.width, r.width * 2, 1.0f);
    f.Click(Centre(big));
    f.Frames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_P(WindowSmoke, AdPlaceholderCoversTheScreenAndSwallowsClicks) {
    Button* ok = Obj("/Hud/Panel/Ok").GetComponent<Button>();
    int clicks = 0;
    ok->AddListener([&] { ++clicks; });
    auto* services = ServicesModule::Of(*f.world);
    ServicesOptions so = services->options();
    // A minute on screen outlasts the few frames of this test, so the ad cannot end before the
    // click and the capture.
    so.ads.showDuration = 60;
    services->Reset(so);
    // Taken after Reset, which builds fresh services; a reference from before it would not belong
    // to the set in use.
    AdService& ads = services->ads();
    ads.Start("test-key", AdKind::Interstitial);
    f.Frames(2);
    // Preloading waits until the start has had its frames to finish, and loading then gets frames
    // of its own, because results come from the frame loop.
    ads.Preload(AdKind::Interstitial);
    f.Frames(2);
    ASSERT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    ads.ShowInterstitial();
    // The click lands where a working button lies, so a count of zero can only mean that the ad
    // kept it.
    f.Click(Centre(RectOf("/Hud/Panel/Ok")));
    const FrameCapture& img = f.Capture();
    f.Frames(1);
    EXPECT_EQ(clicks, 0);
    // The near face of the red box, strongly red in the uncovered scene, is the sample that tells
    // whether the scene still shows through.
    const Vector2 red = f.Screen({-2, 0.5f, -0.5f});
    const Color c = img.At(int(red.x), int(red.y));
    EXPECT_LT(c.r, 0.1f) << "the scene is covered";
    int bright = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) bright += img.At(x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(bright, 50) << "the placeholder's caption";
}

// The generated names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Gl, WindowSmoke, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Core33"; });

}  // namespace
}  // namespace gw
