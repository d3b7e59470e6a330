/*
 * Checks how a web line becomes an address and what opening it does. BuildWebAddress is tested
 * alone on line, word, table and count. The other tests fill the fixture's state, open a line
 * through OpenWebLink or a click, and read the outcome from ViewerUrl, the recorded program starts
 * and the list box. The word, the entry number and the tables must be in the state before a line
 * is opened. The later tests run the same path on web files and lists read from disk, the shipped
 * ones among them.
 */
#include "media/web_links.h"

#include <gtest/gtest.h>

#include "lexicon/alternatives.h"
#include "media/entry_media.h"
#include "media_fixture.h"
#include "state/media_state.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::MediaFixture;
using Lines = std::vector<std::string>;

// Fills the entry from index 1, leaving slot 0 unused, so a count of 2 means slots 1 and 2. Code
// and Text share the index, and the order of the pairs is kept. The pairs must fit the entry's
// arrays, as no bound is tested here.
WebEntry Table(std::initializer_list<std::pair<char, const char*>> pairs) {
  WebEntry e;
  int k = 0;
  for (const auto& [code, text] : pairs) {
    e.Code[++k] = code;
    e.Text[k] = text;
  }
  return e;
}

TEST(WebAddress, TemplateScan) {
  // A code is a single byte, so one letter such as ä, C3 A4 in UTF-8, takes two pairs.
  const WebEntry umlaut = Table({{'\xC3', "%C3"}, {'\xA4', "%A4"}});
  struct Case {
    const char* what;
    std::string line, word;
    const WebEntry* table;
    int replCount;
    std::string address;
  };
  // In these rows the word goes in at every opening quote after the first. <"a""b""c" has three
  // opening quotes, so x lands twice: axbxc. A lone quote at the end also opens a part, which is
  // how the word comes last.
  const Case cases[] = {
      {"two parts around the word", "<\"P\"\"Q\"", "hund", nullptr, 0, "PhundQ"},
      {"three parts, the word twice", "<\"a\"\"b\"\"c\"", "x", nullptr, 0, "axbxc"},
      {"one quoted part inserts no word", "<\"http://lexin.se/\"", "hund", nullptr, 0,
       "http://lexin.se/"},
      {"the word last", "<\"https://sv.wiktionary.org/wiki/\"\"", "hund", nullptr, 0,
       "https://sv.wiktionary.org/wiki/hund"},
      {"bytes outside quotes are dropped", "<2 x\"a\"\"\"", "w", nullptr, 0, "aw"},
      {"re-coded UTF-8 bytes", "<\"q=\"\"\"", "h\xC3\xA4st", &umlaut, 2, "q=h%C3%A4st"},
      // Only the pairs the last block counted are used.
      {"a count of one", "<\"q=\"\"\"", "\xC3\xA4", &umlaut, 1, "q=%C3\xA4"},
      {"no count", "<\"q=\"\"\"", "\xC3\xA4", &umlaut, 0, "q=\xC3\xA4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildWebAddress(c.line, c.word, c.table, c.replCount), c.address) << c.what;
  }
  // Every code equal to the byte adds its text, in order.
  const WebEntry twice = Table({{' ', "%20"}, {' ', "+"}});
  // Two empty parts leave just the word: a, then %20 and + for the one blank, then b.
  EXPECT_EQ(BuildWebAddress("<\"\"\"\"", "a b", &twice, 2), "a%20+b");
}

// Each word source holds a different word, so the address shows which one was read. The tests
// create this fixture as a local variable, so one test can use several fresh states.
struct WebLinks : MediaFixture {
  WebLinks() {
    s.lookup.Edit1.Text = "hund";
    s.Edit2.Text = ".hunden";
    s.lookup.EditPAlt1.Text = "dog";
  }
  // WebCount must be set first: OpenWebLink gets only the text and finds the entry's word source
  // and table through the state.
  void Open(int entry, const std::string& text) {
    s.media.WebCount = entry;
    OpenWebLink(s, text);
  }
};

TEST(WebLinks, TheWordComesFromTheEntrysWordSource) {
  struct Case {
    int source;
    std::string edit2, alt1, address;
  };
  // Source 1 drops the first character of Edit2 and source 2 takes EditPAlt1. Too short a text
  // gives an empty word, as ".h" and "d" do, while ".äg" is long enough. An unknown source such as
  // 7 falls back to Edit1.
  const Case cases[] = {
      {0, ".hunden", "dog", "x=hund"}, {1, ".hunden", "dog", "x=hunden"},
      {1, ".h", "dog", "x="},          {1, ".\xC3\xA4g", "dog", "x=\xC3\xA4g"},
      {2, ".hunden", "dog", "x=dog"},  {2, ".hunden", "d", "x="},
      {7, ".hunden", "dog", "x=hund"},
  };
  for (const Case& c : cases) {
    // A new state for each row, so an address left by the row before cannot make this one pass.
    WebLinks f;
    f.s.Edit2.Text = c.edit2;
    f.s.lookup.EditPAlt1.Text = c.alt1;
    f.s.media.WebTable[1].WordSource = c.source;
    f.Open(1, "<\"x=\"\"\"");
    EXPECT_EQ(f.s.ViewerUrl, c.address) << c.source << " " << c.edit2;
    EXPECT_EQ(f.s.media.WebWordSource, c.source);
  }
}

TEST(WebLinks, AnAddressGoesToThePageViewer) {
  WebLinks f;
  f.Open(1, "https://example.org/a b");  // not a template: the whole text
  EXPECT_EQ(f.s.ViewerUrl, "https://example.org/a b");
  EXPECT_EQ(f.starter.calls, Lines{f.Path("Tillb/Sidvisare")});
  const Lines ini = f.IniLines("Sidvisare.ini");
  // Stops the test here, since reading ini[0] from an empty vector would be undefined.
  ASSERT_FALSE(ini.empty());
  EXPECT_EQ(ini[0], "https://example.org/a b");  // a new file has no count line yet

  // An empty address opens nothing.
  f.starter.calls.clear();
  // A single empty part has no second opening quote, so not even the word gets in and the address
  // is empty.
  f.Open(1, "<\"\"");
  EXPECT_TRUE(f.starter.calls.empty());
}

TEST(WebLinks, AFileOfTheLexiconFolder) {
  WebLinks f;
  // With ">" in place of "<" the built text is a path below ActiveLexDir: "sidor/", "hund" and
  // ".htm" joined.
  f.Open(1, ">\"sidor/\"\".htm\"");
  EXPECT_EQ(f.s.ViewerUrl, f.s.ActiveLexDir + "/sidor/hund.htm");
}

// A file name that leads out of the lexicon folder, by the template or by the word put in, is
// not opened: the user is told, and the viewer is neither given it nor started.
TEST(WebLinks, AFileNameLeadingOutOfTheLexiconFolderIsNotOpened) {
  struct Case {
    std::string line, word;
  };
  // The second row goes one folder down and three up, so it ends outside. In the last two rows the
  // template is empty and the word alone is the path.
  for (const Case& c : std::vector<Case>{{">\"../../hem/.bashrc\"", "hund"},
                                         {">\"sidor/../../../\"\"\"", "x"},
                                         {">\"\"\"\"", "../ensv/sida.htm"},
                                         {">\"\"\"\"", ".."}}) {
    SCOPED_TRACE(c.line + " " + c.word);
    WebLinks f;
    f.s.lookup.Edit1.Text = c.word;
    f.Open(1, c.line);
    EXPECT_EQ(f.s.ViewerUrl, "");
    EXPECT_TRUE(f.starter.calls.empty());
    EXPECT_NE(f.s.PendingMessage.find("ligger utanför lexikonmappen"), std::string::npos)
        << f.s.PendingMessage;
  }
  WebLinks f;
  f.s.lookup.Edit1.Text = "hund";
  // A ".." by itself is no reason to refuse: this path goes down, up and down again and stays
  // inside. It is handed on as built, not shortened.
  f.Open(1, ">\"sidor/../sidor/\"\".htm\"");
  EXPECT_EQ(f.s.ViewerUrl, f.s.ActiveLexDir + "/sidor/../sidor/hund.htm");
}

TEST(WebLinks, EntryDigitsBorrowAnotherEntrysTable) {
  WebLinks f;
  f.s.lookup.Edit1.Text = "\xC3\xA4";
  MediaState& m = f.s.media;
  m.WebTable[2] = Table({{'\xC3', "%C3"}, {'\xA4', "%A4"}});
  m.ReplCount = 2;
  // The digit names entry 2, whose pairs are copied to entry 3, the one being opened, before the
  // word is coded.
  f.Open(3, "<2\"q=\"\"\"");
  EXPECT_EQ(f.s.ViewerUrl, "q=%C3%A4");
  EXPECT_EQ(m.WebTable[3].Text[1], "%C3");  // the borrowed table stays with entry 3

  // Two digits name entry 12, past the table's ten: nothing is copied.
  WebLinks g;
  g.s.lookup.Edit1.Text = "\xC3\xA4";
  g.s.media.ReplCount = 2;
  // Two pairs are counted, but entry 3's own table is unfilled, so the word goes in uncoded.
  g.Open(3, "<12\"q=\"\"\"");
  EXPECT_EQ(g.s.ViewerUrl, "q=\xC3\xA4");
}

TEST(WebLinks, ClickingAWebProposalBoxOpensItsLink) {
  WebLinks f;
  f.File("lex/sven/web/web.txt",
         CrLf({"\xC3=%C3", "\xA4=%A4", "<\"https://sv.wiktionary.org/wiki/\"\"",
               "https://example.org/"}));
  // The word and its translation take slots 1 and 2, and the web lines follow. Hence box 2 opens
  // web entry 1 and box 3 web entry 2.
  f.s.lookup.EntryCount = 2;
  f.s.lookup.EntryBuffer[1] = ".\xC3\xA4gg";
  f.s.lookup.EntryBuffer[2] = "egg";
  f.s.lookup.Edit1.Text = "\xC3\xA4gg";
  f.s.chars.Utf8Lex = true;
  f.s.lookup.MediaWord = "\xC3\xA4gg";
  MediaStep(f.s);
  ASSERT_EQ(f.s.lookup.EditPAlt2.Text, "<\"https://sv.wiktionary.org/wiki/\"\"");
  EditPAltClick(f.s, nullptr, 2);
  EXPECT_EQ(f.s.media.WebCount, 1);
  EXPECT_EQ(f.s.ViewerUrl, "https://sv.wiktionary.org/wiki/%C3%A4gg");
  // A web line that is no template is itself the address: it is opened, not looked up.
  EditPAltClick(f.s, nullptr, 3);
  EXPECT_EQ(f.s.media.WebCount, 2);
  EXPECT_EQ(f.s.ViewerUrl, "https://example.org/");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "\xC3\xA4gg");
  EXPECT_EQ(f.starter.calls.size(), 2u);
}

