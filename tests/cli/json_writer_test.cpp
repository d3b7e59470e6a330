/*
 * Checks the JSON text that commands print: how bytes become string escapes, and how chained calls
 * join into one object without spaces.
 */
#include "cli/json_writer.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

std::string Json(std::string_view s) {
  std::string out;
  AppendJsonString(out, s);
  return out;
}

TEST(JsonString, EscapesByTheContract) {
  EXPECT_EQ(Json("hund"), "\"hund\"");
  EXPECT_EQ(Json("\xC3\xA4"
                 "ta"),
            "\"\xC3\xA4"
            "ta\"");                               // valid UTF-8 as itself
  EXPECT_EQ(Json(".\xE4rta"), "\".\\u00e4rta\"");  // a Latin-1 byte escaped, lowercase
  EXPECT_EQ(Json("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(Json("\n\r\t\x01\x1f"), "\"\\n\\r\\t\\u0001\\u001f\"");
  // C3 opens a two-byte sequence, but nothing follows, so it is escaped by its byte value.
  EXPECT_EQ(Json("\xC3"), "\"\\u00c3\"");  // a cut sequence
  EXPECT_EQ(Json("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\"");
}

TEST(JsonObject, CompactWithNulls) {
  // The array takes pointers, so this string needs a name whose address can be passed beside
  // nullptr.
  std::string a = "x";
  JsonObject o;
  o.Str("k", "v")
      .Bool("b", true)
      .Int("n", -3)
      .NullableStr("z", nullptr)
      .NullableStrArray("arr", {&a, nullptr});
  EXPECT_EQ(o.Done(), R"({"k":"v","b":true,"n":-3,"z":null,"arr":["x",null]})");
}

}  // namespace
}  // namespace ordvik
