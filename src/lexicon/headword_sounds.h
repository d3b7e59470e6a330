#pragma once
// The sounds a lexicon's headwords are recorded as: the file the media step plays for a
// looked-up word in the lexicon's ljud/ folder, and the text a speech program speaks into it.

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"

namespace ordvik {

/// A headword's sound: the file the media step looks for (the word without the leading "." and
/// trailing blanks, named as a media file is) and the text spoken, the word's letters as the
/// lexicon's character set gives them.
struct HeadwordSound {
  std::string file;
  std::string spoken;
  auto operator<=>(const HeadwordSound&) const = default;
};

/// The sound of the headword line `headword` (with its leading "."); none for an end record or
/// a word that names no file.
std::optional<HeadwordSound> SoundOf(std::string_view headword, const CharacterState& chars);

/// The sounds of the headwords of every entry file of the lexicon folder `dir`, each file's
/// header record left out, sorted by file and each file once. An 8-bit lexicon is read under
/// the offset its teck.tab names.
std::vector<HeadwordSound> HeadwordsOf(const std::filesystem::path& dir);

}  // namespace ordvik
