#pragma once
// A program folder with two lexicons and an output file's folder, each of which may hold media
// folders, and a starter that records the companions the rules start.

#include <string>
#include <vector>

#include "base/line_reader.h"
#include "media/companions.h"
#include "media/entry_media.h"
#include "state/shared_state.h"
#include "support/shipped_files.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik::testing {

class RecordingStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string& program) override {
    calls.push_back(program);
    return true;
  }
  std::vector<std::string> calls;
};

struct MediaFixture {
  TempDir root;
  SharedState s = MakeStartupState();
  RecordingStarter starter;

  MediaFixture() {
    s = StartedProgram(root.str(), Path("lex/sven"), Path("lex/ensv"));
    s.output.OutputFileDir = Path("text");
    s.Starter = &starter;
  }
  std::string Path(const std::string& relative) const { return root.str() + "/" + relative; }
  /// Writes a file below the program folder; an empty file where only its existence counts.
  std::string File(const std::string& relative, std::string_view bytes = {}) const {
    return root.Write(relative, bytes).string();
  }
  /// The media step for a word, as a lookup that found nothing leaves it.
  void Step(const std::string& word) {
    s.lookup.MediaWord = word;
    MediaStep(s);
  }
  /// The media player's settings file, as the set-up puts it into a new program folder.
  void ShipKlangboxIni() const { testing::ShipKlangboxIni(root.path()); }
  std::vector<std::string> IniLines(const std::string& name) const {
    std::vector<std::string> lines;
    ForEachLine(ReadWholeFile(Path(name)), [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
  }
};

}  // namespace ordvik::testing
