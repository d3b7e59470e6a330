#pragma once
// The two side files that adapt the program to a lexicon's script: teck.tab (how the lexicon's
// bytes are read and which keyboard belongs to it) and KodOmv.tab (what each typed Latin key
// writes while the code conversion is on).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/editor_buffer.h"

namespace ordvik {

struct SharedState;

/// What a teck.tab's charset code says of the lexicon's bytes: the code-page offset of its
/// 8-bit letters (848 Cyrillic, 720 Greek, 0 Latin-1), or that they are UTF-8. A leading "."
/// (the space takes the first proposal) does not change the charset.
struct CharsetOfCode {
  int32_t offset = 0;
  bool utf8 = false;
};
CharsetOfCode CharsetOf(std::string_view code);

/// The charset code of the teck.tab at `path` (the eleventh line after "Kodtext"); empty when
/// the file or the line is missing.
std::string TeckTabCharsetCode(const std::filesystem::path& path);

/// Takes the conversion state and the space rule from the charset code CharsetCode holds.
void ApplyCharsetCode(SharedState& s);

/// Reads the KodOmv.tab at CodeConvPath into CodeConvTable (only the codes it names change) and
/// takes CodeConvActive from its second line. Throws FileReadError when it cannot be read.
void LoadCodeConv(SharedState& s);

/// The caption of Kodomv1 names what a click will do.
void ShowCodeConvCaption(SharedState& s);

/// "Stäng kodomvandling" / "Öppna kodomvandling". Opening re-reads the file; when that fails,
/// nothing changes and PendingMessage says why.
void Kodomv1Click(SharedState& s);

}  // namespace ordvik
