// Key-table files (mustecken.tab, musteck1.tab, musteck2.tab) made of arbitrary bytes: the three
// code tables LoadKeyTables builds, a lookup of a key pair or numbered entry, and the second
// stage of a stored lead are compared with a straightforward reading of the whole file's lines.
// The five places a key table may stand are filled as the flags say, the chosen one with the
// input's bytes and the others with a table that would show if the wrong file were read.
//
// Input: a flag byte, a byte choosing the keyboard and the offset, CurrentCode, the state's
// NumberedMatch, the lookup key and the stored lead (each up to 4 bytes, as FuzzedDataProvider
// reads a random-length string), two bytes for the length of a remark line put in front so the
// file's lines cross the reader's chunk boundary, then the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input/key_tables.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr const char* kName = "key_table_fuzzer";

enum Flag : uint8_t {
  kInProgramDir = 1 << 0,
  kInTillb = 1 << 1,
  kInLex1 = 1 << 2,
  kMenuOneByteFile = 1 << 3,  // Tillb/musteck1.tab
  kMenuTwoByteFile = 1 << 4,  // Tillb/musteck2.tab
  kMousePanelTb2 = 1 << 5,    // the mouse panel shown with "TB2" on
  kGridShift = 1 << 6,
  kRemarkInFront = 1 << 7,
};

constexpr std::array<int, 5> kKeyboards = {0, 101, 102, 2001, 2002};
constexpr std::array<int, 3> kOffsets = {0, 720, 848};

// A table that shows itself if it is read in place of the chosen one.
constexpr std::string_view kDecoy = "065 decoy\r\n,066 decoy\r\n.AB decoy\r\n";

struct Tables {
  std::array<std::string, 256> keyChar, keyInfo, cell;
};

// The file the rules choose: the last that exists of the five places.
int ChosenPlace(uint8_t flags, int keyboard) {
  int chosen = -1;
  for (int place = 0; place < 3; ++place) {
    if (flags & (1 << place)) chosen = place;
  }
  if (keyboard == 102 && (flags & kMenuOneByteFile)) chosen = 3;
  if (keyboard == 2002 && (flags & kMenuTwoByteFile)) chosen = 4;
  return chosen;
}

// LoadKeyTables as the format tells it, over the lines of the whole file.
Tables ReferenceTables(const std::vector<std::string>& lines, bool exists,
                       const std::string& slotZero) {
  Tables t;
  for (size_t c = 0; c < 256; ++c) t.keyChar[c] = std::string(1, static_cast<char>(c));
  t.keyInfo = t.cell = t.keyChar;
  t.keyInfo[0] = t.cell[0] = slotZero;  // the reset leaves slot 0 of these two alone
  if (!exists) return t;
  for (const std::string& line : lines) {
    const size_t width = line.empty() ? 0 : std::min<size_t>(3, line.size() - 1);
    if (const auto n = fuzz::PlainInt(std::string_view(line).substr(0, width));
        n && *n >= 0 && *n <= 255) {
      t.keyChar[static_cast<size_t>(*n)] = line.size() > 4 ? line.substr(4) : "";
    }
    if (line.size() > 5 && line[0] == ',') {
      if (const auto n = fuzz::PlainInt(std::string_view(line).substr(1, 3));
          n && *n >= 0 && *n <= 255) {
        t.keyInfo[static_cast<size_t>(*n)] = t.cell[static_cast<size_t>(*n)] = line.substr(5);
      }
    }
  }
  return t;
}

struct Lookup {
  std::string key, full;
  bool numbered;
};

