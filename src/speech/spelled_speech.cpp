#include "speech/spelled_speech.h"

#include <utility>
#include <vector>

#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/utf8.h"
#include "lexicon/lookup.h"
#include "media/companions.h"
#include "media/klangbox_settings.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

bool EndsWord(char ch) {
  return ch == '\r' || ch == ' ' || ch == '<' || ch == '>';
}

// The characters of the work line, each as UTF-8; a byte outside a valid sequence stands for
// its Latin-1 character, as everywhere text meets a file name.
std::vector<std::string> CharactersOf(std::string_view text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    const size_t n = ValidUtf8SequenceAt(text, i);
    if (n == 0) {
      chars.push_back(BytesToDisplayUtf8(text.substr(i, 1)));
      ++i;
    } else {
      chars.emplace_back(text.substr(i, n));
      i += n;
    }
  }
  return chars;
}

// The sound `file` in `folder` when it is there. A name that cannot be a file name (a "/" would
// reach into another folder, a NUL ends the name) has no sound.
std::string SoundIn(std::string_view folder, std::string_view file) {
  if (folder.empty() || file.find('/') != std::string_view::npos ||
      file.find('\0') != std::string_view::npos) {
    return {};
  }
  const auto path = InFolder(folder, file);
  return FileExists(path) ? path.string() : std::string();
}

std::string Below(std::string_view folder, std::string_view sub) {
  if (folder.empty()) return {};
  std::string path(folder);
  path += kSeparator;
  path += sub;
  return path;
}

// The sound file of a single character's name: every place that has one replaces the choice of
// the places before it, so the last one wins.
std::string FindSound(const SharedState& s, const std::string& name) {
  const std::string file = name + ".wav";
  const std::string& outputDir = s.output.OutputFileDir;
  const std::string places[] = {
      Below(s.Lex1Dir, "spsp"),
      Below(s.Lex2Dir, "spsp"),
      "spsp",
      Below(s.ProgramDir, "spsp"),
      Below(s.ProgramDir, "lex/spsp"),
      Below(s.TillbDir, "spsp"),
      Below(outputDir, "spsp"),
      s.speech.SpspFolder,
      Below(outputDir, "ljud"),
  };
  std::string choice;
  for (const std::string& place : places) {
    std::string found = SoundIn(place, file);
    if (!found.empty()) choice = std::move(found);
  }
  return choice;
}

/// Ticks of Timer7 (500 ms) without a playing player before Auto gives the list up: 6 s.
constexpr int kPlayerGoneTicks = 12;

void ReportAutoStop(SharedState& s, const std::string& why) {
  s.lookup.Edit5.Text = "Auto stannade: " + why;
  s.lookup.Edit5.Visible = true;
}

// Speaks the work line: one sound per character, or per run of characters that has a file of
// its own, handed to the player as one list.
void Speak(SpeechContext c) {
  SharedState& s = c.s;
  SpelledSpeechState& sp = s.speech;
  const std::vector<std::string> chars = CharactersOf(sp.EditPSp1.Text);
  for (std::string& entry : s.Playlist) entry.clear();
  const std::string ljud = Below(s.output.OutputFileDir, "ljud");
  int count = 0;
  for (size_t p = 0; p < chars.size();) {
    std::string name = SoundNameOf(chars[p]);
    std::string choice = FindSound(s, name);
    const std::string folder = choice.empty() ? std::string() : FolderPart(choice);
    if (!sp.SpspFolderFixed) sp.SpspFolder = folder;
    if (std::string midi = SoundIn(folder, name + ".mid"); !midi.empty()) choice = std::move(midi);
    // A syllable or word recorded whole is voiced by its own file: the longest run that has one
    // wins. The run is built from the name, so a mapped name goes on with raw characters.
    size_t run = 0;
    for (size_t k = 1; k <= kLookAhead && p + k < chars.size(); ++k) {
      name += chars[p + k];
      if (std::string f = SoundIn(folder, name + ".wav"); !f.empty()) {
        choice = std::move(f);
        run = k;
      }
      if (std::string f = SoundIn(folder, name + ".mid"); !f.empty()) {
        choice = std::move(f);
        run = k;
      }
      if (std::string f = SoundIn(ljud, name + ".wav"); !f.empty()) {
        choice = std::move(f);
        run = k;
        SetEdit1Text(s, name);
      }
    }
    p += 1 + run;
    if (count < kPlaylistSize) s.Playlist[++count] = std::move(choice);
  }
  sp.PlaylistLength = count;
  ++sp.SpokenTexts;
  if (!PlayWithKlangbox(s, "B", s.Playlist[1], c.starter)) return;
  if (sp.AutoSpeak) {
    sp.Timer7.Start();
    sp.PlayerGoneTicks = 0;
  }
}

}  // namespace

std::string SoundNameOf(std::string_view character) {
  if (character.size() == 1) {
    switch (character[0]) {
      case '.':
        return "dot";
      case '?':
        return "frg";
      case '!':
        return "utrp";
      case '<':
        return "tgon";
      case '>':
        return "tgoff";
      case ' ':
        return "paus1";
      case '\n':
        return "paus3";
      case '\r':
        return "nyrad";
      default:
        break;
    }
  }
  return std::string(character);
}

