#include "app/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/help_texts.h"
#include "spell/spelling.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// Gives the first item with the name, or null; the names of the menus themselves are not searched.
// The pointer leads into the caller's vector, so a temporary from MainMenu may be passed only if
// the result is used within the same expression.
const MenuItem* FindItem(const std::vector<Menu>& menus, std::string_view name) {
  for (const Menu& menu : menus) {
    for (const MenuItem& item : menu.Items) {
      if (item.Name == name) return &item;
    }
  }
  return nullptr;
}

TEST(MainMenu, CaptionsKeepTheirDoubleBlanks) {
  const auto menus = MainMenu(SharedState{});
  ASSERT_NE(FindItem(menus, "GetANSI1"), nullptr);
  EXPECT_EQ(FindItem(menus, "GetANSI1")->Caption, "Hämta ANSI-kodad  Utfil");
  EXPECT_EQ(FindItem(menus, "SaveCtrlS1")->Caption, "Spara Utfil  Ctrl-S");
  // The context menu's item has a single blank.
  EXPECT_EQ(EditorContextMenu(SharedState{})[0].Caption, "Hämta ANSI-kodad Utfil");
}

TEST(MainMenu, OnlyBuiltFeaturesAreEnabled) {
  std::set<std::string> enabled;
  for (const Menu& menu : MainMenu(SharedState{})) {
    if (menu.Items.empty() && menu.Enabled && menu.Action != Command::None) {
      enabled.insert(menu.Name);
    }
    for (const MenuItem& item : menu.Items) {
      EXPECT_NE(item.Action, Command::None) << item.Name;
      if (item.Enabled) enabled.insert(item.Name);
    }
  }
  const std::set<std::string> expected{
      "Exit1", "Lex1Val", "Lex2Val", "Lex2off", "Bruks1", "Lexhant1", "HProg1", "wubi", "MenuItem1",
      "FrasMod1", "Tbordbruk1", "ByToHexbruk1", "ByToHex2", "HexToBy2", "Klippblock1",
      "Klistrablock1", "Nytt1", "GetUtfil1", "GetANSI1", "SaveCtrlS1", "SaveUtfil1", "SaveOfUtfil1",
      "Find2", "Cut1", "Copy1", "Paste1", "SelectAll1", "Undo1", "Redo1", "WordWrap1", "Font1",
      // The lexicon tools.
      "Lexomv1", "LexList1", "Listomv1", "Insortering1", "Textkontroll1", "Rknaord1", "SamList1",
      // The on-screen keyboards.
      "Enbytesbord1", "Tvabytesbord1",
      // The page previews; "Dölj bild" waits for the first picture.
      "HTML1", "Browse1",
      // Mouse writing and spelled speech.
      "Musskrift", "Spsp1",
      // Spelling: on and off, its languages, and the user's word list from a list file.
      "Stavning1", "StavLexikon1", "StavSvenska1", "StavEngelska1", "StavRyska1", "StavGrekiska1",
      "InsortStav1",
      // Print and PDF.
      "Print1", "SavePdf1",
      // The vocabulary of the session.
      "SaveOvers1"};
  EXPECT_EQ(enabled, expected);
  for (const MenuItem& item : EditorContextMenu(SharedState{})) EXPECT_TRUE(item.Enabled);
}

TEST(MainMenu, WordWrapItemsFollowTheView) {
  SharedState s;
  s.WordWrap1.Caption = "Stäng WordWrap";
  // None of these three is in the enabled set of a fresh state above, so finding them enabled
  // below shows that the flags come from the state.
  s.abortradslut1.Enabled = s.addradslut1.Enabled = true;
  s.Hack1.Enabled = true;
  const auto menus = MainMenu(s);
  EXPECT_EQ(FindItem(menus, "WordWrap1")->Caption, "Stäng WordWrap");
  EXPECT_TRUE(FindItem(menus, "abortradslut1")->Enabled);
  EXPECT_TRUE(FindItem(menus, "addradslut1")->Enabled);
  EXPECT_TRUE(FindItem(menus, "Hack1")->Enabled);
}

