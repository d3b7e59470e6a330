#include "media/entry_media.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "base/codepage.h"
#include "base/folder_listings.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/utf8.h"
#include "media/companions.h"
#include "media/rtf_text.h"
#include "media/web_file.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr Bounds kSmallPicture{576, 0, 180, 120};
constexpr Bounds kLargePicture{156, 0, 600, 400};
constexpr int kHoldInterval = 3000;
constexpr int kFrameInterval = 500;

// A folder below `folder`; nothing below an unknown folder, so nothing is looked for in whatever
// the current folder happens to be.
std::string Below(std::string_view folder, std::string_view sub) {
  if (folder.empty()) return {};
  std::string path(folder);
  path.push_back(kSeparator);
  return path.append(sub);
}

std::string InDir(std::string_view dir, const std::string& name) {
  if (dir.empty() || name.empty()) return {};
  std::string path(dir);
  path.push_back(kSeparator);
  return path.append(name);
}

bool Exists(const std::string& path) {
  return ListedFileExists(path);
}

const std::string& Word(const SharedState& s) {
  return s.lookup.MediaWord;
}

// The sound folder is lexicon 2's unless the output file's or the list hit's folder holds a
// sound of the word; lexicon 1's folder is not tried.
void FindSound(SharedState& s) {
  MediaState& m = s.media;
  const std::string& w = Word(s);
  std::string dir = Below(s.Lex2Dir, "ljud");
  for (const std::string* f : {&s.output.OutputFileDir, &s.lookup.ListFileDir}) {
    for (std::string_view ext : {".wav", ".mid", ".txt", ".cda", ".mp3"}) {
      const std::string candidate = Below(*f, "ljud");
      if (Exists(InDir(candidate, MediaFileName("", w, ext)))) dir = candidate;
    }
  }
  for (std::string_view ext : {".wav", ".mid", ".cda", ".mp3", ".txt"}) {
    m.SoundPath = InDir(dir, MediaFileName("", w, ext));
    if (Exists(m.SoundPath)) break;
  }
  if (m.SoundPath.size() >= 4 && m.SoundPath.ends_with(".txt") && Exists(m.SoundPath)) {
    // A pointer: its first line names the sound, as it stands or within the sound folder. It
    // comes with the lexicon, so it reaches no further than the program folder the lexicons
    // live in, or the sound folder itself: a name that leads elsewhere plays nothing.
    std::string first;
    ForEachLine(ReadWholeFile(m.SoundPath), [&](std::string_view line) {
      if (first.empty()) first = BytesToDisplayUtf8(line);
    });
    const std::string within = InDir(dir, first);
    if (Exists(first) && LiesInside(first, s.ProgramDir)) {
      m.SoundPath = first;
    } else {
      m.SoundPath = LiesInside(within, dir) ? within : std::string();
    }
  }
  if (Exists(m.SoundPath) && s.Starter) PlayWithKlangbox(s, "3000", m.SoundPath, *s.Starter);
}

void FindPicture(SharedState& s) {
  MediaState& m = s.media;
  const std::string& w = Word(s);
  m.FrameHold = false;
  m.PictureDir = Below(s.Lex2Dir, "bild");
  for (const std::string* f : {&s.ActiveLexDir, &s.lookup.ListFileDir, &s.output.OutputFileDir}) {
    const std::string dir = Below(*f, "bild");
    for (const std::string& name :
         {MediaFileName("", w, ".jpg"), MediaFileName("", w, ".bmp"), MediaFileName("0", w, ".bmp"),
          MediaFileName("0!", w, ".bmp")}) {
      if (Exists(InDir(dir, name))) m.PictureDir = dir;
    }
  }
  m.BmpPath = InDir(m.PictureDir, MediaFileName("", w, ".bmp"));
  m.AnimPath = InDir(m.PictureDir, MediaFileName("0", w, ".bmp"));
  const std::string hold = InDir(m.PictureDir, MediaFileName("0!", w, ".bmp"));
  if (Exists(hold)) {
    m.AnimPath = hold;
    m.FrameHold = true;
  }
  m.JpgPath = InDir(m.PictureDir, MediaFileName("", w, ".jpg"));
  m.FrameNo = 0;
  ShowPicture(s);
}

bool FindWebFiles(SharedState& s) {
  MediaState& m = s.media;
  bool found = false;
  for (const std::string* f : {&s.lookup.ListFileDir, &s.output.OutputFileDir, &s.ActiveLexDir}) {
    const std::string dir = Below(*f, "web");
    const std::string web = InDir(dir, "web.txt");
    if (!Exists(web)) continue;
    m.WebTxtPath = web;
    found = true;
    const std::string list = InDir(dir, "weblista.txt");
    if (Exists(list)) m.WebListPath = list;
  }
  return found;
}

