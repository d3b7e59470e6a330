/*
 * Supplies what is needed to record the sound files of spelled speech: a table that pairs a file
 * name with the words to be said, and a maker of silent WAV data for the pauses. An entry with
 * spoken text has pause 0; the two pauses have empty text and a length in seconds instead, the
 * kind of value SilentWav takes. The table is built on first use and shared from then on, while
 * SilentWav keeps no state.
 */
#include "speech/spsp_sounds.h"

#include <cstdint>
#include <utility>

namespace ordvik {

// The letters by their Swedish names, in both cases; the digits and marks as Swedish words.
const std::vector<SpspSound>& SpspSounds() {
  // The lambda runs on the first call only, and C++ guards that initialisation between threads;
  // later calls hand out the same vector.
  static const std::vector<SpspSound> sounds = [] {
    const std::pair<const char*, const char*> letters[] = {
        {"a", "a"},   {"b", "be"},   {"c", "se"}, {"d", "de"}, {"e", "e"},        {"f", "eff"},
        {"g", "ge"},  {"h", "hå"},   {"i", "i"},  {"j", "ji"}, {"k", "kå"},       {"l", "ell"},
        {"m", "emm"}, {"n", "enn"},  {"o", "o"},  {"p", "pe"}, {"q", "ku"},       {"r", "ärr"},
        {"s", "ess"}, {"t", "te"},   {"u", "u"},  {"v", "ve"}, {"w", "dubbelve"}, {"x", "ex"},
        {"y", "y"},   {"z", "säta"}, {"å", "å"},  {"ä", "ä"},  {"ö", "ö"}};
    const std::pair<const char*, const char*> upper[] = {
        {"A", "a"},   {"B", "be"},   {"C", "se"}, {"D", "de"}, {"E", "e"},        {"F", "eff"},
        {"G", "ge"},  {"H", "hå"},   {"I", "i"},  {"J", "ji"}, {"K", "kå"},       {"L", "ell"},
        {"M", "emm"}, {"N", "enn"},  {"O", "o"},  {"P", "pe"}, {"Q", "ku"},       {"R", "ärr"},
        {"S", "ess"}, {"T", "te"},   {"U", "u"},  {"V", "ve"}, {"W", "dubbelve"}, {"X", "ex"},
        {"Y", "y"},   {"Z", "säta"}, {"Å", "å"},  {"Ä", "ä"},  {"Ö", "ö"}};
    // The first string has to agree with what SoundNameOf returns for the character: "?" is looked
    // up as "frg", so that is its name here, while "," goes by itself.
    const std::pair<const char*, const char*> others[] = {{"0", "noll"},
                                                          {"1", "ett"},
                                                          {"2", "två"},
                                                          {"3", "tre"},
                                                          {"4", "fyra"},
                                                          {"5", "fem"},
                                                          {"6", "sex"},
                                                          {"7", "sju"},
                                                          {"8", "åtta"},
                                                          {"9", "nio"},
                                                          {"dot", "punkt"},
                                                          {"frg", "frågetecken"},
                                                          {"utrp", "utropstecken"},
                                                          {"tgon", "tagg börjar"},
                                                          {"tgoff", "tagg slutar"},
                                                          {"nyrad", "ny rad"},
                                                          {",", "komma"},
                                                          {";", "semikolon"},
                                                          {":", "kolon"},
                                                          {"-", "bindestreck"},
                                                          {"'", "apostrof"},
                                                          {"\"", "citattecken"},
                                                          {"(", "parentes"},
                                                          {")", "slutparentes"}};
    // The entries keep bare pointers, which is fine because they point to string literals and not
    // into the local arrays.
    std::vector<SpspSound> all;
    for (const auto& [name, said] : letters) all.push_back({name, said, 0});
    for (const auto& [name, said] : upper) all.push_back({name, said, 0});
    for (const auto& [name, said] : others) all.push_back({name, said, 0});
    all.push_back({"paus1", "", 0.15});
    all.push_back({"paus3", "", 0.5});
    return all;
  }();
  return sounds;
}

std::string SilentWav(double seconds) {
  // Puts out the low bytes of v, lowest first, as RIFF wants on any machine: le(22050, 4) gives
  // the hex bytes 22 56 00 00.
  const auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  // The sample count is cut to a whole number before it is doubled, so the byte count stays even
  // as 16-bit samples need: 0.15 s gives 3307 samples and 6614 bytes. The length must not be
  // negative.
  const auto data = static_cast<uint32_t>(seconds * 22050) * 2;
  // The RIFF size leaves out its own first 8 bytes: 36 of the 44 header bytes plus the data, so
  // 6650 for 6614 bytes of data.
  std::string wav = "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2);
  wav += le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4);
  wav.append(data, '\0');
  return wav;
}

}  // namespace ordvik
