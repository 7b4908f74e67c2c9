/*
 * Loads scenes from JSON text and from files, then checks either the resulting objects or the
 * exact wording of the refusal. Loading creates the objects, fills component fields and resolves
 * references, and a SceneError names the file, the place in it and what was expected there. Class
 * names in the JSON are looked up in the registry, so the fixture registers the test classes
 * before a scene is loaded. The journal shows which components woke during the load.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sb::test {
namespace {

struct SceneTest : ::testing::Test {
  void SetUp() override {
    // Without this the type names in the scenes would be refused as unknown classes.
    RegisterTestClasses();
    Journal().clear();
  }
  World world;
};

TEST_F(SceneTest, LoadsObjectsTemplatesFieldsAndReferences) {
  // The at sign starts a path among the templates, while a plain path such as Canvas/PlayingZone
  // leads to a scene object, here an inactive one.
  Scene::LoadText(world, R"({
    "templates": [ { "name": "Knife", "children": [ { "name": "Blade", "tag": "Player" } ],
                     "components": [ { "type": "Recorder", "label": "k", "target": "@Knife/Blade" } ] } ],
    "objects": [
      { "name": "Canvas", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
        "children": [ { "name": "PlayingZone", "active": false } ] },
      { "name": "Controller", "components": [
          { "type": "Recorder", "label": "c", "number": 3, "speed": 1.5,
            "target": "Canvas/PlayingZone" } ] } ] })",
                  "inline.json");
  GameObject* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->layer(), 5);
  EXPECT_FLOAT_EQ(canvas->transform().position().y, 2.f);
  EXPECT_FALSE(world.Find("Canvas/PlayingZone")->activeSelf());
  auto* rec = world.Find("Controller")->GetComponent<Recorder>();
  EXPECT_EQ(rec->number, 3);
  EXPECT_FLOAT_EQ(rec->speed, 1.5f);
  EXPECT_EQ(rec->target.get(), world.Find("Canvas/PlayingZone"));
  // Templates sleep; only the scene object woke, after its fields were read.
  EXPECT_EQ(Journal(), std::vector<std::string>{"c.Awake"});
  GameObject& knife = world.Instantiate(*world.FindTemplate("Knife"));
  // The template's field pointed at its own Blade. In the copy it must point at the copy's Blade,
  // not back into the template.
  EXPECT_EQ(knife.GetComponent<Recorder>()->target.get(), knife.GetChild(0));
  EXPECT_EQ(knife.GetChild(0)->tag(), "Player");
}

// One broken document with the whole message expected for it. The name becomes part of the test's
// name, so it must be unique and consist of letters, digits and underscores.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* message;
};

// Adds a parameter to the existing fixture, so each case gets a fresh world with the classes
// registered.
class BrokenScene : public SceneTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedWithFileThePlaceAndWhatWasExpected) {
  try {
    Scene::LoadText(world, GetParam().text, "broken.json");
    // Reached when nothing was thrown. It ends the test as failed, so a scene that loads by
    // mistake cannot pass unnoticed.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The three overflow cases fail at different stages. 1e999 is too large even for a double, so the
// JSON parser refuses it. 4294967296 is 2 to the power of 32 and -1e300 is a valid double, so both
// parse and are refused when the field is set, with the field's path in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScene,
    ::testing::Values(
        BrokenCase{"syntax", R"({"objects": [ {"name": "a",} ]})",
                   "broken.json: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 28: "
                   "syntax error while parsing object key - unexpected '}'; expected string literal"},
        BrokenCase{"unknown_class", R"({"objects": [ {"name": "a", "components": [ {"type": "Nope"} ]} ]})",
                   "broken.json: at /objects/0/components/0/type: expected a known component class, got \"Nope\""},
        BrokenCase{"unknown_field",
                   R"({"objects": [ {"name": "a", "components": [ {"type": "Recorder", "colour": 1} ]} ]})",
                   "broken.json: at /objects/0/components/0/colour: expected a field of Recorder (one of label, "
                   "number, speed, target)"},
        BrokenCase{"wrong_type",
                   R"({"objects": [ {"name": "a", "components": [ {"type": "Recorder", "number": "three"} ]} ]})",
                   "broken.json: at /objects/0/components/0/number: expected an integer, got \"three\""},
        BrokenCase{"dangling_ref",
                   R"({"objects": [ {"name": "a", "components": [ {"type": "Recorder", "target": "b/c"} ]} ]})",
                   "broken.json: at /objects/0/components/0/target: expected a reference to an existing object, but "
                   "nothing is at \"b/c\""},
        BrokenCase{"bad_vector", R"({"objects": [ {"name": "a", "position": [1, 2]} ]})",
                   "broken.json: at /objects/0/position: expected [x, y, z]"},
        BrokenCase{"no_name", R"({"objects": [ {"tag": "x"} ]})",
                   "broken.json: at /objects/0/name: expected a \"name\""},
        BrokenCase{"unknown_section", R"({"objcts": []})",
                   "broken.json: at /objcts: expected a known section (objects, templates, include)"},
        BrokenCase{"number_overflow", "{\"objects\": [\n  {\"name\": \"a\", \"position\": [1e999, 0, 0]} ]}",
                   "broken.json: not valid JSON: at line 2, column 30: "
                   "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
        BrokenCase{
            "int_overflow",
            R"({"objects": [ {"name": "a", "components": [ {"type": "Recorder", "number": 4294967296} ]} ]})",
            "broken.json: at /objects/0/components/0/number: expected an integer that fits 32 bits, got 4294967296"},
        BrokenCase{"float_overflow",
                   R"({"objects": [ {"name": "a", "components": [ {"type": "Recorder", "speed": -1e300} ]} ]})",
                   "broken.json: at /objects/0/components/0/speed: expected a number within float range, got -1e+300"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Reading nests one call per level, so a deep document is refused while it is parsed.
TEST_F(SceneTest, NestingIsLimitedAndTheLimitSaysWhere) {
  // Both depths give the same message, because reading stops at the first bracket over the limit.
  // The text before the brackets is 32 characters long and opens three levels. The 98th bracket is
  // therefore level 101, and it stands in column 32 + 98 = 130.
  for (int depth : {20000, 101}) {
    SCOPED_TRACE(depth);
    const std::string text = R"({"objects": [{"name": "a", "x": )" + std::string(std::size_t(depth), '[') +
                             std::string(std::size_t(depth), ']') + "}]}";
    try {
      Scene::LoadText(world, text, "deep.json");
      FAIL() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_STREQ(e.what(),
                   "deep.json: not a usable scene: objects and arrays nested more than 100 deep "
                   "(at line 1, column 130)");
    }
  }
  // At the limit the document is read; the field itself is what the scene then refuses.
  const std::string text = R"({"objects": [{"name": "a", "x": )" + std::string(97, '[') + std::string(97, ']') + "}]}";
  // Three outer levels and 97 brackets make exactly 100. The check is just that an error, if one
  // comes, does not speak of nesting.
  try {
    Scene::LoadText(world, text, "deep.json");
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()).find("nested"), std::string::npos) << e.what();
  }
}

TEST_F(SceneTest, IncludedFilesShareReferencesWithTheMainFile) {
  // The data directory is a string literal set by the build, joined to the file name at compile
  // time.
  Scene::Load(world, SB_TEST_DATA_DIR "/main.json");
  auto* rec = world.Find("Menu")->GetComponent<Recorder>();
  EXPECT_EQ(rec->target.get(), world.Find("Canvas/PlayingZone"));
}

TEST_F(SceneTest, ErrorInIncludedFileNamesThatFile) {
  try {
    // The last argument is the directory in which the include is looked up, since text in memory
    // has no place of its own. The error then names the included file under that directory instead
    // of inline.json.
    Scene::LoadText(world, R"({"include": ["broken_part.json"]})", "inline.json", SB_TEST_DATA_DIR);
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(),
                 SB_TEST_DATA_DIR "/broken_part.json: at /objects/0/components/0/number: expected an integer, got 1.5");
  }
  EXPECT_EQ(world.Find("Part"), nullptr);
}

TEST_F(SceneTest, ARequiredFieldLeftEmptyRefusesTheScene) {
  struct Case {
    const char* fields;
    const char* message;  // empty: the scene loads
  };
  // A required reference counts as empty when it is left out or null. A required list counts as
  // empty when it has no entries, and also when a single entry is null. The first case shows that
  // a plain field may be null.
  const Case cases[] = {
      {R"("pieceTemplate": "@Piece", "parts": ["@Piece"], "optional": null)", ""},
      {R"("parts": ["@Piece"])", "Builder.pieceTemplate"},
      {R"("pieceTemplate": null, "parts": ["@Piece"])", "Builder.pieceTemplate"},
      {R"("pieceTemplate": "@Piece", "parts": [])", "Builder.parts"},
      {R"("pieceTemplate": "@Piece", "parts": ["@Piece", null])", "Builder.parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A world of its own keeps objects loaded by one case out of the next.
    World w;
    std::string text = R"({ "templates": [ { "name": "Piece" } ], "objects": [ { "name": "Course", "children": [
        { "name": "Bar", "components": [ { "type": "Recorder" }, { "type": "Builder", )" +
                       std::string(c.fields) + " } ] } ] } ] }";
    // Tests the first character, so an empty message marks the case that must load.
    if (!*c.message) {
      EXPECT_NO_THROW(Scene::LoadText(w, text, "course.json"));
      continue;
    }
    try {
      Scene::LoadText(w, text, "course.json");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      // The Recorder comes first in the list, so the Builder's path ends in components/1.
      EXPECT_EQ(std::string(e.what()), "course.json: at /objects/0/children/0/components/1: object \"Course/Bar\": " +
                                           std::string(c.message) + " is required but refers to nothing");
    }
  }
}

TEST_F(SceneTest, ARequiredFieldInsideATemplateIsCheckedInTheFileThatHoldsIt) {
  try {
    // Nothing instantiates this template, so the check has to happen at load time. The message
    // writes the object as @Bar, the same form that references to templates use.
    Scene::LoadText(world, R"({ "templates": [ { "name": "Bar", "components": [ { "type": "Builder" } ] } ] })",
                    "bars.json");
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(),
                 "bars.json: at /templates/0/components/0: object \"@Bar\": Builder.pieceTemplate is required "
                 "but refers to nothing");
  }
}

TEST_F(SceneTest, MissingFileNamesThePath) {
  EXPECT_THROW(
      {
        try {
          Scene::Load(world, "/nonexistent/scene.json");
        } catch (const SceneError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/scene.json: cannot be read (missing or no permission)");
          // Throws the error on to the surrounding EXPECT_THROW, which checks the type. If the
          // inner handler swallowed it, the outer check would see no exception and fail.
          throw;
        }
      },
      SceneError);
}

}  // namespace
}  // namespace sb::test
