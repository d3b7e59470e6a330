// The window's "Spara UTF8-kodad Utfil som" without the window: the text of a file is put into
// an editor and saved through the same core command the menu item runs, the save dialog
// answering with the target. The crash trials kill it at random instants.
//
//   ordvik_save_driver [--ansi] TEXTFILE TARGET

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "media/companions.h"
#include "media/sound_file_player.h"
#include "state/shared_state.h"
#include "text/output_commands.h"
#include "text/output_file.h"

namespace {

using namespace ordvik;

// The save dialog answers with the target; any other dialog is cancelled.
class AnsweringDialogs : public FileDialogs {
 public:
  explicit AnsweringDialogs(std::string target) : target_(std::move(target)) {}
  std::optional<std::string> Choose(const FileDialogRequest& request) override {
    if (request.kind == FileDialogRequest::Kind::Save) return target_;
    return std::nullopt;
  }

 private:
  std::string target_;
};

class NoPrograms : public ProcessStarter {
 public:
  bool StartDetached(const std::string&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool ansi = argc > 1 && std::string(argv[1]) == "--ansi";
  if (ansi) ++first;
  if (argc - first != 2) {
    std::fprintf(stderr, "Användning: ordvik_save_driver [--ansi] TEXTFIL MÅL\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Filen %s kan inte läsas\n", argv[first]);
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  SharedState s = MakeStartupState();
  MemoryEditor editor(Utf8FileToEditorText(bytes));
  AnsweringDialogs dialogs(argv[first + 1]);
  NoPrograms starter;
  KlangboxSoundPlayer player{starter};
  const OutputContext c{s, editor, dialogs, player};
  if (ansi) {
    SaveAnsi(c);
  } else {
    SaveUtf8(c);
  }
  if (!s.PendingMessage.empty()) {
    std::fprintf(stderr, "%s\n", s.PendingMessage.c_str());
    return 1;
  }
  return 0;
}
