#include "editor/key_codes.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

TEST(KeyCodes, MapKeyCode) {
  struct Case {
    int virtualKey;
    bool shift;
    int code;
  };
  const Case cases[] = {
      {221, false, 229}, {222, false, 228}, {192, false, 246},  // å ä ö
      {221, true, 197},  {222, true, 196},  {192, true, 214},   // Å Ä Ö
      {65, false, 97},   {65, true, 65},    {80, true, 80},     // a A P
      {81, false, 113},  {81, true, 81},    {90, true, 90},     // q Q Z
      {49, false, 49},   {49, true, 49},    {190, false, 190},  // digits and period as they are
      {97, true, 65},  // a key that is already 97..112 loses 32 with Shift, as a letter does
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapKeyCode(c.virtualKey, c.shift), c.code) << c.virtualKey << " shift " << c.shift;
  }
}

TEST(KeyCodes, FormKeyDownRemembersTheCodeAndLeavesTheWordToTheKeyPress) {
  SharedState s = MakeStartupState();
  s.editor.WordMode = true;
  s.editor.WordLen = 4;
  s.Edit1.Text = "hun";
  FormKeyDown(s, 222, false);
  EXPECT_EQ(s.editor.LastKeyCode, 228);
  EXPECT_EQ(s.Edit1.Text, "hun");
  EXPECT_EQ(s.editor.WordLen, 4);
}

}  // namespace
}  // namespace ordvik