TEST(MainMenu, SpellingItemsSayWhatTheyDo) {
  SharedState s;
  EXPECT_EQ(FindItem(MainMenu(s), "Stavning1")->Caption, "Stäng stavningskontroll");
  EXPECT_EQ(FindItem(MainMenu(s), "StavLexikon1")->Caption, "\xE2\x9C\x93 Lexikonets språk");
  StavningClick(s);
  EXPECT_EQ(FindItem(MainMenu(s), "Stavning1")->Caption, "Öppna stavningskontroll");
  ChooseSpellingLanguage(s, "ru_RU");  // choosing a language switches checking on
  const auto menus = MainMenu(s);
  EXPECT_EQ(FindItem(menus, "Stavning1")->Caption, "Stäng stavningskontroll");
  EXPECT_EQ(FindItem(menus, "StavRyska1")->Caption, "\xE2\x9C\x93 Ryska");
  EXPECT_EQ(FindItem(menus, "StavLexikon1")->Caption, "    Lexikonets språk");
}

TEST(MainMenu, NamesAreUniqueSoTheWindowFindsEachItem) {
  std::set<std::string> names;
  for (const Menu& menu : MainMenu(SharedState{})) {
    // The second member is false when the name is already in the set. Menus and items share one
    // set, so a menu may not bear an item's name either.
    EXPECT_TRUE(names.insert(menu.Name).second) << menu.Name;
    for (const MenuItem& item : menu.Items)
      EXPECT_TRUE(names.insert(item.Name).second) << item.Name;
  }
}

TEST(MainMenu, Lexicon2ItemFollowsTheState) {
  SharedState s;
  s.Lex2off.Caption = "Öppna Lexikon2";
  EXPECT_EQ(FindItem(MainMenu(s), "Lex2off")->Caption, "Öppna Lexikon2");
  s.Kodomv1.Caption = "Öppna kodomvandling";
  EXPECT_EQ(FindItem(MainMenu(s), "Kodomv1")->Caption, "Öppna kodomvandling");
}

// A window shows the main menu again only when its live items changed: every item a change of
// the state reaches must be one of them, and each stands in the menu as the live list gives it.
TEST(MainMenu, WhatFollowsTheStateIsInTheLiveItems) {
  const std::vector<std::pair<const char*, void (*)(SharedState&)>> changes = {
      {"word wrap caption", [](SharedState& s) { s.WordWrap1.Caption = "Stäng WordWrap"; }},
      {"line ends", [](SharedState& s) { s.abortradslut1.Enabled = s.addradslut1.Enabled = true; }},
      {"hack", [](SharedState& s) { s.Hack1 = {.Caption = "Hack", .Enabled = true}; }},
      {"lexicon 2", [](SharedState& s) { s.Lex2off.Caption = "Öppna Lexikon2"; }},
      {"code conversion", [](SharedState& s) { s.Kodomv1.Caption = "Öppna kodomvandling"; }},
      {"picture", [](SharedState& s) { s.media.Bildbort1.Enabled = true; }},
      {"spelling off", [](SharedState& s) { StavningClick(s); }},
      {"spelling language", [](SharedState& s) { ChooseSpellingLanguage(s, "ru_RU"); }},
  };
  const SharedState before;
  const std::vector<Menu> menusBefore = MainMenu(before);
  for (const auto& [what, change] : changes) {
    SharedState s;
    change(s);
    const std::vector<Menu> menus = MainMenu(s);
    const std::vector<MenuItem> live = LiveMenuItems(s);
    EXPECT_NE(menus, menusBefore) << what;
    EXPECT_NE(live, LiveMenuItems(before)) << what;
    ASSERT_EQ(menus.size(), menusBefore.size()) << what;
    for (size_t m = 0; m < menus.size(); ++m) {
      EXPECT_EQ(menus[m].Caption, menusBefore[m].Caption) << what;
      ASSERT_EQ(menus[m].Items.size(), menusBefore[m].Items.size()) << what;
      for (size_t i = 0; i < menus[m].Items.size(); ++i) {
        const MenuItem& item = menus[m].Items[i];
        EXPECT_FALSE(item.Caption.empty()) << what << ": " << item.Name;
        const bool isLive = std::any_of(live.begin(), live.end(),
                                        [&](const MenuItem& l) { return l.Name == item.Name; });
        if (!isLive) {
          EXPECT_EQ(item, menusBefore[m].Items[i]) << what << ": " << item.Name;
        }
      }
    }
    for (const MenuItem& l : live) {
      const MenuItem* shown = FindItem(menus, l.Name);
      ASSERT_NE(shown, nullptr) << what << ": " << l.Name;
      EXPECT_EQ(*shown, l) << what;
    }
  }
}

