#pragma once
// Compact JSON output of the command line. Strings are bytes: valid UTF-8 is written as it is,
// every other byte as the escape of its Latin-1 value (\u00e4 for the byte 0xE4).

#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

void AppendJsonString(std::string& out, std::string_view bytes);

class JsonObject {
 public:
  JsonObject& Str(std::string_view key, std::string_view value);
  JsonObject& NullableStr(std::string_view key, const std::string* value);
  JsonObject& Bool(std::string_view key, bool value);
  JsonObject& Null(std::string_view key);
  JsonObject& Int(std::string_view key, long long value);
  JsonObject& StrArray(std::string_view key, const std::vector<std::string>& values);
  /// An array of strings where a null pointer stands for null.
  JsonObject& NullableStrArray(std::string_view key, const std::vector<const std::string*>& values);
  std::string Done() const { return text_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string text_ = "{";
};

}  // namespace ordvik
