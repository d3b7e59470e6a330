#pragma once
// A program folder in a temporary folder: lexicon folders under lex/, accessories under Tillb/.

#include <string>
#include <string_view>

#include "lexicon/lexicon_files.h"
#include "support/shipped_files.h"
#include "support/temp_lexicon.h"

namespace ordvik::testing {

struct ProgramFolder {
  TempDir root;

  std::string Path(std::string_view relative) const {
    return root.str() + "/" + std::string(relative);
  }
  void Write(const std::string& relative, std::string_view bytes) const {
    root.Write(relative, bytes);
  }
  /// A full lexicon at lex/<name>: aalt.lex, and the letter file of `letter` with `lines`.
  void FullLexicon(const std::string& name, unsigned char letter = 'a',
                   std::initializer_list<std::string_view> lines = {}) const {
    Write("lex/" + name + "/aalt.lex", HeaderAndEndRecords('a'));
    const std::string frame = HeaderAndEndRecords(letter);
    const size_t endRecord = frame.find("\r\n", frame.find("\r\n") + 2) + 2;
    Write("lex/" + name + "/" + LetterFileName(letter, kEntrySuffix),
          frame.substr(0, endRecord) + CrLf(lines) + frame.substr(endRecord));
  }
  /// The media player's settings file, as the set-up puts it into a new program folder.
  void ShipKlangboxIni() const { testing::ShipKlangboxIni(root.path()); }
  /// A list-form lexicon at lex/<name>.
  void ListLexicon(const std::string& name) const { Write("lex/" + name + "/alist.lex", "a\r\n"); }
};

}  // namespace ordvik::testing
