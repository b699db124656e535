/*
 * Writes small JSON documents with JsonLayoutWriter into a JsonOutput and compares the bytes with
 * the expected layout. The first test takes nlohmann::json's dump as the model for escaping. The
 * second builds its expected text alongside the writer's calls, one level at a time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "JsonLayout.h"

namespace {

using planhost::JsonLayoutWriter;
using planhost::JsonOutput;

// A text is written as nlohmann::json writes it, whether it goes in as it
// stands or quoted once beforehand, as a key's value and as a list item.
TEST(JsonLayout, TextsAreEscapedAsNlohmannJsonEscapesThem) {
    // The text with a zero byte is given its length, 3 + 1 + 4 = 8, because a plain literal would
    // end at the zero.
    const std::string texts[] = {"",
                                 "plain ASCII 1182",
                                 "床材 1182",
                                 "a \"quoted\" word",
                                 "back\\slash",
                                 "line\nbreak\ttab\rreturn",
                                 std::string("nul\0byte", 8),
                                 "\x01\x1F\x7F",
                                 "\xEF\x9F\xBF escaped byte"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string json = nlohmann::json(text).dump();
        EXPECT_EQ(JsonLayoutWriter::Quoted(text), json);
        // Text escapes what it is given, while QuotedText takes a form that Quoted has already
        // escaped; both must give the same bytes.
        for (bool quoted_first : {false, true}) {
            JsonOutput out;
            JsonLayoutWriter w(&out);
            w.OpenObject();
            w.Key("name");
            if (quoted_first) {
                w.QuotedText(JsonLayoutWriter::Quoted(text));
            } else {
                w.Text(text);
            }
            w.Key("names");
            w.OpenFlatList();
            w.Text(text);
            w.QuotedText(JsonLayoutWriter::Quoted(text));
            w.CloseFlatList();
            w.CloseObject();
            const std::string written(out.Written());
            EXPECT_EQ(written, "{\n  \"name\": " + json + ",\n  \"names\": [" + json + ", " + json + "]\n}");
            EXPECT_EQ(nlohmann::json::parse(written)["name"], text);
        }
    }
}

// Deep levels are indented by two blanks each, past any one piece of blanks.
TEST(JsonLayout, DeepObjectsAreIndentedTwoBlanksALevel) {
    JsonOutput out;
    JsonLayoutWriter w(&out);
    const int depth = 40;
    std::string expected;
    for (int level = 0; level < depth; ++level) {
        w.OpenObject();
        w.Key("k");
        // The key at level 0 stands after 2 blanks, the one at level 39 after 80.
        expected += "{\n" + std::string(size_t(level + 1) * 2, ' ') + "\"k\": ";
    }
    w.Integer(-7);
    expected += "-7";
    for (int level = depth; level > 0; --level) {
        w.CloseObject();
        // A closing brace lines up with its object's own level: 78 blanks for the innermost, none
        // for the outermost.
        expected += "\n" + std::string(size_t(level - 1) * 2, ' ') + "}";
    }
    EXPECT_EQ(out.Written(), expected);
}

}  // namespace
