/*
 * Builds one JSON object as text, in the order the calls come. Each value method has Key put the
 * comma, the quoted name and the colon, then appends its value and returns the object so that
 * calls can be chained. Strings go through AppendJsonString, keys included. Names are not checked
 * for duplicates.
 */
#include "cli/json_writer.h"

#include "base/utf8.h"

namespace ordvik {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned v) {
  out += "\\u00";
  out.push_back(kHex[(v >> 4) & 0xF]);
  out.push_back(kHex[v & 0xF]);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = ValidUtf8SequenceAt(s, i);
    if (n == 0) {
      AppendUnicodeEscape(out, b);
      // Only the one byte is passed, so a valid sequence right after it is still found and copied
      // whole.
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    switch (b) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20) {
          AppendUnicodeEscape(out, b);
        } else {
          out.push_back(static_cast<char>(b));
        }
    }
    ++i;
  }
  out.push_back('"');
}

void JsonObject::Key(std::string_view key) {
  // text_ starts as the single character {, so a size of 1 means the first key, which takes no
  // comma.
  if (text_.size() > 1) text_.push_back(',');
  AppendJsonString(text_, key);
  text_.push_back(':');
}

JsonObject& JsonObject::Str(std::string_view key, std::string_view value) {
  Key(key);
  AppendJsonString(text_, value);
  return *this;
}

JsonObject& JsonObject::Null(std::string_view key) {
  Key(key);
  text_ += "null";
  return *this;
}

JsonObject& JsonObject::NullableStr(std::string_view key, const std::string* value) {
  Key(key);
  if (value) {
    AppendJsonString(text_, *value);
  } else {
    text_ += "null";
  }
  return *this;
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::Int(std::string_view key, long long value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::StrArray(std::string_view key, const std::vector<std::string>& values) {
  std::vector<const std::string*> ptrs;
  ptrs.reserve(values.size());
  // The pointers aim at the caller's strings, so the loop must go by reference; a copy would be
  // gone before NullableStrArray reads it.
  for (const auto& v : values) ptrs.push_back(&v);
  return NullableStrArray(key, ptrs);
}

JsonObject& JsonObject::NullableStrArray(std::string_view key,
                                         const std::vector<const std::string*>& values) {
  Key(key);
  text_.push_back('[');
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text_.push_back(',');
    if (values[i]) {
      AppendJsonString(text_, *values[i]);
    } else {
      text_ += "null";
    }
  }
  text_.push_back(']');
  return *this;
}

}  // namespace ordvik
