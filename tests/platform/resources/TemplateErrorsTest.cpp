// Malformed templates: each yields none and one error naming the file, the JSON path and what is
// wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

struct MalformedCase {
    const char* label;
    // Null for the deep nesting case, whose text the test builds in its loop.
    const char* json;
    std::vector<std::string> expected;  // fragments the error must contain, besides the file
};

// Gives each test a fresh asset folder and registers the component types before a template is
// parsed, since the "type" names in the JSON are looked up in the registry.
struct TemplateErrorsTest : ::testing::Test {
    void SetUp() override { RegisterTestComponents(); }

    // Loads Bad/Thing from json and returns the one error logged.
    std::string ErrorOf(const std::string& json) {
        tree.Template("Bad/Thing", json);
        // The cases share the path Bad/Thing, so the cache is emptied to make each load read the
        // text just written.
        Resources::ClearCache();
        QuiverTest::LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate("Bad/Thing"), nullptr);
        // The ASSERT macros can't be used in a function that returns a value, so a wrong count is
        // reported here and the function goes on.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Without a logged line front() would be undefined, so the result is then an empty string,
        // in which the caller's searches fail.
        return log.Lines().empty() ? std::string() : log.Lines().front().text;
    }

    // Built together with the fixture, so the asset root already points at this folder when the
    // test body writes its first file.
    AssetTree tree;
};