TEST(MainMenu, EveryHelpTopicHasItsItem) {
  const auto menus = MainMenu(SharedState{});
  const auto help = std::find_if(menus.begin(), menus.end(),
                                 [](const Menu& m) { return m.Caption == "Bruksanvisningar"; });
  ASSERT_NE(help, menus.end());
  ASSERT_EQ(help->Items.size(), HelpTopics().size());
  for (size_t i = 0; i < help->Items.size(); ++i) {
    EXPECT_EQ(help->Items[i].Action, HelpTopics()[i].MenuCommand);
    EXPECT_TRUE(help->Items[i].Enabled);
  }
}

TEST(MainMenu, ItemsAreFoundByCaptionMenuAndCaptionOrName) {
  struct Case {
    std::string_view name;
    std::vector<Command> found;
  } cases[] = {
      {"Rensa", {Command::MenuItem6}},
      {"MenuItem6", {Command::MenuItem6}},
      // The main menu's caption has two blanks, the context menu's one; both open the 8-bit file.
      {"Hämta ANSI-kodad  Utfil", {Command::GetANSI1}},
      {"Hämta ANSI-kodad Utfil", {Command::GetANSI1}},
      // In both menus, the same command: one item.
      {"Ångra", {Command::Undo1}},
      {"ByToHex", {Command::ByToHexbruk1, Command::ByToHex2}},
      {"Bruksanvisningar|ByToHex", {Command::ByToHexbruk1}},
      {"ByToHex|ByToHex", {Command::ByToHex2}},
      {"ByToHexbruk1", {Command::ByToHexbruk1}},
      // A language is named as it reads, without its mark; a menu caption may hold a slash.
      {"Svenska", {Command::StavSvenska1}},
      {"Tecken/Stavning|Lexikonets språk", {Command::StavLexikon1}},
      {"Musskrift", {Command::Musskrift}},  // a menu that acts itself
      {"Arkiv", {}},                        // a menu that only opens
      {"Översätt", {}},
      {"Redigera|Rensa", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<Command> found;
    for (const MenuItem& item : MenuItemsNamed(SharedState{}, c.name)) found.push_back(item.Action);
    EXPECT_EQ(found, c.found) << c.name;
  }
  // A caption that follows the state is found as it reads now.
  SharedState s;
  s.WordWrap1.Caption = "Stäng WordWrap";
  EXPECT_TRUE(MenuItemsNamed(s, "Öppna WordWrap").empty());
  ASSERT_EQ(MenuItemsNamed(s, "Stäng WordWrap").size(), 1u);
  EXPECT_FALSE(MenuItemsNamed(s, "Ta bort Radslut")[0].Enabled);
}

// Each language item runs the command of its own language.
TEST(MainMenu, EverySpellingLanguageHasItsCommand) {
  const auto& choices = SpellingLanguageChoices();
  ASSERT_EQ(SpellingLanguageCommands().size(), choices.size());
  for (size_t i = 0; i < choices.size(); ++i) {
    const auto items = MenuItemsNamed(SharedState{}, choices[i].ItemName);
    ASSERT_EQ(items.size(), 1u) << choices[i].ItemName;
    EXPECT_EQ(items[0].Action, SpellingLanguageCommands()[i]) << choices[i].ItemName;
  }
}

}  // namespace
}  // namespace ordvik