TEST(WebList, LoadAndOpenItems) {
  WebLinks f;
  f.s.media.WebListPath =
      f.File("lex/sven/web/weblista.txt",
             CrLf({"\xC3=%C3", "\xA4=%A4", "<\"https://a.example/\"\"", "ingen länk", "3",
                   "<1##\"https://b.example/?q=\"\"\"", ">\"sidor/\"\".htm\"",
                   "\xFF\xFF\xFF\xFF\xFF", "<\"https://c.example/\""}));
  // The pairs, the plain text and the bare 3 give no items, nor does the template after the row of
  // \xFF bytes. The 3 shows up instead as SlotLimit of entry 2.
  LoadWebList(f.s);
  MediaState& m = f.s.media;
  ASSERT_TRUE(m.ListBoxWebLista.Visible);
  EXPECT_EQ(m.ListBoxWebLista.Items,
            (Lines{"<\"https://a.example/\"\"", "<1##\"https://b.example/?q=\"\"\"",
                   ">\"sidor/\"\".htm\""}));
  // Entries count from 1 but ItemIndex from 0, so item 0 belongs to WebListTable[1].
  EXPECT_EQ(m.WebListIndex, 3);
  EXPECT_EQ(m.WebListTable[1].EntryReplCount, 2);
  EXPECT_EQ(m.WebListTable[2].SlotLimit, 3);

  f.s.lookup.Edit1.Text = "\xC3\xA4";
  struct Click {
    int item;
    std::string address;
    bool listStays;
  };
  const Click clicks[] = {
      {0, "https://a.example/%C3%A4", true},
      // Entry 1's table borrowed; "#" as the fourth byte hides the list.
      {1, "https://b.example/?q=%C3%A4", false},
      {2, f.s.ActiveLexDir + "/sidor/\xC3\xA4.htm", true},
  };
  for (const Click& c : clicks) {
    // A click may hide the list, so it is shown again for each row. ItemIndex is set before the
    // click because the handler is passed only the state.
    m.ListBoxWebLista.Visible = true;
    m.ListBoxWebLista.ItemIndex = c.item;
    ListBoxWebListaClick(f.s);
    EXPECT_EQ(f.s.ViewerUrl, c.address) << c.item;
    EXPECT_EQ(m.ListBoxWebLista.Visible, c.listStays) << c.item;
  }
}