// Feeds one broken text after another through ErrorOf and compares the message with a list of
// fragments. The JSON paths count array entries from 0, so "/children/1/position" is the position
// of the second child.
TEST_F(TemplateErrorsTest, MalformedFilesNameFileJsonPathAndProblem) {
    // A sound template for the placement cases: a root with one child, Inner, that has a
    // TestCollider. As it loads without trouble, an error in those cases comes from the placement
    // or its override.
    tree.Template("Good/Part", R"({ "name": "Part", "children": [ { "name": "Inner",
        "components": [ { "type": "TestCollider" } ] } ] })");
    const MalformedCase cases[] = {
        {"syntax error", "{ \"name\": \"A\",\n  \"layer\": 3,\n}", {"line 3", "syntax error"}},
        {"key given twice",
         R"({ "children": [ { "name": "A" }, { "name": "B", "position": [0, 0, 1],
            "position": [0, 0, 2] } ] })",
         {"/children/1/position: the key 'position' is given twice"}},
        {"not an object", "[1, 2]", {"expected an object", "an array of 2"}},
        {"component without type",
         R"({ "components": [ {}, { "type": "TestCollider" } ] })",
         {"/components/0: the component has no \"type\""}},
        {"wrong field type",
         R"({ "children": [ { "name": "C", "components": [ { "type": "TestCollider" },
            { "type": "TestCollider", "size": "big" } ] } ] })",
         {"/children/0/components/1/size", "expected [x, y, z]", "a string"}},
        {"wrong element type",
         R"({ "components": [ { "type": "TestCollider", "center": [0, "up", 0] } ] })",
         {"/components/0/center/1", "expected a number"}},
        {"unknown field",
         R"({ "components": [ { "type": "TestCollider", "sise": [1, 1, 1] } ] })",
         {"/components/0/sise", "TestCollider has no field 'sise'", "center, size, isTrigger"}},
        {"unknown component",
         R"({ "components": [ { "type": "Nope" } ] })",
         {"/components/0/type", "unknown component type 'Nope'"}},
        {"unknown object key",
         R"({ "children": [ { "name": "C", "colour": "#fff" } ] })",
         {"/children/0/colour", "unknown key 'colour'"}},
        {"bad enabled",
         R"({ "components": [ { "type": "TestCollider", "enabled": 1 } ] })",
         {"/components/0/enabled", "expected true or false"}},
        {"ref to no object",
         R"({ "components": [ { "type": "TestEnemy", "body": "Missing" } ] })",
         {"/components/0/body", "no object 'Missing'"}},
        {"ref to no component",
         R"({ "components": [ { "type": "TestEnemy", "arm": "#TestMeshRenderer" } ] })",
         {"/components/0/arm", "has no TestMeshRenderer component"}},
        {"ref to unknown type",
         R"({ "components": [ { "type": "TestEnemy", "arm": "#Nope" } ] })",
         {"/components/0/arm", "unknown component type 'Nope'"}},
        {"ref syntax",
         R"({ "components": [ { "type": "TestEnemy", "body": "A//B" } ] })",
         {"/components/0/body", "empty object name"}},
        {"component ref in object field",
         R"({ "components": [ { "type": "TestEnemy", "body": "#TestEnemy" } ] })",
         {"/components/0/body", "names a component"}},
        {"object ref in component field",
         R"({ "components": [ { "type": "TestEnemy", "arm": "" } ] })",
         {"/components/0/arm", "names an object"}},
        {"layer out of range", R"({ "layer": 32 })", {"/layer", "outside 0..31"}},
        {"bad rotation", R"({ "rotation": [0, 90] })", {"/rotation", "Euler angles"}},
        {"child without name", R"({ "children": [ { "layer": 1 } ] })", {"/children/0", "no \"name\""}},
        {"name with slash", R"({ "children": [ { "name": "A/B" } ] })", {"/children/0/name", "contains '/'"}},
        {"children not a list", R"({ "children": { "name": "A" } })", {"/children", "expected an array"}},
        {"deep nesting", nullptr, {"deeper than 64"}},
        {"missing placed template",
         R"({ "children": [ { "template": "Good/Nothing" } ] })",
         {"/children/0/template", "there is no template 'Good/Nothing'"}},
        {"refused placed path",
         R"({ "children": [ { "template": "../Good/Part" } ] })",
         {"/children/0/template", "refused", "'..'"}},
        {"placement with components",
         R"({ "children": [ { "template": "Good/Part", "components": [] } ] })",
         {"/children/0/components", "takes no \"components\""}},
        {"override of no object",
         R"({ "children": [ { "template": "Good/Part", "override": { "Outer": {} } } ] })",
         {"/children/0/override/Outer", "has no object 'Outer'"}},
        {"override of no component",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner#TestEnemy": {} } } ] })",
         {"/children/0/override/Inner#TestEnemy", "has no TestEnemy component"}},
        {"override unknown field",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner#TestCollider": { "radius": 1 } } } ] })",
         {"/children/0/override/Inner#TestCollider/radius", "has no field 'radius'"}},
        {"override wrong type",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner#TestCollider": { "isTrigger": "yes" } } } ] })",
         {"/children/0/override/Inner#TestCollider/isTrigger", "expected true or false"}},
        {"override renames",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner": { "name": "X" } } } ] })",
         {"/children/0/override/Inner/name", "cannot rename"}},
        {"override unknown key",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner": { "size": 1 } } } ] })",
         {"/children/0/override/Inner/size", "unknown key 'size'"}},
        {"escaped key in path",
         R"({ "children": [ { "template": "Good/Part", "override": { "Inner/Deeper": {} } } ] })",
         {"/children/0/override/Inner~1Deeper", "has no object 'Inner/Deeper'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string json;
        if (c.json) {
            json = c.json;
        } else {
            // Writes 70 openings, one leaf and 70 closings, which gives 71 objects inside one
            // another. The brackets balance, so the depth beyond 64 is the only thing wrong with
            // the text.
            for (int i = 0; i < 70; ++i) json += R"({ "name": "N", "children": [)";
            json += "{ \"name\": \"Leaf\" }";
            for (int i = 0; i < 70; ++i) json += "] }";
        }
        const std::string error = ErrorOf(json);
        // The file name is required in every case, and is therefore not repeated in the lists of
        // expected fragments.
        EXPECT_NE(error.find("Bad/Thing.json"), std::string::npos) << error;
        // Each fragment is searched from the start of the message, so their order in the message
        // is not checked.
        for (const auto& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

// Puts one wrong value at a time into a single field of TestKinds, so each conversion from JSON
// fails by itself and a message can be traced to one kind of field.
TEST_F(TemplateErrorsTest, EveryFieldKindRefusesAWrongValue) {
    struct KindCase {
        const char* field;
        // JSON text that is pasted in as it stands, so a string has to bring its own quotes:
        // "\"3\"" is a JSON string, while "3000000000" is a number, one beyond the 2147483647 that
        // a 32-bit int can hold.
        const char* value;
        const char* expected;
    };
    // Mode has the values 0, 1 and 5, so the number 2 is refused although it lies between them. A
    // mistake inside a list adds the index of the entry to the path, as in "/ids/1".
    const KindCase cases[] = {
        {"flag", "0", "expected true or false, got the number 0"},
        {"count", "1.5", "expected a whole number"},
        {"count", "\"3\"", "expected a whole number, got a string"},
        {"count", "3000000000", "too large"},
        {"speed", "true", "expected a number, got true"},
        {"label", "7", "expected a string, got the number 7"},
        {"size2", "[1, 2, 3]", "expected [x, y], got an array of 3"},
        {"offset", "{}", "expected [x, y, z], got an object"},
        {"turn", "[0, 0, 0, 1]", "expected Euler angles [x, y, z] in degrees"},
        {"tint", "\"#12345\"", "not a colour"},
        {"tint", "\"#12345g\"", "not a hex digit"},
        {"tint", "[1, 0]", "expected a colour"},
        {"tint", "[2, 0, 0]", "from 0 to 1"},
        {"mode", "\"Fly\"", "'Fly' is not one of Idle (0), Run (1), Jump (5)"},
        {"mode", "2", "2 is not the number of any of"},
        {"mode", "null", "expected one of"},
        {"ids", "5", "expected an array, got the number 5"},
        {"ids", "[1, \"two\"]", "/ids/1: expected a whole number"},
        {"modes", "[\"Run\", \"Walk\"]", "/modes/1: 'Walk' is not one of"},
        {"points", "[[0, 0, 1], [0, 0]]", "/points/1: expected [x, y, z]"},
        {"target", "3", "expected a reference"},
        {"targets", "[\"Nowhere\"]", "/targets/0: there is no object 'Nowhere'"},
        {"renderers", "[\"Muzzle\"]", "/renderers/0: 'Muzzle' names an object"},
        {"collider", "\"Muzzle#\"", "no component type after '#'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // For count and 1.5 the component becomes { "type": "TestKinds", "count": 1.5 }. The child
        // Muzzle is there for the reference cases: the object is found, so "Muzzle" in renderers
        // fails for naming an object and "Muzzle#" for lacking a type.
        const std::string json =
            std::string(R"({ "components": [ { "type": "TestKinds", ")") + c.field + "\": " + c.value +
            R"( } ], "children": [ { "name": "Muzzle", "components": [ { "type": "TestCollider" } ] } ] })";
        const std::string error = ErrorOf(json);
        // This is a prefix for list fields: an error at "/components/0/ids/1" also contains
        // "/components/0/ids".
        EXPECT_NE(error.find(std::string("/components/0/") + c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Tries a loop of one file and a loop of three, A to B to C and back to A. The message spells out
// the chain from the template that was asked for to the point where it comes round again, so the
// same loop reads differently when it is entered at B.
TEST_F(TemplateErrorsTest, TemplateThatPlacesItselfIsAnErrorNotAStackOverflow) {
    tree.Template("Loop/Self", R"({ "children": [ { "template": "Loop/Self" } ] })");
    tree.Template("Loop/A", R"({ "children": [ { "name": "Holder", "children": [ { "template": "Loop/B" } ] } ] })");
    // Here the root itself is a placement, so the loop also passes through a template that has no
    // child list.
    tree.Template("Loop/B", R"({ "template": "Loop/C" })");
    tree.Template("Loop/C", R"({ "children": [ { "template": "Loop/A", "name": "Again" } ] })");
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Loop/Self"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Loop/Self' places itself (Loop/Self -> Loop/Self)"));
    EXPECT_EQ(Resources::LoadTemplate("Loop/A"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Loop/A' places itself (Loop/A -> Loop/B -> Loop/C -> Loop/A)"));
    // Besides the chain, the error gives the place in the requested file where the loop starts,
    // which is the first child of Holder in A.json.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A.json: /children/0/children/0/template"));
    // The templates in the loop were not kept half-loaded: B fails the same way on its own.
    EXPECT_EQ(Resources::LoadTemplate("Loop/B"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Loop/B' places itself (Loop/B -> Loop/C -> Loop/A -> Loop/B)"));
    // Three failed loads give three errors, so the templates in the middle of a loop add none of
    // their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(TemplateErrorsTest, MalformedTemplateIsNotCachedSoAFixedFileLoads) {
    tree.Template("Fix/Me", R"({ "layer": "eleven" })");
    {
        QuiverTest::LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate("Fix/Me"), nullptr);
    }
    // Replaces the file without calling ClearCache, so the next load succeeds only if the failed
    // one left nothing behind for this path.
    tree.Template("Fix/Me", R"({ "layer": 11 })");
    const auto fixed = Resources::LoadTemplate("Fix/Me");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->Root().properties.layer, 11);
    // The JSON gives no name, so the root takes the last part of the path: "Fix/Me" becomes "Me".
    EXPECT_EQ(fixed->Root().name, "Me");
    // Parsed once: the second load shares the first.
    EXPECT_EQ(Resources::LoadTemplate("Fix/Me"), fixed);
}

// The broken file is two levels down: Outer/Holder places Inner/Broken under Slot. The failure of
// the inner file must fail the outer one as well.
TEST_F(TemplateErrorsTest, ErrorInAPlacedTemplateNamesBothFiles) {
    tree.Template("Inner/Broken", R"({ "components": [ { "type": "TestCollider", "size": 1 } ] })");
    tree.Template("Outer/Holder",
                  R"({ "children": [ { "name": "Slot", "children": [ { "template": "Inner/Broken" } ] } ] })");
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Outer/Holder"), nullptr);
    // One message covers both files. The check is an ASSERT because front() below needs a line to
    // exist.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& error = log.Lines().front().text;
    // The first half of the message says where the placement stands in the outer file; the second
    // half, checked below, says what is wrong inside the placed one, with a path that starts again
    // from that file's root.
    EXPECT_NE(error.find("Holder.json: /children/0/children/0/template: cannot place 'Inner/Broken'"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("Broken.json: /components/0/size: expected [x, y, z]"), std::string::npos) << error;
}

}  // namespace
