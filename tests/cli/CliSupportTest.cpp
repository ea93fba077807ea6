// The command line of orrelis-map: every number is parsed whole, against its range, before any cut to a
// narrower type.

#include "cli/CliSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace orrelis;

namespace {

const CommandLine Line{"render-sector",
                       "render-sector FILE X Y [--scale 1..15] [--select X,Y]",
                       {{"--scale", ValueKind::Number, {1, 15}}, {"--select", ValueKind::Cell}, {"--plane"}},
                       {"--demo"},
                       {{"FILE"}, {"X", ValueKind::Number, {0, 19}}, {"Y", ValueKind::Number, {0, 9}}}};

bool Parse(const std::vector<std::string>& args, Arguments& parsed, std::string* message = nullptr) {
    std::ostringstream err;
    const bool ok = ParseArguments(args, Line, parsed, err);
    if (message)
        *message = err.str();
    return ok;
}

} // namespace

TEST(CommandLine, TakesNumbersAndCellsWithinTheirRanges) {
    Arguments a;
    ASSERT_TRUE(Parse({"f.obj", "19", "0", "--scale", "15", "--select", "0,9", "--plane", "xz", "--demo"}, a));
    EXPECT_EQ(a.Positional[0], "f.obj");
    EXPECT_EQ(a.Number("X"), 19);
    EXPECT_EQ(a.Number("Y"), 0);
    EXPECT_EQ(a.Number("--scale", 6), 15);
    EXPECT_EQ(a.Cell("--select"), (GridCell{0, 9}));
    EXPECT_EQ(a.Option("--plane"), "xz");
    EXPECT_TRUE(a.Has("--demo"));

    Arguments defaults;
    ASSERT_TRUE(Parse({"f.obj", "0", "9"}, defaults));
    EXPECT_EQ(defaults.Number("--scale", 6), 6);
    EXPECT_EQ(defaults.Cell("--select", GridCell{3, 4}), (GridCell{3, 4}));
    EXPECT_FALSE(defaults.Given("--select"));
}

TEST(CommandLine, RefusesWhatDoesNotFitWithTheUsage) {
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"f.obj", "20", "0"}, "X wants a whole number 0..19, not 20"},
        {{"f.obj", "-1", "0"}, "X wants a whole number 0..19"},
        {{"f.obj", "4294967296", "0"}, "X wants"},   // cut to 32 bits it would be 0
        {{"f.obj", "18446744073709551616", "0"}, "X wants"}, // beyond 64 bits
        {{"f.obj", "1x", "0"}, "X wants"},
        {{"f.obj", " 1", "0"}, "X wants"},
        {{"f.obj", "+1", "0"}, "X wants"},
        {{"f.obj", "", "0"}, "X wants"},
        {{"f.obj", "0", "10"}, "Y wants a whole number 0..9"},
        {{"f.obj", "0", "0", "--scale", "0"}, "--scale wants a whole number 1..15, not 0"},
        {{"f.obj", "0", "0", "--scale", "4294967302"}, "--scale wants"},
        {{"f.obj", "0", "0", "--select", "-4294967296,0"}, "--select wants a cell X,Y with X 0..19 and Y 0..9"},
        {{"f.obj", "0", "0", "--select", "4294967296,0"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--select", "0,4294967296"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--select", "20,0"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--select", "1,2,3"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--select", "1"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--select", ",1"}, "--select wants a cell"},
        {{"f.obj", "0", "0", "--scale"}, "--scale needs a value"},
        {{"f.obj", "0", "0", "--bogus"}, "unknown option --bogus"},
        {{"f.obj", "0"}, "expected 3 file or value argument(s), got 2"},
    };
    for (const auto& c : cases) {
        Arguments a;
        std::string message;
        EXPECT_FALSE(Parse(c.Args, a, &message)) << c.Message;
        EXPECT_NE(message.find("orrelis-map render-sector: " + c.Message), std::string::npos) << message;
        EXPECT_NE(message.find("usage: orrelis-map render-sector FILE X Y"), std::string::npos) << message;
    }
}

TEST(CommandLine, NumbersAreWholeAndInRange) {
    long long value = 7;
    EXPECT_TRUE(ParseInt("-9223372036854775808", value));
    EXPECT_EQ(value, std::numeric_limits<long long>::min());
    value = 7;
    EXPECT_FALSE(ParseInt("9223372036854775808", value));
    EXPECT_FALSE(ParseInt("5", {6, 9}, value));
    EXPECT_EQ(value, 7) << "a refused value leaves the target as it was";
    EXPECT_TRUE(ParseInt("9", {6, 9}, value));
    EXPECT_EQ(value, 9);
}
