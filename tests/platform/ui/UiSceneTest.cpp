/*
 * Loads small scene texts into a world and checks what comes out of them: component fields set by
 * name, press bindings tied to live components, and the error text when a scene is broken. The
 * good scenes are loaded first, then objects are looked up by path and their events invoked
 * directly, with no pointer and no tick. What a binding called is read from the journal that the
 * probes share, which the fixture empties for each test. The broken scenes share one parameterised
 * body and differ only in the components they splice in and the message they expect.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sb::test {
namespace {

using ::testing::HasSubstr;

struct UiScene : UiFixture {
  // The text comes from the string, so "ui.json" is only the name that error messages begin with.
  // Relative asset paths are resolved against the data directory, which is why the broken cases
  // expect it in front of "fonts/none.ttf".
  void Load(const std::string& text) { Scene::LoadText(world, text, "ui.json", SB_TEST_DATA_DIR); }
};

TEST_F(UiScene, ReadsTheUiComponentsAndTheirFieldsByName) {
  Load(R"({
    "templates": [ { "name": "Popup", "components": [ { "type": "Probe" },
        { "type": "Button", "onClick": { "target": "@Popup:Probe", "method": "Click" } } ] } ],
    "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [720, 1280] } ],
      "children": [
        { "name": "Probes", "components": [ { "type": "Probe" } ] },
        { "name": "Bar", "components": [ { "type": "RectTransform", "size": [600, 40], "pivot": [0, 0.5] },
                                         { "type": "UiImage", "imageType": "Filled", "fillAmount": 0.25, "color": "#ff000080" } ] },
        { "name": "Score", "components": [ { "type": "Text", "text": "OFF", "fontSize": 64, "alignment": "MiddleRight",
                                             "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" } ] },
        { "name": "Zone", "components": [ { "type": "PointerArea",
            "onDown": [ { "target": "Canvas/Probes:Probe", "method": "Down" }, { "target": "Canvas/Probes", "method": "Click" } ],
            "onUp": null } ] } ] } ] })");
  EXPECT_EQ(world.Find("Canvas")->GetComponent<Canvas>()->referenceResolution, Vec2(720, 1280));
  Rect bar = RectTransform::RectOf(*world.Find("Canvas/Bar"));
  // The pivot sits at the object's position, here the origin. With size 600 x 40 and pivot (0,
  // 0.5) the rect starts at 0 - 0 * 600 = 0 across and 0 - 0.5 * 40 = -20 up, and ends at 600 and
  // 20.
  EXPECT_EQ(bar.min, Vec2(0, -20));
  EXPECT_EQ(bar.max, Vec2(600, 20));
  auto* image = world.Find("Canvas/Bar")->GetComponent<UiImage>();
  EXPECT_EQ(image->imageType, ImageType::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  // The alpha byte 80 is hexadecimal: 128 / 255 is about 0.502, hence the tolerance.
  EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
  auto* text = world.Find("Canvas/Score")->GetComponent<Text>();
  EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
  EXPECT_TRUE(text->font.font);
  auto* zone = world.Find("Canvas/Zone")->GetComponent<PointerArea>();
  zone->onDown.Invoke();
  // The entries follow the order of the list. The second target names no component, yet its method
  // is still found on the object's Probe.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Probes.Down", "Probes.Click"}));
  // A null in the scene text is accepted and leaves the event without bindings.
  EXPECT_TRUE(zone->onUp.empty());
  // A binding inside a template points into each copy.
  GameObject& copy = world.Instantiate(*world.FindTemplate("Popup"));
  // If the copy kept the template's target, pressing it would call the template's Probe instead of
  // its own.
  EXPECT_EQ(copy.GetComponent<Button>()->onClick.bindings[0].target.get(), copy.GetComponent<Probe>());
}

TEST_F(UiScene, BindingPassesItsArgumentToAHandlerThatTakesOne) {
  Load(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Stars", "components": [ { "type": "Probe" } ] },
      { "name": "Star", "components": [ { "type": "Button", "onClick": [
          { "target": "Canvas/Stars:Probe", "method": "Pick", "argument": 3 },
          { "target": "Canvas/Stars:Probe", "method": "Click" } ] } ] } ] } ] })");
  world.Find("Canvas/Star")->GetComponent<Button>()->Click();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Stars.Pick3", "Stars.Click"}));
  Probe& probe = *world.Find("Canvas/Stars")->GetComponent<Probe>();
  // Static, so that the lambda below can set it without a capture. It is cleared by hand because a
  // static's initialiser runs only once, even when the test is repeated in one process.
  static bool refused;
  refused = false;
  AssertHandler previous = SetAssertHandler([](const AssertFailure&) { refused = true; });
  // No tick follows, so the refusal has to come from this call itself and not from the moment the
  // delay runs out.
  probe.Invoke("Pick", 1.f);
  // Put back before the expectation, so that the tests after this one get the usual handler.
  SetAssertHandler(previous);
  EXPECT_TRUE(refused) << "a delayed call has no argument to give";
}

// One broken scene. `component` is pasted between the brackets of the components array, so it may
// hold several components parted by commas, and each of `messageParts` must occur somewhere in the
// error.
struct BrokenCase {
  const char* name;
  const char* component;
  std::vector<std::string> messageParts;
};

class BrokenUiScene : public UiScene, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenUiScene, IsRefusedNamingThePlaceAndTheFile) {
  try {
    // The pasted text fixes the paths in the messages: a lone component is
    // /objects/0/components/0, and a Button after a Probe is components/1.
    Load(std::string(R"({ "objects": [ { "name": "Canvas", "components": [ )") + GetParam().component + " ] } ] }");
    // Reached only if the load threw nothing. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    for (const std::string& part : GetParam().messageParts) EXPECT_THAT(e.what(), HasSubstr(part));
  }
}

// A std::string rather than the bare macro, so that the expected messages can be joined to it with
// +.
const std::string kData = SB_TEST_DATA_DIR;
// A path holds an index only where the scene text has a list: onClick written as an array gives
// onClick/0/method, while a single binding object gives onClick or onClick/argument. The lambda
// turns each case's name into part of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenUiScene,
    ::testing::Values(
        BrokenCase{
            "UnknownAlignment",
            R"({ "type": "Text", "alignment": "Middle" })",
            {"ui.json: at /objects/0/components/0/alignment: expected one of UpperLeft, UpperCenter, UpperRight, "
             "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight, got \"Middle\""}},
        BrokenCase{"MissingFont",
                   R"({ "type": "Text", "font": "fonts/none.ttf" })",
                   {"ui.json: at /objects/0/components/0/font: expected a usable TrueType font, but \"" + kData +
                    "/fonts/none.ttf\" cannot be read"}},
        BrokenCase{
            "FontThatIsNoFont",
            R"({ "type": "Text", "font": "not_an_image.png" })",
            {"/font: expected a usable TrueType font, but \"" + kData + "/not_an_image.png\" is not a TrueType font"}},
        BrokenCase{"MissingSprite",
                   R"({ "type": "UiImage", "sprite": "sprites/none.png" })",
                   {"ui.json: at /objects/0/components/0/sprite: expected a usable PNG sprite, but \"" + kData +
                    "/sprites/none.png\" cannot be read as an image"}},
        BrokenCase{"SpriteThatIsNoPicture",
                   R"({ "type": "UiImage", "sprite": "not_an_image.png" })",
                   {"/sprite: expected a usable PNG sprite, but \"" + kData +
                    "/not_an_image.png\" cannot be read as an image"}},
        BrokenCase{
            "BindingToAMissingMethod",
            R"({ "type": "Probe" }, { "type": "Button", "onClick": [ { "target": "Canvas:Probe", "method": "Fly" } ] })",
            {"ui.json: at /objects/0/components/1/onClick/0/method: expected a method of Probe, but it has no "
             "\"Fly\""}},
        BrokenCase{
            "HandlerWithoutItsArgument",
            R"({ "type": "Probe" }, { "type": "Button", "onClick": { "target": "Canvas:Probe", "method": "Pick" } })",
            {"ui.json: at /objects/0/components/1/onClick: expected an \"argument\", as Probe.Pick takes an integer"}},
        BrokenCase{
            "ArgumentToAHandlerThatTakesNone",
            R"({ "type": "Probe" }, { "type": "Button", "onClick": { "target": "Canvas:Probe", "method": "Click",
                        "argument": 1 } })",
            {"ui.json: at /objects/0/components/1/onClick/argument: expected no argument, as Probe.Click takes none"}},
        BrokenCase{"ArgumentThatIsNoInteger",
                   R"({ "type": "Probe" }, { "type": "Button", "onClick": { "target": "Canvas:Probe", "method": "Pick",
                        "argument": "two" } })",
                   {"ui.json: at /objects/0/components/1/onClick/argument: expected an integer, got \"two\""}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
