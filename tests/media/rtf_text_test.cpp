/*
 * Checks how an RTF document is recognised and turned into plain UTF-8 lines, first on bare
 * strings and then through the media step that shows a word's comment.
 */
#include "media/rtf_text.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace ordvik {
namespace {

using Lines = std::vector<std::string>;

TEST(RtfText, TheDocumentsTextWithoutItsMarkup) {
  struct Case {
    const char* what;
    std::string rtf;
    Lines text;
  };
  const Case cases[] = {
      {"a word processor's document: tables and styles go, paragraphs are lines",
       "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}\r\n"
       "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\r\n"
       "\\pard\\sa200\\f0\\fs22 Katten \\b jamar\\b0 .\\par\r\n"
       "R\\'e4ven \\cf1 sover\\cf0 .\\par\r\n}\r\n",
       {"Katten jamar.", "Räven sover."}},
      {"\\u with its stand-in character, \\uc choosing how many stand in",
       "{\\rtf1 \\u1076?\\u1086?\\u1084? {\\uc2\\u-3913\\'3f\\'3f}x\\uc0\\u228 y}",
       {"дом \xEF\x82\xB7x\xC3\xA4y"}},
      {"escaped braces and backslash, tab and line break, a line end in the source",
       "{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f\r\ng}",
       {"a{b}c\\d\te", "fg"}},
      {"the Windows code page's own characters",
       "{\\rtf1 \\'80 \\'93x\\'94}",
       {"\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}},
      {"a \\* destination and a picture are skipped whole",
       "{\\rtf1 a{\\*\\bkmkstart b}{\\pict\\pngblip 89504e47}c}",
       {"ac"}},
      {"cut off: an escape at the end, a group never closed", "{\\rtf1 {\\b ab\\'e", {"ab"}},
      {"more closing braces than opening ones", "{\\rtf1 a}}}b", {"ab"}},
      {"an empty document", "{\\rtf1}", {""}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(IsRtfDocument(c.rtf)) << c.what;
    EXPECT_EQ(RtfTextLines(c.rtf), c.text) << c.what;
  }
  // Leading white space is allowed, but a cut-off "{\rt" isn't enough.
  EXPECT_TRUE(IsRtfDocument("\r\n {\\rtf1 x}"));
  EXPECT_FALSE(IsRtfDocument("Katten jamar."));
  EXPECT_FALSE(IsRtfDocument("{\\rt"));
}

TEST(RtfText, TheMediaStepShowsAnRtfCommentsText) {
  testing::MediaFixture f;
  f.File("lex/ensv/kom/katt.rtf",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Katten \\b jamar\\b0 .\\par R\\'e4v\\par}");
  // The word alone leads to kom/katt.rtf in the lexicon's folder. The space after \par belongs to
  // the control word, so the second line starts with "R".
  f.Step("katt");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"Katten jamar.", "R\xC3\xA4v"}));
}

}  // namespace
}  // namespace ordvik
