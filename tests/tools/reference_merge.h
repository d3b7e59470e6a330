#pragma once
// The straightforward merges, one entry at a time, each rewriting the whole letter file through
// its backup: the reference the shipped one-pass tools are compared with.

#include <string>
#include <vector>

#include "base/codepage.h"
#include "tools/list_format.h"

namespace ordvik::reference {

/// The single-entry merge of a translation A under the headword T into an entry file's lines.
std::vector<std::string> MergeEntry(const std::vector<std::string>& b, const std::string& t,
                                    const std::string& a);

/// One insertion of a list entry's items into a letter file's lines.
std::vector<std::string> InsertEntry(const std::vector<std::string>& b, const std::string& h,
                                     std::vector<std::string> items, bool hasTranslations);

/// Lexicon reversal, one pair at a time.
void ReverseLexicon(const std::string& source, const std::string& target,
                    const CharacterState& chars);

/// Insertion of a list, one entry at a time.
void InsertList(const std::string& list, const std::string& target, const SeparatorTexts& seps,
                const CharacterState& chars);

}  // namespace ordvik::reference