void Spsp1Click(SpeechContext c) {
  SpelledSpeechState& sp = c.s.speech;
  sp.PanelSp.Visible = true;
  const std::string text = c.editor.Text();
  size_t i = static_cast<size_t>(std::max(c.editor.Caret() - 1, 0));

  // The delimiter that ended the last word is a unit of its own.
  const std::string pending = sp.PendingDelimiter;
  if (pending == "\r" || pending == "<" || pending == ">") {
    if (pending == "\r" && i < text.size() && text[i] == '\n') ++i;
    sp.PendingDelimiter.assign(1, ' ');
    c.editor.Select(static_cast<int>(i) + 1, 0);
    SetEditPSp1Text(c, pending);
    return;
  }

  std::string word;
  while (i < text.size() && !EndsWord(text[i])) word += text[i++];
  // A word that runs to the end of the text has no end yet: nothing is taken.
  if (i >= text.size()) return;
  const char end = text[i++];
  if (end != ' ') sp.PendingDelimiter.assign(1, end);
  c.editor.Select(static_cast<int>(i) + 1, 0);
  SetEditPSp1Text(c, std::move(word));
}

std::string EditPSp1Shown(std::string_view workLine) {
  return workLine == "\r" ? "\xC2\xB6" : std::string(workLine);  // ¶
}

void SetEditPSp1Text(SpeechContext c, std::string text) {
  if (c.s.speech.EditPSp1.Text == text) return;
  c.s.speech.EditPSp1.Text = std::move(text);
  EditPSp1Change(c);
}

void EditPSp1Change(SpeechContext c) {
  if (!c.s.speech.EditPSp1.Text.empty()) Speak(c);
}

void ButtonPSp1Click(SpeechContext c) {
  SpelledSpeechState& sp = c.s.speech;
  GiveEditorFocus(c.s);
  sp.AutoSpeak = false;
  sp.Timer7.Stop();
  sp.PanelSp.Visible = false;
}

void ButtonPSp2Click(SpeechContext c) {
  SpelledSpeechState& sp = c.s.speech;
  sp.AutoSpeak = false;
  // Auto ends here: a poll still waiting would otherwise go on by itself once more.
  sp.Timer7.Stop();
  SetEditPSp1Text(c, {});
  Spsp1Click(c);
}

void ButtonPSp3Click(SpeechContext c) {
  c.s.speech.AutoSpeak = true;
  SetEditPSp1Text(c, {});
  Spsp1Click(c);
}

void ButtonPSp4Click(SpeechContext c) {
  SpelledSpeechState& sp = c.s.speech;
  FileDialogRequest request =
      FileDialogRequest::Open("OpenDialogSpsp", "Välj ett ljud i ljudmappen");
  request.startFolder = sp.SpspFolder;
  request.filter = "Ljudfiler (*.wav *.mid);;Alla filer (*)";
  const std::optional<std::string> chosen = c.dialogs.Choose(request);
  if (!chosen) return;
  sp.SpspFolder = FolderPart(*chosen);
  sp.SpspFolderFixed = true;
}

void ButtonPSp5Click(SpeechContext c) {
  SharedState& s = c.s;
  SetEdit1Text(s, s.speech.EditPSp1.Text);
  std::string translations = s.lookup.EditPAlt1.Text;
  if (s.lookup.EditPAlt2.Visible) translations.append(" ").append(s.lookup.EditPAlt2.Text);
  if (s.lookup.EditPAlt3.Visible) translations.append(" ").append(s.lookup.EditPAlt3.Text);
  SetEditPSp1Text(c, std::move(translations));
}

void ButtonPSp6Click(SpeechContext c) {
  std::string again = c.s.speech.EditPSp1.Text;
  SetEditPSp1Text(c, {});
  SetEditPSp1Text(c, std::move(again));
}

void Timer7Timer(SpeechContext c) {
  SharedState& s = c.s;
  SpelledSpeechState& sp = s.speech;
  const auto path = InFolder(s.ProgramDir, "Klangbox.ini");
  std::string bytes;
  // Unreadable now, unreadable at every later tick: Auto stops and says why, once.
  try {
    if (!FileExists(path)) throw FileReadError("filen " + path.string() + " finns inte");
    bytes = ReadWholeFile(path);
  } catch (const FileReadError& e) {
    sp.Timer7.Stop();
    sp.AutoSpeak = false;
    ReportAutoStop(s, std::string("kan inte läsa mediaspelarens Klangbox.ini (") + e.what() + ").");
    return;
  }
  if (!KlangboxListFinished(bytes)) {
    // A player that died (or never came) leaves the list unfinished for good. The player takes
    // its lock as it starts, so a few seconds without it are no slow start.
    sp.PlayerGoneTicks = KlangboxPlaying(s.ProgramDir) ? 0 : sp.PlayerGoneTicks + 1;
    if (sp.PlayerGoneTicks >= kPlayerGoneTicks) {
      sp.Timer7.Stop();
      sp.AutoSpeak = false;
      ReportAutoStop(s,
                     "mediaspelaren Klangbox spelar inte längre, men listan spelades aldrig "
                     "färdigt.");
    }
    return;
  }
  sp.Timer7.Stop();
  Spsp1Click(c);
}

void TimerSpsp1Timer(SharedState& s) {
  s.speech.TimerSpsp1.Stop();
}

}  // namespace ordvik
