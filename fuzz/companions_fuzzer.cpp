// The companion programs' settings files (Klangbox.ini, Sidvisare.ini) made of arbitrary bytes.
// Each rewrite is compared with a straightforward one over the old file's lines, and the files
// written on disk with the rewrite the same state gives; the viewer-count question must appear
// exactly when the file's first line is not "0".
//
// Input: a flag byte, the window's geometry (four small integers), the mode and the file to
// play, the number of playlist entries, the viewer's address, then the old Klangbox.ini and the
// old Sidvisare.ini (random-length strings).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz_support.h"
#include "media/companions.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr const char* kName = "companions_fuzzer";

enum Flag : uint8_t {
  kNoKlangbox = 1 << 0,
  kNoSidvisare = 1 << 1,
  kModeB = 1 << 2,
  kStartFails = 1 << 3,
};

class RecordingStarter : public ProcessStarter {
 public:
  explicit RecordingStarter(bool works) : works_(works) {}
  bool StartDetached(const std::string& program) override {
    started.push_back(program);
    return works_;
  }
  std::vector<std::string> started;

 private:
  bool works_;
};

std::string Joined(const std::vector<std::string>& lines, size_t first, size_t last,
                   bool skipEmpty) {
  std::string out;
  for (size_t i = first; i <= last && i < lines.size(); ++i) {
    if (skipEmpty && lines[i].empty()) continue;
    out += lines[i] + "\r\n";
  }
  return out;
}

std::string ReferenceKlangbox(const SharedState& s, std::string_view old, const std::string& mode,
                              const std::string& file) {
  std::vector<std::string> lines(kKlangboxLines + 1);
  size_t kept = 0;
  for (const std::string& line : fuzz::PlainLines(old)) {
    if (!line.empty() && line[0] != '#' && kept < kKlangboxLines) lines[++kept] = line;
  }
  const size_t n = std::max<size_t>(kept, 4);
  lines[1] = mode;
  lines[2] = file;
  size_t q = 0;
  // The player's queue: as long as the entries are at least two bytes, within the file's image.
  while (mode == "B" && 4 + q < kKlangboxLines && s.Playlist[q + 2].size() >= 2) {
    lines[3 + q] = "#" + s.Playlist[q + 2];
    ++q;
  }
  lines[3 + q] = std::to_string(s.Form1.Top);
  lines[4 + q] = std::to_string(s.Form1.Left + s.Form1.Width + 10);
  return Joined(lines, 1, std::min<size_t>(n + q, kKlangboxLines), false);
}

std::vector<std::string> First100(std::string_view old) {
  std::vector<std::string> lines(kSidvisareLines + 1);
  const std::vector<std::string> all = fuzz::PlainLines(old);
  for (size_t i = 0; i < all.size() && i < kSidvisareLines; ++i) lines[i + 1] = all[i];
  return lines;
}

std::string ReferenceSidvisare(const SharedState& s, std::string_view old) {
  std::vector<std::string> lines = First100(old);
  const Bounds& w = s.Form1;
  lines[2] = s.ViewerUrl;
  lines[3] = std::to_string(std::min(w.Top + w.Height + 30, s.ScreenHeight - 80));
  lines[4] = std::to_string(w.Left);
  lines[5] = std::to_string(s.ScreenHeight - w.Top - w.Height - 80);
  lines[6] = std::to_string(w.Width - 10);
  return Joined(lines, 1, kSidvisareLines, true);
}