// The web lists shipped with the Swedish and English lexicons: every link searches for the
// looked-up word, percent-coded, and the name after it stays out of the address.
TEST(WebList, TheShippedListsSearchForTheWord) {
  for (const char* lexicon : {"sven", "ensv"}) {
    WebLinks f;
    f.s.media.WebListPath = std::string(ORDVIK_DATA_DIR) + "/lex/" + lexicon + "/web/weblista.txt";
    LoadWebList(f.s);
    MediaState& m = f.s.media;
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_GE(m.ListBoxWebLista.Items.size(), 3u) << lexicon;
    f.s.lookup.Edit1.Text = "\xC3\xA4lg";
    for (size_t i = 0; i < m.ListBoxWebLista.Items.size(); ++i) {
      m.ListBoxWebLista.ItemIndex = static_cast<int>(i);
      ListBoxWebListaClick(f.s);
      EXPECT_TRUE(f.s.ViewerUrl.starts_with("https://")) << lexicon << " " << i;
      EXPECT_TRUE(f.s.ViewerUrl.ends_with("search=%C3%A4lg")) << lexicon << " " << f.s.ViewerUrl;
    }
  }
}

// The shipped web files: each template box reads as the site's name, each opens the word's
// page, and the list proposal opens the list.
TEST(WebLinks, TheShippedWebFilesNameTheirSites) {
  for (const char* lexicon : {"sven", "ensv"}) {
    WebLinks f;
    const std::string web = std::string(ORDVIK_DATA_DIR) + "/lex/" + lexicon + "/web/";
    f.s.media.WebTxtPath = web + "web.txt";
    f.s.media.WebListPath = web + "weblista.txt";
    f.s.lookup.EntryBuffer[1] = ".\xC3\xA4lg";
    f.s.lookup.EntryBuffer[2] = "moose";
    f.s.lookup.EntryCount = 2;
    f.s.lookup.Edit1.Text = "\xC3\xA4lg";
    f.s.chars.Utf8Lex = true;
    f.s.lookup.MediaWord = f.s.lookup.Edit1.Text;
    // MediaStep finds web.txt in the fixture's sven folder, as in the click test, so the shipped
    // text is copied there in both rounds, for ensv too.
    f.File("lex/sven/web/web.txt", ReadWholeFile(f.s.media.WebTxtPath));
    MediaStep(f.s);
    ASSERT_EQ(f.s.media.WebCount, 3) << lexicon;
    for (int slot = 3; slot <= 4; ++slot) {
      const std::string& line = f.s.lookup.EntryBuffer[slot];
      // The site's name stands between "<" and the first quote, where BuildWebAddress drops it.
      // The size test comes first so that line[1] exists.
      EXPECT_TRUE(line.size() > 2 && line[0] == '<' && std::isupper(line[1])) << line;
      // Turns the slot into a web entry number, overwriting the total that MediaStep left in
      // WebCount.
      f.s.media.WebCount = slot - f.s.media.FirstWebSlot;
      OpenWebLink(f.s, line);
      EXPECT_TRUE(f.s.ViewerUrl.starts_with("https://")) << line;
      EXPECT_TRUE(f.s.ViewerUrl.ends_with("/%C3%A4lg") || f.s.ViewerUrl.ends_with("=%C3%A4lg"))
          << f.s.ViewerUrl;
    }
    EXPECT_EQ(f.s.lookup.EntryBuffer[5], ">& Fler webbsidor") << lexicon;
    // The comma loads the list before the loop takes its items; the loop then runs over the list
    // box's own vector.
    for (const std::string& item : (LoadWebList(f.s), f.s.media.ListBoxWebLista.Items)) {
      EXPECT_EQ(item.find("#\""), std::string::npos) << "a name before the address: " << item;
    }
  }
}

TEST(WebList, TheListProposalShowsTheList) {
  WebLinks f;
  f.s.media.WebListPath = f.File("lex/sven/web/weblista.txt", "<\"https://a.example/\"\r\n");
  // A line starting with ">&" loads the list from WebListPath and starts no viewer. The text after
  // it is only a label, as the bare ">&" below shows.
  f.Open(1, ">& Fler webbsidor");
  EXPECT_TRUE(f.s.media.ListBoxWebLista.Visible);
  EXPECT_EQ(f.s.media.ListBoxWebLista.Items.size(), 1u);
  EXPECT_TRUE(f.starter.calls.empty());

  // No list file: nothing is shown.
  WebLinks g;
  g.s.media.WebListPath = g.Path("saknas.txt");
  g.Open(1, ">&");
  EXPECT_FALSE(g.s.media.ListBoxWebLista.Visible);
}

}  // namespace
}  // namespace ordvik
