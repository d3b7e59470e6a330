// wubi: codes typed into the on-screen keyboard's box in Wubi mode, one after another, and what
// each showed and wrote.
#include <ostream>

#include "base/editor_buffer.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "input/wubi.h"
#include "state/shared_state.h"

namespace ordvik::cli {
namespace {

const char* const kUsage = "wubi LEXDIR CODE...";

// Length of the UTF-8 character that starts at `i`: the box takes one character per key.
size_t CharacterLength(std::string_view text, size_t i) {
  size_t n = 1;
  if (static_cast<unsigned char>(text[i]) >= 0xC0) {
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  }
  return n;
}

}  // namespace

int RunWubi(const std::vector<std::string>& args, Io io) {
  std::string error;
  const auto a = Args::Parse(args, {}, error);
  if (!a) return UsageError(io, error, kUsage);
  const auto& pos = a->Positionals();
  if (pos.size() < 2) return UsageError(io, "ange ett lexikon och minst en kod", kUsage);
  const std::string lexDir = WithoutTrailingSeparator(pos[0]);
  if (!RequireLexiconFolder(io, lexDir)) return kExitFailed;

  const CommandProgramFolder program(std::nullopt);
  SharedState s;
  StartForCommand(s, program.str(), lexDir);
  s.editor.EditorInUse = true;
  // No keyboard is drawn: the box counts as shown, with Wubi mode on.
  OnScreenKeyboardState& b = s.onScreen;
  b.PanelTBTang1.Visible = true;
  b.WubiMode = true;
  MemoryEditor editor{""};
  for (size_t c = 1; c < pos.size(); ++c) {
    const std::string& code = pos[c];
    b.EditTBTang.Text.clear();
    std::string inserted;
    for (size_t i = 0; i < code.size();) {
      const size_t n = CharacterLength(code, i);
      const std::string before = editor.Text();
      KeyPress(s, editor, KeyTarget::KeyboardBox, code.substr(i, n));
      // What this character wrote: a candidate goes in at the caret, which ends the text here.
      const std::string after = editor.Text();
      inserted = after.size() > before.size() ? after.substr(before.size()) : std::string();
      i += n;
    }
    if (!s.PendingMessage.empty()) {
      io.err << "ordvik-lex: " << s.PendingMessage << "\n";
      return kExitFailed;
    }
    std::vector<std::string> candidates;
    for (int n = 1; n <= kWubiSlots; ++n) {
      candidates.push_back(BytesToDisplayUtf8(b.WubiCandidates[static_cast<size_t>(n)]));
    }
    JsonObject json;
    json.StrArray("candidates", candidates)
        .NullableStr("inserted", inserted.empty() ? nullptr : &inserted);
    io.out << json.Done() << "\n";
    CheckOutput(io.out);
  }
  return kExitOk;
}

}  // namespace ordvik::cli