// LookupKeyTable as the format tells it; `convert` is the two-byte conversion of the rules.
template <typename Convert>
Lookup ReferenceLookup(const std::vector<std::string>& lines, bool exists, Lookup in,
                       unsigned char code, bool tb2, Convert convert) {
  if (tb2) {
    if (in.key.size() == 2) in.key = convert(in.key);
    return in;
  }
  in.full.clear();
  for (size_t i = 0; exists && in.key.size() >= 2 && i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() <= 5 || line[0] != '.') continue;
    const size_t twoBlanks = line.find("  ");
    const size_t end = twoBlanks == std::string::npos ? line.size() : twoBlanks + 1;
    if (line[3] == ' ') {
      if (line[1] != in.key[0] || line[2] != in.key[1]) continue;
      in.full = line.substr(4);
      in.key = end >= 5 ? line.substr(4, end - 4) : "";  // columns 5..end, a first blank included
      break;
    }
    const std::string numbered = std::string(1, in.key[0]) + static_cast<char>('0' + code / 100) +
                                 static_cast<char>('0' + code / 10 % 10) +
                                 static_cast<char>('0' + code % 10);
    if (line.compare(1, 4, numbered) != 0) continue;
    in.full = line.substr(6);
    in.key = end - 1 >= 7 ? line.substr(6, end - 1 - 6) : "";  // columns 7..end-1
    in.numbered = true;
    break;
  }
  if (in.full.size() == 2) {
    const auto second = static_cast<unsigned char>(in.full[1]);
    if (second >= 1 && second <= 63) in.full = in.full.substr(1);
  }
  if (in.key.size() == 2) in.key = convert(in.key);
  return in;
}

void Differ(const std::string& what, std::string_view got, std::string_view want) {
  fuzz::Finding(kName,
                what + " \"" + fuzz::Show(got) + "\" (reference \"" + fuzz::Show(want) + "\")");
}

void CompareTables(const KeyboardState& k, const Tables& t) {
  for (size_t c = 0; c < 256; ++c) {
    const std::string at = "[" + std::to_string(c) + "]";
    if (k.KeyCharTable[c] != t.keyChar[c])
      Differ("KeyCharTable" + at, k.KeyCharTable[c], t.keyChar[c]);
    if (k.KeyInfoTable[c] != t.keyInfo[c])
      Differ("KeyInfoTable" + at, k.KeyInfoTable[c], t.keyInfo[c]);
    if (k.CellTable[c] != t.cell[c]) Differ("CellTable" + at, k.CellTable[c], t.cell[c]);
  }
}

