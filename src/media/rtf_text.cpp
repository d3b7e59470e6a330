/*
 * Extracts the text of an RTF document as UTF-8 lines, without its formatting, pictures or font
 * and colour tables. RtfReader walks the bytes once: Read tells braces, control words and plain
 * bytes apart, ControlWord parses what follows a backslash and hands it to Word or Symbol, and the
 * characters end up in Text, which fills the current line until EndLine closes it. A stack of
 * groups carries the settings that a closing brace undoes. Control words it does not know are
 * passed over. Callers should ask IsRtfDocument first, since RtfTextLines does not look for the
 * signature.
 */
#include "media/rtf_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace ordvik {
namespace {

// Groups whose content is not text of the document.
constexpr std::array<std::string_view, 24> kSkippedGroups = {
    "fonttbl",   "colortbl",          "stylesheet", "info",      "pict",      "object",
    "header",    "headerl",           "headerr",    "headerf",   "footer",    "footerl",
    "footerr",   "footerf",           "fldinst",    "themedata", "datastore", "latentstyles",
    "listtable", "listoverridetable", "rsidtbl",    "generator", "xmlnstbl",  "colorschememapping"};

// The Windows Western code page where it differs from Latin-1 (0x80 to 0x9F).
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

char32_t FromWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
  return byte;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a lone surrogate half is no character
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// ASCII ranges only, whatever the locale, so a byte above 0x7F ends a control word.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Group {
  bool skipped = false;
  int unicodeSkip = 1;  // characters standing in for each "\u" that a reader of "\u" drops
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view bytes) : in_(bytes) { groups_.push_back({}); }

  std::vector<std::string> Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        // A group starts with its parent's settings, so whatever is nested in a skipped group is
        // skipped too.
        groups_.push_back(groups_.back());
        newGroup_ = true;
        continue;
      }
      if (c == '}') {
        // The bottom entry stays even when there are surplus closing braces, because
        // groups_.back() is used without a check.
        if (groups_.size() > 1) groups_.pop_back();
        newGroup_ = false;
        continue;
      }
      if (c == '\\') {
        ControlWord();
        newGroup_ = false;
        continue;
      }
      newGroup_ = false;
      if (c == '\r' || c == '\n') continue;  // line ends of the source are not text
      Text(static_cast<unsigned char>(c));
    }
    // Text after the last "\par" has had no EndLine. The result therefore holds at least one line,
    // an empty one for empty input.
    lines_.push_back(line_);
    // A document ends its last paragraph with "\par": no empty line for it.
    while (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
    return std::move(lines_);
  }

 private:
  void Text(char32_t c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (groups_.back().skipped) return;
    AppendUtf8(line_, c);
  }

  void EndLine() {
    if (groups_.back().skipped) return;
    lines_.push_back(std::move(line_));
    // A moved-from string has no guaranteed content, so it is emptied before the next line is
    // built.
    line_.clear();
  }

  void ControlWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    std::optional<long> number;
    const size_t numberStart = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
      // Sign and digits together are capped at 12 characters. A lone "-" does not convert and
      // leaves number empty.
      ++pos_;
      while (pos_ < in_.size() && IsDigit(in_[pos_]) && pos_ - numberStart < 12) ++pos_;
      long n = 0;
      const auto r = std::from_chars(in_.data() + numberStart, in_.data() + pos_, n);
      if (r.ec == std::errc()) number = n;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the blank that ends a control word
    Word(word, number);
  }

  void Word(std::string_view word, std::optional<long> number) {
    Group& g = groups_.back();
    // These names count only as the first word of their group; the flag then lasts until the
    // closing brace.
    if (newGroup_ &&
        std::find(kSkippedGroups.begin(), kSkippedGroups.end(), word) != kSkippedGroups.end()) {
      g.skipped = true;
      return;
    }
    pendingSkip_ = 0;
    if (word == "par" || word == "line" || word == "sect" || word == "page") {
      EndLine();
    } else if (word == "tab") {
      Text('\t');
    } else if (word == "uc" && number) {
      g.unicodeSkip = static_cast<int>(std::clamp(*number, 0L, 10L));
    } else if (word == "u" && number) {
      long n = *number;
      if (n < 0) n += 65536;  // written as a signed 16-bit number
      if (n > 0 && n < 0x110000) Text(static_cast<char32_t>(n));
      pendingSkip_ = g.unicodeSkip;
    } else if (word == "emdash") {
      Text(0x2014);
    } else if (word == "endash") {
      Text(0x2013);
    } else if (word == "bullet") {
      Text(0x2022);
    } else if (word == "lquote") {
      Text(0x2018);
    } else if (word == "rquote") {
      Text(0x2019);
    } else if (word == "ldblquote") {
      Text(0x201C);
    } else if (word == "rdblquote") {
      Text(0x201D);
    }
  }

  void Symbol(char c) {
    if (c == '*') {
      // "{\*" marks a group that readers may ignore when they do not know its word; here it is
      // skipped whatever the word.
      if (newGroup_) groups_.back().skipped = true;
      return;
    }
    if (c == '\'') {
      if (pos_ + 2 > in_.size()) {
        pos_ = in_.size();
        return;
      }
      const int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
      pos_ += 2;
      if (hi >= 0 && lo >= 0) Text(FromWindows1252(static_cast<unsigned char>(hi * 16 + lo)));
      return;
    }
    pendingSkip_ = 0;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Text(static_cast<unsigned char>(c));
        break;
      case '~':
        Text(0xA0);
        break;
      case '_':
        Text('-');
        break;
      case '\r':
      case '\n':
        EndLine();  // a backslash before a line end is "\par"
        break;
      default:
        break;  // "\-" (optional hyphen) and the others show nothing
    }
  }

  // Only a view: the caller's bytes must outlive the reader.
  std::string_view in_;
  size_t pos_ = 0;
  std::vector<Group> groups_;
  // Set by "{" and cleared by whatever follows it, a line end included.
  bool newGroup_ = false;
  int pendingSkip_ = 0;
  std::string line_;
  std::vector<std::string> lines_;
};

}  // namespace

bool IsRtfDocument(std::string_view bytes) {
  // Blanks before the signature are allowed; input of nothing but blanks is no RTF.
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes.substr(first, 5) == "{\\rtf";
}

std::vector<std::string> RtfTextLines(std::string_view bytes) {
  return RtfReader(bytes).Read();
}

}  // namespace ordvik
