#pragma once
// The program's own help: the eight help memos of "Bruksanvisningar". Plain text, shown
// read-only; a double click on a memo hides it.

#include <span>
#include <string_view>

#include "app/command.h"
#include "state/controls.h"

namespace ordvik {

struct HelpTopic {
  std::string_view Memo;   ///< the memo control, e.g. "MemoBruks"
  Command MenuCommand;     ///< the "Bruksanvisningar" item's command that shows it
  std::string_view Label;  ///< a short Swedish name for screen readers
  std::string_view Text;   ///< lines separated by "\n"
};

/// The help topics in menu order.
std::span<const HelpTopic> HelpTopics();

/// The eight help memos: hidden at start, each holding its topic's lines.
struct HelpMemos {
  HelpMemos();
  MemoControl MemoBruks, MemoLexhant, MemoHProg, MemoWubi, MemoInternet, MemoFrasmod, MemoTbord,
      MemoByToHex;
  /// The memo of that name, or nullptr.
  MemoControl* Find(std::string_view memo);
  const MemoControl* Find(std::string_view memo) const;
};

/// A "Bruksanvisningar" item: shows its memo. Returns false when the command shows no memo.
bool HelpMenuClick(HelpMemos& memos, Command command);

/// A double click on a help memo hides it.
void HelpMemoDblClick(HelpMemos& memos, std::string_view memo);

}  // namespace ordvik