void LoadComment(SharedState& s) {
  const std::string& w = Word(s);
  const std::string name = MediaFileName("", w, ".rtf");
  std::string dir = Below(s.Lex2Dir, "kom");
  const std::string outputKom = Below(s.output.OutputFileDir, "kom");
  if (Exists(InDir(outputKom, name))) dir = outputKom;
  const std::string path = InDir(dir, name);
  if (!Exists(path)) return;
  // Shown as plain text: its lines replace whatever the comment search left in the box. An RTF
  // document shows its text, not its markup.
  const std::string bytes = ReadWholeFile(path);
  std::vector<std::string> lines;
  if (IsRtfDocument(bytes)) {
    lines = RtfTextLines(bytes);
  } else {
    ForEachLine(bytes, [&](std::string_view line) { lines.push_back(BytesToDisplayUtf8(line)); });
  }
  s.lookup.SynEdit3.Clear();
  s.lookup.SynEdit3.Lines = std::move(lines);
}

void ShowWebProposal(SharedState& s, Control& box, int slot) {
  const std::string& line = s.lookup.EntryBuffer[slot];
  const std::string text = s.chars.Utf8Lex ? line : CodePageToUtf8(line, s.chars);
  ProposalDisplay shown = WebProposalDisplay(text);
  box.Visible = true;
  box.Text = std::move(shown.text);
  if (shown.black) box.FontColor = colours::kBlack;
}

// The web file's blocks: each replacement block and number line belongs to the proposal line
// that follows it, which becomes the next web entry and the next slot of the entry buffer.
void ReadWebProposals(SharedState& s) {
  MediaState& m = s.media;
  LookupState& L = s.lookup;
  m.WebSlotLimit = 0;
  m.WebWordSource = 0;
  m.WebCount = 0;
  m.FirstWebSlot = 0;
  m.WebTable = {};
  SetPlaceholderTable(m.WebTable[1]);

  WebFileReader in{m.WebTxtPath};
  // Entries past the table's ten are not made: a proposal never stands without its table.
  const auto next = [&]() -> WebEntry* {
    return m.WebCount < kWebEntries ? &m.WebTable[m.WebCount + 1] : nullptr;
  };
  std::string line = " ";
  while (in.More() && line != kWebEndMarker) {
    line = in.Next();
    // A proposal's table keeps no count of its own: its link uses the last block's.
    ReadWebBlock(in, line, m, next(), false);
    if (line.size() > 3 && L.EntryCount + 1 < 102 &&
        (L.EntryCount < m.WebSlotLimit || m.WebSlotLimit == 0) && m.WebWordSource < 5 &&
        line != kWebEndMarker && next()) {
      ++m.WebCount;
      if (m.WebCount == 1) m.FirstWebSlot = L.EntryCount;
      m.WebTable[m.WebCount].Line = line;
      L.EntryBuffer[L.EntryCount + 1] = line;
      ++L.EntryCount;
      ++L.LastLineIndex;
    }
    L.ShownCount = std::min(L.EntryCount, 4);
    if (L.ShownCount == 3) ShowWebProposal(s, s.lookup.EditPAlt2, 3);
    if (L.ShownCount == 4) ShowWebProposal(s, s.lookup.EditPAlt3, 4);
    if (L.EntryCount > L.ShownCount && L.ShownCount > 3) s.lookup.LabelPAlt2.Visible = true;
  }
  m.WebProposals = m.WebCount;
}

// The picture is loaded and shown; it goes again after Timer5's time unless pictures are kept.
void Load(SharedState& s, const std::string& file) {
  MediaState& m = s.media;
  m.SynEdit3Width = kCommentWidthBesidePicture;
  m.PanelBild.Visible = true;
  m.Bildbort1.Enabled = true;
  m.ImagePBild1File = file;
  ++m.ImagePBild1Loads;
  if (!m.PictureKept) m.Timer5.Start();
}

void HidePicture(SharedState& s, int commentWidth) {
  s.media.PanelBild.Visible = false;
  s.media.SynEdit3Width = commentWidth;
}

// Frame n of the animation: "n" + word, or "n!" + word for a frame that holds longer.
void SetFrame(SharedState& s, int n) {
  MediaState& m = s.media;
  const std::string number = std::to_string(n);
  m.AnimPath = InDir(m.PictureDir, MediaFileName(number, Word(s), ".bmp"));
  const std::string hold = InDir(m.PictureDir, MediaFileName(number + "!", Word(s), ".bmp"));
  if (Exists(hold)) {
    m.AnimPath = hold;
    m.FrameHold = true;
  }
}

bool LargePanel(const MediaState& m) {
  return m.PanelBildBounds.Height == kLargePicture.Height;
}

}  // namespace

std::string MediaFileName(std::string_view prefix, std::string_view word, std::string_view ext) {
  if (word.empty() || word.find('/') != std::string_view::npos ||
      word.find('\0') != std::string_view::npos) {
    return {};
  }
  std::string bytes(prefix);
  bytes.append(word).append(ext);
  return BytesToDisplayUtf8(bytes);
}

