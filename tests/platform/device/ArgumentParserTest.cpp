/*
 * Drives the command-line parser from argument lists to its outcome, the variables it fills, its
 * one-line errors and its help text. Options are declared first, by chained calls that bind each
 * flag or positional to a caller's variable or callback. Parse then writes into those targets, so
 * they must stay alive for as long as the parser is used. Several tests share Fixture's options,
 * and the rest declare a small parser for one rule.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/ArgumentParser.h"

using Platform::ArgumentParser;
using Args = std::vector<std::string>;

namespace {

// A small program's options, declared the way every program of the game declares its own.
struct Fixture {
    // These members are the parser's targets, and their initial values are what remains when a
    // flag is not given, such as 1 for count.
    bool verbose = false;
    int count = 1;
    std::string name;
    std::vector<std::string> tags;
    std::string folder = "default";
    std::string second;
    ArgumentParser parser{"tool", "Does a thing."};

    // The parser keeps hold of this object's members, and the --tag callback captures this, so a
    // Fixture has to stay where it was built: a copy's parser would still write into the original.
    Fixture() {
        parser.Switch("--verbose", "say more", verbose)
            .WholeNumber("--count", "N", "how many", count, 1, 100)
            .Text("--name", "TEXT", "what to call it", name)
            .Value(
                "--tag", "TAG", "a tag (repeatable)",
                [this](const std::string& text, std::string& why) {
                    // The check comes before push_back, so a refused tag never reaches tags. The
                    // parser wraps why in the flag and the text: 'a b' gives "--tag needs a tag
                    // without spaces, not 'a b'".
                    if (text.find(' ') != std::string::npos) {
                        why = "needs a tag without spaces";
                        return false;
                    }
                    tags.push_back(text);
                    return true;
                },
                true)
            .Positional("FOLDER", "where it goes", folder)
            .Positional("SECOND", "another", second)
            .Note("See the manual.");
    }
};

TEST(ArgumentParserTest, ValuesComeAfterASpaceOrAnEqualsSign) {
    struct Case {
        Args args;
        int count;
        std::string name;
    };
    const Case cases[] = {
        {{"--count", "5", "--name", "box"}, 5, "box"},
        {{"--count=5", "--name=box"}, 5, "box"},
        {{"--name=a=b"}, 1, "a=b"},  // only the first '=' separates
        {{"--name", "-"}, 1, "-"},   // a lone dash is a value (standard input, say)
        {{}, 1, ""},                 // targets of flags not given keep their values
    };
    for (const Case& c : cases) {
        // Each row gets a new Fixture because values from an earlier row would otherwise remain:
        // the third row expects count to be 1 after two rows that set it to 5.
        Fixture f;
        std::string error;
        ASSERT_EQ(f.parser.Parse(c.args, error), ArgumentParser::Outcome::Run) << error;
        EXPECT_EQ(f.count, c.count);
        EXPECT_EQ(f.name, c.name);
    }
}

TEST(ArgumentParserTest, SwitchesRepeatablesPositionalsAndTheEndOfFlags) {
    Fixture f;
    std::string error;
    // Flags and positionals may be mixed: out fills folder, the first positional, and --odd fills
    // second because -- ends the flags before it.
    ASSERT_EQ(f.parser.Parse({"out", "--verbose", "--tag", "a", "--tag=b", "--", "--odd"}, error),
              ArgumentParser::Outcome::Run)
        << error;
    EXPECT_TRUE(f.verbose);
    EXPECT_EQ(f.tags, (Args{"a", "b"}));
    EXPECT_EQ(f.folder, "out");
    EXPECT_EQ(f.second, "--odd") << "after -- everything is a positional";
    EXPECT_TRUE(f.parser.Given("--tag"));
    EXPECT_FALSE(f.parser.Given("--count"));
}

TEST(ArgumentParserTest, ABadArgumentIsOneLineNamingTheFlagAndTheFault) {
    struct Case {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{"--count"}, "--count needs a value"},
        {{"--count="}, "--count needs a value"},
        {{"--count", "--verbose"}, "--count needs a value"},  // the next flag is not taken as the value
        {{"--count", "ten"}, "--count needs a whole number from 1 to 100, not 'ten'"},
        {{"--count", "0"}, "--count needs a whole number from 1 to 100, not '0'"},
        {{"--count", "5x"}, "--count needs a whole number from 1 to 100, not '5x'"},
        {{"--count", "1", "--count", "2"}, "--count is given twice; give it once"},
        {{"--tag", "a b"}, "--tag needs a tag without spaces, not 'a b'"},
        {{"--verbose=yes"}, "--verbose takes no value, not 'yes'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-v"}, "unknown option '-v'"},
        {{"a", "b", "c"}, "unexpected argument 'c'"},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::string error;
        EXPECT_EQ(f.parser.Parse(c.args, error), ArgumentParser::Outcome::Error) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ArgumentParserTest, AnOptionalNumberStaysEmptyUnlessGiven) {
    std::optional<int> stage;
    ArgumentParser parser("tool", "");
    // An upper limit of the largest int changes the wording of the error to "at least 1", where
    // Fixture's limits of 1 and 100 give "from 1 to 100".
    parser.WholeNumber("--stage", "N", "start here", stage, 1, std::numeric_limits<int>::max());
    std::string error;
    ASSERT_EQ(parser.Parse({}, error), ArgumentParser::Outcome::Run);
    EXPECT_FALSE(stage);
    // The same parser is used again, and --stage in this call and the next is not reported as
    // given twice: repeats count within one Parse.
    ASSERT_EQ(parser.Parse({"--stage=3"}, error), ArgumentParser::Outcome::Run);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(parser.Parse({"--stage", "0"}, error), ArgumentParser::Outcome::Error);
    EXPECT_EQ(error, "--stage needs a whole number of at least 1, not '0'");
}

TEST(ArgumentParserTest, AnyNumberOfPositionalsEachChecked) {
    std::vector<int> stages;
    ArgumentParser parser("tool", "");
    parser.Positionals("STAGE", "a stage", [&stages](const std::string& text, std::string& why) {
        if (text != "one") {
            // For a positional the quoted text comes first and why follows it, giving "'two' is
            // not a stage"; for a flag, why comes before the text.
            why = "is not a stage";
            return false;
        }
        stages.push_back(1);
        return true;
    });
    std::string error;
    ASSERT_EQ(parser.Parse({"one", "one"}, error), ArgumentParser::Outcome::Run) << error;
    EXPECT_EQ(stages.size(), 2u);
    EXPECT_EQ(parser.Parse({"one", "two"}, error), ArgumentParser::Outcome::Error);
    EXPECT_EQ(error, "'two' is not a stage");
    EXPECT_NE(parser.HelpText().find("usage: tool [options] [STAGE...]"), std::string::npos) << parser.HelpText();
}

TEST(ArgumentParserTest, RequiredPositionalsMustBeThere) {
    std::string file;
    ArgumentParser parser("tool", "");
    parser.Positional("FILE", "the file", file, true);
    std::string error;
    EXPECT_EQ(parser.Parse({}, error), ArgumentParser::Outcome::Error);
    EXPECT_EQ(error, "missing FILE");
    EXPECT_EQ(parser.Parse({"--help"}, error), ArgumentParser::Outcome::Help) << "help needs no file";
    EXPECT_EQ(parser.Parse({"f"}, error), ArgumentParser::Outcome::Run);
    EXPECT_EQ(file, "f");
}

TEST(ArgumentParserTest, HelpAndVersionAreAlwaysAnswered) {
    Fixture f;
    std::string error;
    EXPECT_EQ(f.parser.Parse({"--help"}, error), ArgumentParser::Outcome::Help);
    EXPECT_EQ(f.parser.Parse({"-h"}, error), ArgumentParser::Outcome::Help);
    EXPECT_EQ(f.parser.Parse({"--version"}, error), ArgumentParser::Outcome::Version);

    const std::string help = f.parser.HelpText();
    // rfind with position 0 can match only at the start, so the usage line and the description
    // must open the help text. Brackets mark positionals that may be left out.
    EXPECT_EQ(help.rfind("usage: tool [options] [FOLDER] [SECOND]\nDoes a thing.\n", 0), 0u) << help;
    for (const char* line : {"  --count N", "how many", "  --tag TAG", "  --help", "  --version", "See the manual."})
        EXPECT_NE(help.find(line), std::string::npos) << line << " missing from\n" << help;

    const std::string version = f.parser.VersionText();
    EXPECT_EQ(version.rfind("tool 0.", 0), 0u) << version;
    EXPECT_EQ(version.back(), '\n');
}

}  // namespace
