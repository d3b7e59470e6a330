#pragma once
// The language list "lexlista.tab": after a preamble that ends with the line "Lista", one
// language pair per line: display name "path of lexicon 1" any text "path of lexicon 2".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

struct LanguagePair {
  std::string Name;   ///< as shown in the list boxes (UTF-8)
  std::string Path1;  ///< relative to the program folder, as stored ("\" not yet converted)
  std::string Path2;  ///< "xxx": the pair has no lexicon 2
};

/// One pair line. A line without a double quote gives all but its last character as the name
/// and no paths.
LanguagePair ParseLanguageLine(std::string_view line);

/// Every listed pair in order: the lines after the preamble that are longer than two bytes.
/// A missing file gives no pairs; a file that cannot be read throws FileReadError.
std::vector<LanguagePair> ReadLanguageList(const std::filesystem::path& path);

/// The n-th listed pair, counted from 1, read afresh from the file; nothing when there is none.
std::optional<LanguagePair> LanguagePairAt(const std::filesystem::path& path, int n);

}  // namespace ordvik
