/*
 * Pins down how forgiving JsonValue is: any kind of value can be asked for as a number, text or
 * flag, and a lookup that finds nothing yields an empty value instead of an error. Parsing itself
 * stays strict and gives a reason when it refuses. Must turns text into a document for the tests
 * that expect valid input, while the refusal tests call Parse directly.
 */
#include <gtest/gtest.h>

#include "platform/Json.h"

namespace wl {
namespace {

// A refused text is recorded as a test failure, and a null value is returned so that the caller
// can carry on without touching an empty optional.
JsonValue Must(std::string_view text) {
    std::string error;
    auto v = JsonValue::Parse(text, &error);
    EXPECT_TRUE(v) << text << ": " << error;
    return v.value_or(JsonValue());
}

// One JSON value and what each of the four readers must answer for it.
struct ReadCase {
    const char* json;  // the value of key "v"
    int asInt;
    double asDouble;
    std::string asString;
    bool asBool;
};

// Fallbacks are -1, -1.5, "fb" and false, so a default answer is told from a real one.
class JsonTolerance : public ::testing::TestWithParam<ReadCase> {};

// The four readers are tried on the same value, so a reader that changed it would spoil the next
// answer.
TEST_P(JsonTolerance, ReadsEveryKindAsAsked) {
    const ReadCase& c = GetParam();
    JsonValue doc = Must(std::string("{\"v\": ") + c.json + "}");
    JsonValue v = doc["v"];
    EXPECT_EQ(v.Int(-1), c.asInt) << c.json;
    EXPECT_DOUBLE_EQ(v.Double(-1.5), c.asDouble) << c.json;
    EXPECT_EQ(v.String("fb"), c.asString) << c.json;
    EXPECT_EQ(v.Bool(false), c.asBool) << c.json;
}

// Text that is wholly a number reads as one: " 12 " gives 12 but keeps its spaces as a string,
// while "12abc" gives the fallback. Fractions are cut towards zero, so -3.9 gives -3. 3000000000
// is above the largest 32-bit int, 2147483647, so Int falls back to -1 while Double still answers.
// Null, arrays and objects give every fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTolerance,
    ::testing::Values(ReadCase{"12", 12, 12.0, "12", false}, ReadCase{"\"12\"", 12, 12.0, "12", false},
                      ReadCase{"\" 12 \"", 12, 12.0, " 12 ", false},
                      ReadCase{"\"0.5\"", 0, 0.5, "0.5", false}, ReadCase{"0.5", 0, 0.5, "0.5", false},
                      ReadCase{"-3.9", -3, -3.9, "-3.9", false}, ReadCase{"\"-7\"", -7, -7.0, "-7", false},
                      ReadCase{"\"+4\"", 4, 4.0, "+4", false},
                      ReadCase{"\"1e3\"", 1000, 1000.0, "1e3", false},
                      ReadCase{"\"12abc\"", -1, -1.5, "12abc", false}, ReadCase{"\"\"", -1, -1.5, "", false},
                      ReadCase{"\"abc\"", -1, -1.5, "abc", false},
                      ReadCase{"\"nan\"", -1, -1.5, "nan", false}, ReadCase{"1", 1, 1.0, "1", true},
                      ReadCase{"\"1\"", 1, 1.0, "1", true}, ReadCase{"true", -1, -1.5, "true", true},
                      ReadCase{"\"True\"", -1, -1.5, "True", true},
                      ReadCase{"false", -1, -1.5, "false", false}, ReadCase{"null", -1, -1.5, "fb", false},
                      ReadCase{"[1,2]", -1, -1.5, "fb", false}, ReadCase{"{\"a\":1}", -1, -1.5, "fb", false},
                      ReadCase{"3000000000", -1, 3000000000.0, "3000000000", false},
                      ReadCase{"\"3000000000\"", -1, 3000000000.0, "3000000000", false}));

TEST(Json, MissingKeysAndWrongShapesReadAsEmpty) {
    JsonValue doc = Must(R"({"list": [1, "two", 3.5, null, true], "obj": {"z": 1, "a": 2, "m": 3}, "n": 5})");
    EXPECT_TRUE(doc["missing"].IsNull());
    EXPECT_EQ(doc["missing"].Int(), 0);
    EXPECT_EQ(doc["missing"].String(), "");
    // A missing value can be indexed further by key or position, so callers need no check at each
    // level.
    EXPECT_EQ(doc["missing"]["deeper"][3].Int(), 0);
    EXPECT_EQ(doc["n"]["x"].Int(7), 7);  // a number is not an object
    EXPECT_TRUE(doc["list"][99].IsNull());
    EXPECT_EQ(doc["list"]["key"].Int(), 0);
    EXPECT_EQ(doc["n"].Size(), 0u);
    EXPECT_FALSE(doc.Has("missing"));
    EXPECT_TRUE(doc.Has("n"));
    // Has looks for keys, and an array position written as text is not a key.
    EXPECT_FALSE(doc["list"].Has("0"));

    EXPECT_EQ(doc["list"].Size(), 5u);
    // The null becomes an empty string and is not dropped, so positions still match those of the
    // array.
    EXPECT_EQ(doc["list"].Strings(), (std::vector<std::string>{"1", "two", "3.5", "", "true"}));
    EXPECT_TRUE(doc["n"].Strings().empty());
    // Keys keep the order of the file, not alphabetical order.
    EXPECT_EQ(doc["obj"].Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(doc["obj"].Dump(), R"({"z":1,"a":2,"m":3})");
    EXPECT_EQ(JsonValue().Dump(), "null");
    EXPECT_EQ(JsonValue()["a"].Int(3), 3);
}

TEST(Json, ByteOrderMarkAndSurroundingSpaceAreAccepted) {
    JsonValue doc = Must("\xEF\xBB\xBF\r\n { \"language\": \"de\" }\n\n");
    EXPECT_EQ(doc["language"].String(), "de");
}

TEST(Json, ChildrenOutliveTheirDocument) {
    // Declared outside the block so that it is read after doc is destroyed. It must keep its part
    // of the data alive by itself.
    JsonValue child;
    {
        JsonValue doc = Must(R"({"series": [{"name": "Genesis", "count": "12"}]})");
        child = doc["series"][0];
    }
    EXPECT_EQ(child["name"].String(), "Genesis");
    EXPECT_EQ(child["count"].Int(), 12);
}

TEST(Json, BrokenTextIsRefusedWithAReason) {
    // Several of these are accepted by lenient parsers: a trailing comma, single quotes, a leading
    // zero, text after the end and bytes that are not UTF-8.
    const char* broken[] = {"",         "   ",           "{",
                            "{\"a\":}", "[1,]",          "nul",
                            "{'a': 1}", "{\"a\":1} xyz", "\"\xff\xfe\"",
                            "01",       "{\"a\" 1}",     "[\"\\u12\"]"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(JsonValue::Parse("{"));  // no error string asked for
}

TEST(Json, DeepNestingNeitherCrashesNorThrows) {
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    // Refusing such depth is as good as accepting it, so both pass. What must not happen is a
    // stack overflow, in parsing or in destroying the result.
    auto v = JsonValue::Parse(deep);
    if (v) {
        EXPECT_TRUE(v->IsArray());
    }
    std::string unclosed(200000, '[');
    EXPECT_FALSE(JsonValue::Parse(unclosed));
}

}  // namespace
}  // namespace wl
