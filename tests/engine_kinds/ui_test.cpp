/*
 * Tests buttons with scene-bound operations and run-time listeners, rectangle layout, hit testing,
 * and text and image data. A click, aimed at a button or at a screen point, is queued and
 * dispatched in the next frame, so the click tests queue, step and then read counters. SetUp loads
 * a menu in which Play is bound to operations of two counting components and Quit starts with no
 * listeners. Layout and hit tests use a 1600 × 1200 screen, twice the canvases' reference size.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiModule.h"
#include "platform/UI.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

namespace gw {
namespace {

/// Offers one operation of each argument kind, as the game's button targets do.
class UiCounter : public Behaviour {
    GW_COMPONENT(UiCounter)
public:
    int bumps = 0;
    int total = 0;
    float level = 0;
    std::string loaded;
    // The parameter type of each function sets the argument kind a binding has to give. The
    // functions capture this, so they may be called only while the component lives.
    void Reflect(Reflector& r) override {
        r.Operation("Bump", [this] { ++bumps; });
        r.Operation("Add", [this](int n) { total += n; });
        r.Operation("SetLevel", [this](float f) { level = f; });
        r.Operation("Load", [this](std::string s) { loaded = s; });
    }
};

// Shares an operation name with UiCounter, so a binding has to name the component to reach this
// one.
class UiOther : public Behaviour {
    GW_COMPONENT(UiOther)
public:
    int bumps = 0;
    void Reflect(Reflector& r) override { r.Operation("Bump", [this] { ++bumps; }); }
};

// The label is stretched over Play, so a pointer at Play's centre meets the label first. Blackout
// starts inactive, on a canvas with a higher sorting order that places it over the menu once it is
// switched on.
const char* kMenu = R"({"objects": [
  {"name": "Logic", "components": [{"type": "UiCounter"}, {"type": "UiOther"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 600]}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 50]},
      {"type": "Image", "color": [0.2, 0.2, 0.2, 0.5]},
      {"type": "Button", "onClick": [
        {"target": "/Logic", "operation": "Bump"},
        {"target": "/Logic", "operation": "Add", "argument": "int", "intArgument": 5},
        {"target": "/Logic", "operation": "SetLevel", "argument": "float", "floatArgument": -80},
        {"target": "/Logic", "operation": "Load", "argument": "string", "stringArgument": "Game"},
        {"target": "/Logic", "component": "UiOther", "operation": "Bump"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Играть", "fontSize": 32, "color": [1, 1, 1], "alignment": "middleCenter"}]}]},
    {"name": "Quit", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100]}, {"type": "Button"}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5, "referenceResolution": [800, 600]}],
   "children": [{"name": "Blackout", "active": false, "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Image", "color": [0, 0, 0, 1]}]}]}
]})";

struct UiTest : ::testing::Test {
    void SetUp() override {
        // Both types must be registered before the scene that names them is loaded. The registry
        // is a shared instance and SetUp runs for each test, so the same types are added to it
        // repeatedly.
        ComponentRegistry::Instance().Add<UiCounter>();
        ComponentRegistry::Instance().Add<UiOther>();
        ASSERT_TRUE(tw.LoadJson(kMenu));
        counter = tw.Find("/Logic")->GetComponent<UiCounter>();
        other = tw.Find("/Logic")->GetComponent<UiOther>();
        play = tw.Find("/Canvas/Play")->GetComponent<Button>();
        quit = tw.Find("/Canvas/Quit")->GetComponent<Button>();
    }
    TestWorld tw;
    // These four point into the scene that SetUp loaded; the world owns the components.
    UiCounter* counter = nullptr;
    UiOther* other = nullptr;
    Button* play = nullptr;
    Button* quit = nullptr;
};

TEST_F(UiTest, SceneBoundListenersCallOperationsByNameWithTheirArgument) {
    tw.ClickButton("/Canvas/Play");
    EXPECT_EQ(counter->bumps, 0) << "a click waits for the next frame";
    tw.Step();
    EXPECT_EQ(counter->bumps, 1);
    EXPECT_EQ(counter->total, 5);
    EXPECT_FLOAT_EQ(counter->level, -80);
    EXPECT_EQ(counter->loaded, "Game");
    EXPECT_EQ(other->bumps, 1) << "the binding naming UiOther reaches UiOther, not the first Bump";
    // A second frame without a new click shows that the first one left the queue.
    tw.Step();
    EXPECT_EQ(counter->bumps, 1) << "one click, one call";
}

TEST_F(UiTest, BindingsThatCallNothingAreReportedAtLoadAndAtTheClick) {
    // Three of the four bindings cannot be called: Add needs an int that the binding does not
    // give, Jump does not exist, and this Logic has no UiOther. The load still succeeds and only
    // logs them.
    std::string error = tw.TryLoadJson(R"({"objects": [
      {"name": "Logic", "components": [{"type": "UiCounter"}]},
      {"name": "Bad", "components": [{"type": "Button", "onClick": [
        {"target": "/Logic", "operation": "Add"},
        {"target": "/Logic", "operation": "Jump"},
        {"target": "/Logic", "component": "UiOther", "operation": "Bump"},
        {"target": "/Logic", "operation": "Bump"}]}]}]})");
    ASSERT_EQ(error, "");
    EXPECT_TRUE(tw.Logged("[Button] /Bad: /Logic has no operation 'Add' taking that argument"));
    EXPECT_TRUE(tw.Logged("[Button] /Bad: /Logic has no operation 'Jump'"));
    EXPECT_TRUE(tw.Logged("[Button] /Bad: /Logic has no operation 'Bump' on UiOther"));
    // Emptied so that the check after the click sees the click's own report and not the one from
    // loading.
    tw.ClearLog();
    tw.ClickButton("/Bad");
    tw.Step();
    // Looked up anew, since the fixture's counter belongs to the scene from SetUp. The good
    // binding is last in the list, so the failures before it did not end the run.
    EXPECT_EQ(tw.Find("/Logic")->GetComponent<UiCounter>()->bumps, 1) << "the good binding still runs";
    EXPECT_TRUE(tw.Logged("[Button] /Bad: /Logic has no operation 'Jump'"));

    // A target object that does not exist goes further than a missing operation: it fails the
    // load.
    EXPECT_NE(tw.TryLoadJson(R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": [
        {"target": "/Nowhere", "operation": "Bump"}]}]}]})"),
              "");
}

TEST_F(UiTest, RunTimeListenersAreAddedAndRemovedById) {
    std::vector<std::string> calls;
    Button::ListenerId a = play->AddListener([&] { calls.push_back("a"); });
    Button::ListenerId b = play->AddListener([&] { calls.push_back("b"); });
    // Ids differ from each other and from 0, so 0 can stand for no listener.
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    play->RemoveListener(a);
    play->RemoveListener(12345);  // unknown: ignored
    tw.ClickButton("/Canvas/Play");
    tw.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(counter->bumps, 1) << "scene bindings run before run-time listeners";

    play->RemoveAllListeners();
    // The count covers run-time listeners only: Play still has its five scene bindings.
    EXPECT_EQ(play->listenerCount(), 0u);
    tw.ClickButton("/Canvas/Play");
    tw.Step();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(counter->bumps, 2) << "RemoveAllListeners leaves the scene bindings";
}

TEST_F(UiTest, ListenersChangedDuringAClickApplyFromTheNextClick) {
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the id is filled in
    // once the second listener exists.
    Button::ListenerId second = 0;
    quit->AddListener([&] {
        calls.push_back("first");
        quit->RemoveListener(second);
        quit->AddListener([&] { calls.push_back("late"); });
    });
    second = quit->AddListener([&] { calls.push_back("second"); });
    tw.ClickButton("/Canvas/Quit");
    tw.Step();
    // The click runs the list as it stood at the start: second still runs although it was just
    // removed, and late has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // Clears first and late alike, so the next click calls only the listener added below.
    quit->RemoveAllListeners();
    quit->AddListener([&] { calls.push_back("only"); });
    tw.ClickButton("/Canvas/Quit");
    tw.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(UiTest, ClicksReachOnlyButtonsActiveAndInteractableAtDispatch) {
    int quits = 0;
    quit->AddListener([&] { ++quits; });
    struct Case {
        const char* what;
        std::function<void()> before;  // after the click is queued, before the frame
        std::function<void()> undo;
        int expected;
    };
    const Case cases[] = {
        {"plain", [] {}, [] {}, 1},
        {"not interactable", [&] { quit->SetInteractable(false); }, [&] { quit->SetInteractable(true); }, 0},
        {"object off", [&] { quit->gameObject().SetActive(false); }, [&] { quit->gameObject().SetActive(true); }, 0},
        {"canvas off", [&] { tw.Find("/Canvas")->SetActive(false); }, [&] { tw.Find("/Canvas")->SetActive(true); }, 0},
        {"component disabled", [&] { quit->SetEnabled(false); }, [&] { quit->SetEnabled(true); }, 0},
    };
    for (const Case& c : cases) {
        quits = 0;
        // The click is queued while the button is still usable and before() changes that
        // afterwards, so a check made at queueing would let all the cases through.
        tw.ClickButton("/Canvas/Quit");
        c.before();
        tw.Step();
        c.undo();
        // A further frame with the button usable again shows that a refused click is dropped and
        // not kept for later.
        tw.Step();
        EXPECT_EQ(quits, c.expected) << c.what;
    }

    // Queued while off, switched on before the frame: the test is made at dispatch.
    quits = 0;
    quit->gameObject().SetActive(false);
    tw.ClickButton("/Canvas/Quit");
    quit->gameObject().SetActive(true);
    tw.Step();
    EXPECT_EQ(quits, 1);

    // An earlier click of the same frame hides the panel of a later one.
    quits = 0;
    // Play's click is queued first, so its listener hides Quit before Quit's turn. The check is
    // therefore made for each click and not once per frame.
    play->AddListener([&] { quit->gameObject().SetActive(false); });
    tw.ClickButton("/Canvas/Play");
    tw.ClickButton("/Canvas/Quit");
    tw.Step();
    EXPECT_EQ(quits, 0);
}

TEST_F(UiTest, RectsLayOutInsideTheirParentsAndScaleToTheScreen) {
    const Vector2 screen(1600, 1200);  // twice the canvas's 800 × 600
    GameObject& box = tw.Create("Box", tw.Find("/Canvas"));
    GameObject& strip = tw.Create("Strip", &box);
    auto& rt = tw.Add<RectTransform>(box);
    auto& inner = tw.Add<RectTransform>(strip);
    // Spans the parent's width along its bottom edge and grows 10 units upwards from a pivot at
    // the bottom.
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 0};
    inner.pivot = {0.5f, 0};
    inner.sizeDelta = {0, 10};

    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        ScreenRect expected;
    };
    // Anchors and positions are in canvas units with y up, screen rectangles in pixels with y down
    // from the top. Bottom left: x is 10 * 2 = 20, the lower edge is 20 * 2 = 40 above the
    // screen's bottom and the height is 100, so y = 1200 - 40 - 100 = 1060. Stretched: a size of
    // -20 takes 10 units off each side, which makes margins of 20 pixels.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {700, 550, 200, 100}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 1060, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 1560, 1160}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {1490, 10, 100, 100}},
    };
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        std::optional<ScreenRect> r = ScreenRectOf(box, screen);
        ASSERT_TRUE(r) << c.what;
        EXPECT_FLOAT_EQ(r->x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r->y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r->width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r->height, c.expected.height) << c.what;
    }
    // The strip along the bottom edge of the last box.
    std::optional<ScreenRect> s = ScreenRectOf(strip, screen);
    ASSERT_TRUE(s);
    // The box keeps the last case's rectangle, with its lower edge at 10 + 100 = 110, so a strip
    // 20 pixels high starts at y = 90.
    EXPECT_FLOAT_EQ(s->x, 1490);
    EXPECT_FLOAT_EQ(s->y, 90);
    EXPECT_FLOAT_EQ(s->width, 100);
    EXPECT_FLOAT_EQ(s->height, 20);

    EXPECT_FALSE(ScreenRectOf(*tw.Find("/Logic"), screen)) << "not under a canvas";

    Canvas& canvas = *tw.Find("/Canvas")->GetComponent<Canvas>();
    const Vector2 wide(1920, 1080);  // 2.4 × wider, 1.8 × higher than the reference
    // 0 follows the width (1920 / 800 = 2.4) and 1 the height (1080 / 600 = 1.8); 0.5 gives their
    // geometric mean, about 2.078, and not the average of 2.1.
    canvas.SetMatchWidthOrHeight(0);
    EXPECT_NEAR(canvas.ScaleFactor(wide), 2.4f, 1e-4);
    canvas.SetMatchWidthOrHeight(1);
    EXPECT_NEAR(canvas.ScaleFactor(wide), 1.8f, 1e-4);
    canvas.SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas.ScaleFactor(wide), std::sqrt(2.4f * 1.8f), 1e-4);
    // A reference size of zero offers nothing to divide by, so the scale falls back to 1.
    canvas.SetReferenceResolution({0, 0});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(wide), 1);
}

TEST_F(UiTest, PointerClicksHitTheTopmostGraphicAndItsButton) {
    auto& ui = *tw.world().GetModule<UiModule>();
    auto& input = *tw.world().GetModule<InputModule>();
    ui.SetScreenSize({1600, 1200});
    // Play fills 700..900 × 550..650 on this screen; Quit sits 200 pixels lower.
    EXPECT_EQ(HitTestButton(tw.world(), {800, 600}, ui.screenSize()), play) << "through its label";
    // One pixel inside Play's upper left corner.
    EXPECT_EQ(HitTestButton(tw.world(), {701, 551}, ui.screenSize()), play);
    // Quit is anchored 100 units below the centre, which is 200 pixels at this scale: 600 + 200 =
    // 800.
    EXPECT_EQ(HitTestButton(tw.world(), {800, 800}, ui.screenSize()), quit);
    // Within the canvas but on no graphic: the canvas itself catches nothing.
    EXPECT_EQ(HitTestButton(tw.world(), {100, 100}, ui.screenSize()), nullptr);

    input.QueuePointerClick({800, 600});
    tw.Step();
    EXPECT_EQ(counter->bumps, 1);

    tw.Find("/Overlay/Blackout")->SetActive(true);  // a full-screen panel on a later canvas swallows clicks
    // The hit test stops at the topmost graphic. Blackout belongs to no button, so the result is
    // null and Play beneath it is not tried.
    EXPECT_EQ(HitTestButton(tw.world(), {800, 600}, ui.screenSize()), nullptr);
    input.QueuePointerClick({800, 600});
    tw.Step();
    EXPECT_EQ(counter->bumps, 1);
}

TEST_F(UiTest, TextImageAndSpriteState) {
    Text& label = *tw.Find("/Canvas/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label.text(), "Играть");
    EXPECT_EQ(label.fontSize(), 32);
    EXPECT_EQ(label.color(), Color::White());
    EXPECT_EQ(label.alignment(), TextAnchor::MiddleCenter);
    Image& image = *tw.Find("/Canvas/Play")->GetComponent<Image>();
    EXPECT_EQ(image.color(), Color(0.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_FALSE(image.sprite());

    const unsigned char pixels[3 * 2 * 4] = {};
    const std::string png = (tw.dataDir() / "sound_on.png").string();
    // The image is 3 × 2 pixels of 4 bytes each, and the last argument is the length of a row, 3 *
    // 4 = 12 bytes. The call returns 0 on failure.
    ASSERT_TRUE(stbi_write_png(png.c_str(), 3, 2, 4, pixels, 3 * 4));
    std::string error;
    SpriteRef on;
    ASSERT_TRUE(on.Load(png, error)) << error;
    EXPECT_EQ(on->name(), "sound_on");
    EXPECT_EQ(on->width(), 3);
    EXPECT_EQ(on->height(), 2);
    image.SetSprite(on);
    EXPECT_EQ(image.sprite()->filePath(), png);

    // A missing picture fails the scene load, and the error gives the path as the scene wrote it.
    error = tw.TryLoadJson(R"({"objects": [{"name": "I", "components": [{"type": "Image", "sprite": "Textures/none.png"}]}]})");
    EXPECT_NE(error.find("Textures/none.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace gw