void CompareLookup(const KeyboardState& k, const Lookup& want, const std::string& what) {
  if (k.LookupKey != want.key) Differ(what + " LookupKey", k.LookupKey, want.key);
  if (k.LookupFull != want.full) Differ(what + " LookupFull", k.LookupFull, want.full);
  if (k.NumberedMatch != want.numbered) fuzz::Finding(kName, what + " NumberedMatch differs");
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;
  static const bool made = [] {
    std::filesystem::create_directories(folder.Root() / "prog" / "Tillb");
    std::filesystem::create_directories(folder.Root() / "lex1");
    return true;
  }();
  (void)made;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const uint8_t choice = in.ConsumeIntegral<uint8_t>();
  const auto code = in.ConsumeIntegral<uint8_t>();
  const bool numberedBefore = in.ConsumeBool();
  const std::string key = in.ConsumeRandomLengthString(4);
  const std::string lead = in.ConsumeRandomLengthString(4);
  const auto remark = in.ConsumeIntegral<uint16_t>();
  std::string file = in.ConsumeRemainingBytesAsString();
  if (flags & kRemarkInFront) file = "#" + std::string(remark, 'r') + "\r\n" + file;

  SharedState s = MakeStartupState();
  s.ProgramDir = (folder.Root() / "prog").string();
  s.TillbDir = s.ProgramDir + "/Tillb";
  s.Lex1Dir = (folder.Root() / "lex1").string();
  s.KeyboardNumber = kKeyboards[choice % kKeyboards.size()];
  s.chars.CodeOffset = kOffsets[choice / kKeyboards.size() % kOffsets.size()];
  s.chars.TwoByteMode = choice & 0x80;
  const std::array<std::string, 5> places = {
      s.ProgramDir + "/mustecken.tab", s.TillbDir + "/mustecken.tab", s.Lex1Dir + "/mustecken.tab",
      s.TillbDir + "/musteck1.tab", s.TillbDir + "/musteck2.tab"};
  const int chosen = ChosenPlace(flags, s.KeyboardNumber);
  for (int place = 0; place < 5; ++place) {
    if (!(flags & (1 << place))) continue;
    const std::filesystem::path path(places[static_cast<size_t>(place)]);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string_view bytes = place == chosen ? std::string_view(file) : kDecoy;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) fuzz::Finding(kName, "cannot write " + path.string());
  }
  const bool exists = chosen >= 0;
  const std::vector<std::string> lines = fuzz::PlainLines(file);
  const auto convert = [&s](const std::string& bytes) { return CodePageToUtf8(bytes, s.chars); };

  // The tables, with slot 0 of the info and cell tables left from before.
  s.keys.KeyInfoTable[0] = s.keys.CellTable[0] = "left from before";
  LoadKeyTables(s);
  if (s.keys.KeyTableFile != (exists ? places[static_cast<size_t>(chosen)] : std::string())) {
    Differ("KeyTableFile", s.keys.KeyTableFile, exists ? places[static_cast<size_t>(chosen)] : "");
  }
  if (!s.PendingMessage.empty()) fuzz::Finding(kName, "message: " + s.PendingMessage);
  CompareTables(s.keys, ReferenceTables(lines, exists, "left from before"));

  // One lookup of the key, with the mouse panel's "TB2" or without.
  const bool tb2 = flags & kMousePanelTb2;
  s.keys.PanelMus.Visible = tb2;
  s.chars.ConvertAllBytes = tb2;
  s.keys.LookupKey = key;
  s.keys.LookupFull = "before";
  s.keys.NumberedMatch = numberedBefore;
  s.keys.CurrentCode = code;
  const Lookup want =
      ReferenceLookup(lines, exists, {key, "before", numberedBefore}, code, tb2, convert);
  LookupKeyTable(s);
  CompareLookup(s.keys, want, "the lookup of \"" + fuzz::Show(key) + "\"");

  // The second stage of the stored lead: every trail code 1..63 looked up in turn.
  s.keys.GridShift = flags & kGridShift;
  s.keys.LeadBytes = lead;
  s.keys.NumberedMatch = false;
  const Tables before{s.keys.KeyCharTable, s.keys.KeyInfoTable, s.keys.CellTable};
  const std::string keyBefore = s.keys.LookupKey;
  FillSecondStage(s);
  if (!s.keys.GridShift) {
    if (s.keys.LookupKey != keyBefore || s.keys.CellTable != before.cell) {
      fuzz::Finding(kName, "FillSecondStage acted without GridShift");
    }
  } else {
    Tables t = before;
    // LookupFull and NumberedMatch carry over from one trail code to the next.
    Lookup running{keyBefore, want.full, false};
    for (int n = 1; n <= 63; ++n) {
      running.key = lead + static_cast<char>(n);
      running =
          ReferenceLookup(lines, exists, running, static_cast<unsigned char>(n), tb2, convert);
      t.cell[static_cast<size_t>(n)] = running.key;
      if (s.keys.EditMusT[static_cast<size_t>(n + 1)].Text != running.key) {
        Differ("grid cell " + std::to_string(n + 1),
               s.keys.EditMusT[static_cast<size_t>(n + 1)].Text, running.key);
      }
    }
    CompareTables(s.keys, t);
    if (s.keys.LookupKey != lead)
      Differ("LookupKey after the second stage", s.keys.LookupKey, lead);
    if (s.keys.LookupFull != running.full) {
      Differ("LookupFull after the second stage", s.keys.LookupFull, running.full);
    }
    if (s.keys.NumberedMatch != running.numbered) {
      fuzz::Finding(kName, "NumberedMatch after the second stage differs");
    }
    if (s.keys.CurrentCode != code) fuzz::Finding(kName, "CurrentCode not kept");
  }
  if (!s.PendingMessage.empty()) fuzz::Finding(kName, "message: " + s.PendingMessage);

  for (const std::string& place : places) std::filesystem::remove(place);
  return 0;
}
