/*
 * Checks lenient and strict JSON reading, writing back, and the mapping between JSON and structs.
 * A lenient read answers a wrong kind, an absent key or broken text with a fallback value or a
 * missing node, while parseStrict throws ScriptError on that broken text. Part and Lesson drive
 * the mapping: the list of fields each one declares serves both reading and writing.
 */
#include "platform/data/json.h"

#include "platform/base/fault.h"
#include "platform/data/record.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

TEST(Json, ReadsLenientlyAsTheAppExpects) {
    const JsonNode n = JsonNode::parse(
        R"({"id": 12.9, "count": "7", "zero": 0, "off": "false", "empty": "", "nothing": null, "big": 9007199254740993,
            "name": "Lin", "flag": true, "list": [1, 2, 3]})");
    EXPECT_EQ(n["id"].asInt(), 12) << "an integer read from a float is truncated";
    EXPECT_EQ(n["count"].asInt(), 7) << "numbers read from text";
    EXPECT_FLOAT_EQ(n["count"].asFloat(), 7);
    EXPECT_TRUE(n["zero"].asBool()) << "numeric 0 reads true";
    EXPECT_FALSE(n["off"].asBool());
    EXPECT_FALSE(n["empty"].asBool());
    EXPECT_FALSE(n["absent"].asBool());
    EXPECT_TRUE(n["flag"].asBool());
    EXPECT_TRUE(n["absent"].isMissing());
    EXPECT_TRUE(n["nothing"].isNull());
    EXPECT_FALSE(n["nothing"].isMissing()) << "missing is distinct from null";
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a reader that
    // went through double would give back ...992.
    EXPECT_EQ(n["big"].asLong(), 9007199254740993) << "large ids keep every digit";
    // Lookups chain through missing nodes, so a deep path needs no check at each step.
    EXPECT_EQ(n["absent"]["deeper"][3].asString(), "");
    EXPECT_EQ(n["list"][1].asInt(), 2);
    EXPECT_EQ(n["list"][-1].asInt(), 0);
    EXPECT_EQ(n["id"].asString(), "12.9");
    // A server that sends a record, a list or null where text is due gets no raw JSON shown.
    for (const char* notText : {"list", "nothing"}) EXPECT_EQ(n[notText].asString(), "") << notText;
    EXPECT_EQ(JsonNode::parse(R"({"title": {}})")["title"].asString(), "");
    EXPECT_EQ(n["list"].size(), 3u);
}

TEST(Json, KeepsKeyOrderAndWritesItBack) {
    JsonNode n = JsonNode::parse(R"({"z": 1, "a": {"y": [true, null], "b": "q\"uote"}, "m": 2.5})");
    EXPECT_EQ(n.keys(), (std::vector<std::string>{"z", "a", "m"}));
    // Setting a key that is there replaces its value in place, so z stays first; a new key goes to
    // the end.
    n.set("z", 3).set("new", "x");
    EXPECT_EQ(n.dump(), R"({"z":3,"a":{"y":[true,null],"b":"q\"uote"},"m":2.5,"new":"x"})");
    EXPECT_EQ(JsonNode::parse(n.dump()), n);
}

TEST(Json, BadInputIsMissingOrAStrictError) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\" 1}"}) {
        EXPECT_TRUE(JsonNode::parse(bad).isMissing()) << bad;
        EXPECT_THROW(JsonNode::parseStrict(bad), ScriptError) << bad;
    }
    std::string deep(100000, '[');
    EXPECT_TRUE(JsonNode::parse(deep).isMissing());
    // These brackets are balanced, so only a limit on depth can refuse them.
    std::string nested = std::string(600, '[') + std::string(600, ']');
    EXPECT_THROW(JsonNode::parseStrict(nested), ScriptError);
}

struct Part {
    std::string title;
    float seconds = 0;
    static void record(RecordFields<Part>& f) { f("title", &Part::title)("seconds", &Part::seconds); }
};
struct Lesson {
    int id = -1;
    std::string name = "none";
    bool free = false;
    std::vector<Part> parts;
    std::optional<int> teacher;
    // The order of these calls is the order of the keys in the dumped text, whatever order the
    // input had.
    static void record(RecordFields<Lesson>& f) {
        f("id", &Lesson::id)("name", &Lesson::name)("free", &Lesson::free)("parts", &Lesson::parts)("teacher",
                                                                                                    &Lesson::teacher);
    }
};

TEST(Record, MapsToJsonInFieldOrderAndBack) {
    Lesson l = fromJsonText<Lesson>(R"({"parts": [{"title": "Do", "seconds": "1.5"}], "id": "42", "free": 1})");
    EXPECT_EQ(l.id, 42);
    EXPECT_EQ(l.name, "none") << "absent fields keep their defaults";
    EXPECT_TRUE(l.free);
    ASSERT_EQ(l.parts.size(), 1u);
    EXPECT_FLOAT_EQ(l.parts[0].seconds, 1.5f);
    EXPECT_FALSE(l.teacher);
    // An empty optional is written as null, not left out.
    EXPECT_EQ(toJson(l).dump(),
              R"({"id":42,"name":"none","free":true,"parts":[{"title":"Do","seconds":1.5}],"teacher":null})");
}

} // namespace