ProposalDisplay WebProposalDisplay(std::string_view line) {
  size_t p = 0;  // from 0: the rule's p − 1
  if (!line.empty() && line[0] == '#') p = 2;
  if (line.size() > 1 && line[1] == '#') p = 3;
  if (p == 0) return {std::string(line), true};
  while (p < line.size() && (line[p] == ' ' || (line[p] >= '0' && line[p] <= '9'))) ++p;
  return {std::string(line.substr(std::min(p, line.size()))), false};
}

void MediaStep(SharedState& s) {
  const FolderPass pass;  // each folder's times are read once in the step
  s.media.WebProposals = 0;
  FindSound(s);
  FindPicture(s);
  const bool webFound = FindWebFiles(s);
  LoadComment(s);
  if (!webFound) return;
  try {
    ReadWebProposals(s);
  } catch (const FileReadError& e) {
    s.lookup.Edit5.Text = "Webbfilen kan inte läsas: " + std::string(e.what());
    s.lookup.Edit5.Visible = true;
  }
}

void ShowPicture(SharedState& s) {
  MediaState& m = s.media;
  const bool timing = m.Timer5.Enabled;
  m.Timer5.Stop();
  m.Timer6.Stop();
  // Each picture that exists replaces the one before: a frame wins over ".bmp", ".bmp" over
  // ".jpg". The window keeps the web list in front of the picture itself.
  const int loads = m.ImagePBild1Loads;
  if (Exists(m.JpgPath)) Load(s, m.JpgPath);
  if (Exists(m.BmpPath)) Load(s, m.BmpPath);
  if (Exists(m.AnimPath)) {
    Load(s, m.AnimPath);
    if (m.FrameHold) m.Timer6.Interval = kHoldInterval;
    if (m.AnimateOn) m.Timer6.Start();
    if (!m.PictureKept) m.Timer5.Start();
  }
  // A word without a picture: the picture of the word before goes when its time is up, as it
  // would have without this lookup, or two seconds from now if it had no time running.
  if (m.ImagePBild1Loads == loads && m.PanelBild.Visible && !m.PictureKept) {
    if (timing) {
      m.Timer5.Enabled = true;
    } else {
      m.Timer5.Start();
    }
  }
}

void ImagePBild1LoadFailed(SharedState& s) {
  MediaState& m = s.media;
  HidePicture(s, kCommentFullWidth);
  const std::string name = std::filesystem::path(m.ImagePBild1File).filename().string();
  s.lookup.Edit5.Text = "Bilden " + name +
                        " kan inte visas (skadad fil eller okänt bildformat): " + m.ImagePBild1File;
  s.lookup.Edit5.Visible = true;
}

void Timer5Timer(SharedState& s) {
  MediaState& m = s.media;
  // The comment box has its width back once the picture beside it is gone.
  HidePicture(s, kCommentFullWidth);
  m.PictureKept = false;
  m.Bildbort1.Caption = "Visa bild";
}

void Timer6Timer(SharedState& s) {
  MediaState& m = s.media;
  LookupState& L = s.lookup;
  if (m.FrameHold) m.Timer6.Interval = kFrameInterval;
  m.FrameHold = false;
  if (m.FrameNo < kLastFrame) ++m.FrameNo;
  if (!L.MediaWord.empty() && L.MediaWord[0] == '.' && !L.CallMedia) L.MediaWord = L.MediaWordCopy;
  SetFrame(s, m.FrameNo);
  if (m.PictureKept) {
    ShowPicture(s);
  } else {
    HidePicture(s, kCommentFullWidth);
  }
}

void ImagePBild1Click(SharedState& s) {
  MediaState& m = s.media;
  if (!LargePanel(m)) {
    m.AnimPath = InDir(m.PictureDir, MediaFileName("0", Word(s), ".bmp"));
    m.FrameNo = 0;
    m.PanelBildBounds = kLargePicture;
    ShowPicture(s);
    m.Timer5.Stop();
    return;
  }
  if (s.lookup.CallMedia) return;
  if (!m.AnimateOn && m.FrameNo < kLastFrame) ++m.FrameNo;
  m.AnimPath = InDir(m.PictureDir, MediaFileName(std::to_string(m.FrameNo), Word(s), ".bmp"));
  m.AnimateOn = false;
  if (m.PictureKept) {
    ShowPicture(s);
  } else {
    HidePicture(s, 465);
  }
}

void ImagePBild1DblClick(SharedState& s) {
  MediaState& m = s.media;
  if (!LargePanel(m)) return;
  m.AnimateOn = true;
  SetFrame(s, 0);
  m.FrameNo = 0;
  m.PanelBildBounds = kSmallPicture;
  ShowPicture(s);
}

void Bildbort1Click(SharedState& s) {
  MediaState& m = s.media;
  if (m.PictureKept) {
    m.PictureKept = false;
    m.Bildbort1.Caption = "Visa bild";
    m.Timer5.Start();
  } else {
    m.PictureKept = true;
    m.Bildbort1.Caption = "Dölj bild";
    m.PanelBild.Visible = true;
    m.SynEdit3Width = kCommentWidthBesidePicture;
    m.Timer5.Stop();
  }
}

}  // namespace ordvik