void Expect(const std::string& what, const std::string& got, const std::string& want) {
  if (got != want) {
    fuzz::Finding(kName,
                  what + " \"" + fuzz::Show(got) + "\", reference \"" + fuzz::Show(want) + "\"");
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  SharedState s = MakeStartupState();
  s.ProgramDir = folder.Root().string();
  s.TillbDir = (folder.Root() / "Tillb").string();
  // A window on a screen: geometry within a few thousand pixels.
  s.Form1 = {in.ConsumeIntegralInRange(-4000, 4000), in.ConsumeIntegralInRange(-4000, 4000),
             in.ConsumeIntegralInRange(0, 8000), in.ConsumeIntegralInRange(0, 8000)};
  s.ScreenHeight = in.ConsumeIntegralInRange(0, 8000);
  const std::string mode = flags & kModeB ? "B" : in.ConsumeRandomLengthString(8);
  const std::string file = in.ConsumeRandomLengthString(64);
  const int queued = in.ConsumeIntegralInRange(0, kPlaylistSize);
  for (int i = 1; i <= queued; ++i) s.Playlist[i] = "spsp/" + std::to_string(i) + ".wav";
  if (queued >= 3) s.Playlist[queued / 2 + 1] = in.ConsumeRandomLengthString(4);
  s.ViewerUrl = in.ConsumeRandomLengthString(64);
  const std::string klangbox = in.ConsumeRandomLengthString();
  const std::string sidvisare = in.ConsumeRemainingBytesAsString();

  Expect("Klangbox.ini", KlangboxIni(s, klangbox, mode, file),
         ReferenceKlangbox(s, klangbox, mode, file));
  Expect("Sidvisare.ini", SidvisareIni(s, sidvisare), ReferenceSidvisare(s, sidvisare));

  // The same through the files in the program folder.
  const auto klangboxPath = folder.Root() / "Klangbox.ini";
  const auto sidvisarePath = folder.Root() / "Sidvisare.ini";
  const std::string oldSidvisare = flags & kNoSidvisare ? "" : sidvisare;
  if (!(flags & kNoKlangbox)) folder.Write("Klangbox.ini", klangbox);
  if (!(flags & kNoSidvisare)) folder.Write("Sidvisare.ini", sidvisare);

  // The count question at start, read from the file as it was.
  s.PanelBrN.Visible = false;
  CheckViewerCount(s);
  const std::vector<std::string> sidLines = fuzz::PlainLines(oldSidvisare);
  const bool asks =
      !(flags & kNoSidvisare) && !oldSidvisare.empty() && (sidLines.empty() || sidLines[0] != "0");
  if (s.PanelBrN.Visible != asks) fuzz::Finding(kName, "the viewer-count question");
  if (asks) {
    ButtonPBrN1Click(s);
    std::vector<std::string> lines = First100(oldSidvisare);
    lines[1] = "0";
    Expect("Sidvisare.ini after \"Ja\"", fuzz::ReadFile(sidvisarePath),
           Joined(lines, 1, kSidvisareLines, true));
  }

  // Without its settings file the player is not started and no file is made up in its place.
  const bool noKlangbox = flags & kNoKlangbox;
  RecordingStarter starter(!(flags & kStartFails));
  const bool played = PlayWithKlangbox(s, mode, file, starter);
  if (noKlangbox) {
    if (played || std::filesystem::exists(klangboxPath)) {
      fuzz::Finding(kName, "a missing Klangbox.ini was played or written");
    }
  } else {
    Expect("Klangbox.ini on disk", fuzz::ReadFile(klangboxPath),
           ReferenceKlangbox(s, klangbox, mode, file));
  }
  const std::string shownBefore = fuzz::ReadFile(sidvisarePath);
  const bool viewed = StartPageViewer(s, starter);
  Expect("Sidvisare.ini on disk", fuzz::ReadFile(sidvisarePath),
         ReferenceSidvisare(s, shownBefore));
  const bool playerShouldStart = !noKlangbox;
  if ((playerShouldStart && played == bool(flags & kStartFails)) ||
      viewed == bool(flags & kStartFails) ||
      starter.started.size() != (playerShouldStart ? 2u : 1u)) {
    fuzz::Finding(kName, "the programs started");
  }
  for (const auto& e : std::filesystem::directory_iterator(folder.Root())) {
    const auto name = e.path().filename().string();
    if (name != "Klangbox.ini" && name != "Sidvisare.ini") {
      fuzz::Finding(kName, "left behind: " + fuzz::Show(name));
    }
  }
  folder.Empty();
  return 0;
}
