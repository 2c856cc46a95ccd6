/*
 * Checks how JSON text is read and how a value is shortened for display. Reading is tested for its
 * nesting limit, for numbers too large for a double, and for faults that sit beside such a number.
 * The excerpt tests build their values directly, so they do not depend on the parser. Two small
 * helpers produce nested text of an exact depth, which lets the tables test the limit itself and
 * one step beyond it.
 */
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "data/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

// Nested(3, '[', ']') gives "[[[]]]": the innermost pair is empty and counts as a level.
std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

// NestedObjects(2) gives {"a":{"a":1}}; the number inside adds no level.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"a":)";
    }
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

struct DepthCase {
    // Also becomes the end of the test's name, so it must be unique in its table and hold no
    // spaces or punctuation.
    const char* label;
    std::string text;
    bool parses;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.label;
}

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
    const DepthCase& c = GetParam();
    Json value;
    std::string error;
    EXPECT_EQ(ParseJsonText(c.text, value, error, false), c.parses) << error;
    if (!c.parses) {
        // Checking the message shows that the depth caused the refusal, not some other fault. It
        // spells the limit out, so it changes with the limit.
        EXPECT_NE(error.find("nested deeper than 32"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonDepthTest,
    ::testing::Values(DepthCase{"ArraysAtTheLimit", Nested(kMaxJsonDepth, '[', ']'), true},
                      DepthCase{"ArraysOneBeyond", Nested(kMaxJsonDepth + 1, '[', ']'), false},
                      DepthCase{"ObjectsAtTheLimit", NestedObjects(kMaxJsonDepth), true},
                      DepthCase{"ObjectsOneBeyond", NestedObjects(kMaxJsonDepth + 1), false},
                      DepthCase{"AHundredThousandDeep", Nested(100000, '[', ']'), false}),
    [](const ::testing::TestParamInfo<DepthCase>& tested) { return tested.param.label; });

struct NumberCase {
    const char* label;
    std::string text;
    Json expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.label;
}

class JsonNumberTest : public ::testing::TestWithParam<NumberCase> {};

// A number no double holds reads as its own text, so the rest of the file still counts.
TEST_P(JsonNumberTest, ANumberBeyondADoubleReadsAsItsOwnText) {
    const NumberCase& c = GetParam();
    Json value;
    std::string error;
    // ASSERT, because after a failed parse there is no value worth comparing.
    ASSERT_TRUE(ParseJsonText(c.text, value, error, true)) << error;
    EXPECT_EQ(value, c.expected);
}

// A double ends near 1.8e308, so 1e400 and 400 nines become strings with their spelling kept,
// while 1e300 stays a number. Too small is not too large: 1e-400 rounds to 0.0. The escaped quote
// in one key checks that the end of a string is found correctly.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumberTest,
    ::testing::Values(
        NumberCase{"Overflow", R"({"a":1e400,"b":2})", Json{{"a", "1e400"}, {"b", 2}}},
        NumberCase{"NegativeInAnArray", "[1,-2.5E+999,3]", Json::array({1, "-2.5E+999", 3})},
        NumberCase{"ManyDigits", "[" + std::string(400, '9') + "]",
                   Json::array({std::string(400, '9')})},
        // Beside one that overflows: text in strings and numbers that fit stay as they are.
        NumberCase{"StringsUntouched", R"({"\"1e400":"1e999","n":1e400,"m":1e300})",
                   Json{{"\"1e400", "1e999"}, {"n", "1e400"}, {"m", 1e300}}},
        NumberCase{"UnderflowIsZero", "[1e-400]", Json::array({0.0})}),
    [](const ::testing::TestParamInfo<NumberCase>& tested) { return tested.param.label; });

TEST(JsonTextTest, AnOverflowingNumberDoesNotHideAnotherFault) {
    Json value;
    std::string error;
    // The number comes first on purpose: handling it must not stop the repeated key after it from
    // being reported.
    EXPECT_FALSE(ParseJsonText(R"({"a":1e400,"a":2})", value, error, true));
    EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
    EXPECT_FALSE(ParseJsonText(R"({"a":1e400,})", value, error, false));
}

TEST(JsonTextTest, ExcerptsAreShortAndDoNotRecurse) {
    // Built, not parsed: the parser would refuse it. Printing it whole would overflow the stack.
    Json deep = Json::array();
    Json* inner = &deep;
    for (int i = 0; i < 100000; ++i) {
        // Each array gets exactly one child, so no later push moves an array that the pointer has
        // already stepped into.
        inner->push_back(Json::array());
        inner = &inner->back();
    }
    // Any depth above 40 gives the same text: 40 opening brackets, then the dots. 41 is the
    // smallest that does.
    EXPECT_EQ(JsonExcerpt(deep), Nested(41, '[', ']').substr(0, 40) + "...");

    // The first row is 34 characters and stays whole. The last is cut at 40, counting its opening
    // quote, which leaves 39 letters and no closing quote.
    const Json cases[][2] = {
        {Json{{"jokerCount", 3}, {"PriceList", {1, 2}}}, R"({"jokerCount":3,"PriceList":[1,2]})"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        {Json{{"k", Json::object()}, {"q\"", "x"}}, R"({"k":{},"q\"":"x"})"},
        {Json("lots"), R"("lots")"},
        {Json(2.5), "2.5"},
        {Json(std::string(60, 'x')), "\"" + std::string(39, 'x') + "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonExcerpt(c[0]), c[1].get<std::string>());
    }
}

}  // namespace
