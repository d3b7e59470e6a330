#pragma once

#include <string>
#include <vector>

#include "lexicon/lookup.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik::testing {

/// Lexicon 1 is a fixture folder and the active lexicon: a writing lookup.
struct LookupFixture {
  TempLexicon lex{"sven"};
  SharedState s = StartedWith(FullFromTheStart(lex));

  void Look(const std::string& word) { SetEdit1Text(s, word); }
  /// Texts of the three proposal boxes, "-" for a hidden box.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const Control* c : {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3}) {
      out.push_back(c->Visible ? c->Text : "-");
    }
    return out;
  }
  std::vector<std::string> Buffer() const {
    return {s.lookup.EntryBuffer.begin() + 1,
            s.lookup.EntryBuffer.begin() + 1 + s.lookup.EntryCount};
  }
};

using Lines = std::vector<std::string>;

}  // namespace ordvik::testing
