// Lexicon reversal makes no letter file whose letter is a blank, a dot or a control byte: such a
// pair goes in only where the target already has that file, and the run says how many it left
// out. Any other letter gets its file as the lookup expects it.
#include <gtest/gtest.h>

#include <set>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "support/temp_lexicon.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

// The letter files a fresh target gets: the 40 standard letters' entry and comment files.
std::set<std::string> StandardFiles() {
  std::set<std::string> names;
  for (const unsigned char letter : kStandardLetters) {
    names.insert(LetterFileName(letter, kEntrySuffix));
    names.insert(LetterFileName(letter, kCommentSuffix));
  }
  return names;
}

std::set<std::string> LetterFiles(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".lex") names.insert(e.path().filename().string());
  return names;
}

TEST(ReverseLexicon, ABlankADotOrAControlByteAsLetterMakesNoFile) {
  struct Case {
    int32_t offset;
    bool utf8;
    std::vector<std::string_view> translations;  // of the source's headword "apa"
    std::set<std::string> newFiles;              // beside the standard ones
    std::string_view message;                    // the summary, or empty
  };
  const std::vector<Case> cases = {
      // Latin-1: a control byte is left out; a digit and a quotation mark get their files.
      {0,
       false,
       {"monkey",
        "\x7F"
        "ape",
        "0noll", "\"ape\""},
       {"0alt.lex", "\"alt.lex"},
       "1 par lades inte in: deras bokstav är ett blanktecken, en punkt eller ett styrtecken, som "
       "inte får ge en ny bokstavsfil: (byte 127)"},
      // Cyrillic at 848: Г followed by а gives a blank, Г followed by о a dot, я the byte 128;
      // Ю gives "_", which names a file.
      {848,
       false,
       {"\xE0\xE1", "\xC3\xE0\xE0\xE3", "\xC3\xEE\xEB", "\xFF\xE1", "\xDE\xE3"},
       {"_alt.lex"},
       "3 par lades inte in: deras bokstav är ett blanktecken, en punkt eller ett styrtecken, som "
       "inte får ge en ny bokstavsfil: (byte 32) . (byte 128)"},
      // UTF-8 Russian: лошадь has the letter ã, which the lookup reads.
      {0,
       true,
       {"\xD0\xBB\xD0\xBE\xD1\x88\xD0\xB0\xD0\xB4\xD1\x8C"},
       {"\xC3\xA3"
        "alt.lex"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.translations.front());
    testing::TempLexicon src("src");
    std::string record = ".apa\r\n";
    for (const auto t : c.translations) record.append(t).append("\r\n");
    src.Entry('a', {record.substr(0, record.size() - 2)});
    CharacterState chars;
    chars.CodeOffset = chars.Lex1Offset = chars.Lex2Offset = c.offset;
    chars.Utf8Lex = c.utf8;
    const fs::path target = src.root().path() / "mal";
    ToolOutput out;
    ReverseLexicon(src.dir(), target.string(), chars, out);
    std::set<std::string> expected = StandardFiles();
    expected.insert(c.newFiles.begin(), c.newFiles.end());
    EXPECT_EQ(LetterFiles(target), expected);
    size_t placed = 0;
    for (const auto t : c.translations) {
      const unsigned char letter = FileLetterOf(t, LetterMode::Primary, chars);
      const fs::path file = target / LetterFileName(letter, kEntrySuffix);
      if (FileExists(file) &&
          ReadWholeFile(file).find("." + std::string(t) + "\r\napa\r\n") != std::string::npos)
        ++placed;
    }
    const bool skipped = !c.message.empty();
    EXPECT_EQ(placed, c.translations.size() - (skipped ? c.message[0] - '0' : 0));
    bool told = false;
    for (const auto& m : out.messages) told = told || m == c.message;
    EXPECT_EQ(told, skipped);
  }
}

// A letter file the target already has takes its pairs, whatever its letter.
TEST(ReverseLexicon, ALetterFileAlreadyThereTakesItsPairs) {
  testing::TempLexicon src("src");
  src.Entry('a', {".apa",
                  "\x7F"
                  "ape",
                  "monkey"});
  const fs::path target = src.root().path() / "mal";
  src.root().Write(
      "mal/\x7F"
      "alt.lex",
      HeaderAndEndRecords(0x7F));
  ToolOutput out;
  ReverseLexicon(src.dir(), target.string(), {}, out);
  EXPECT_NE(ReadWholeFile(target / "\x7F"
                                   "alt.lex")
                .find(".\x7F"
                      "ape\r\napa\r\n"),
            std::string::npos);
  for (const auto& m : out.messages) EXPECT_EQ(m.find("lades inte in"), std::string::npos) << m;
}

}  // namespace
}  // namespace ordvik
