#include "tools/tool_panels.h"

#include "base/program_paths.h"
#include "base/utf8.h"
#include "input/lexicon_selection.h"
#include "lexicon/alternatives.h"
#include "state/shared_state.h"
#include "tools/lexicon_tools.h"

namespace ordvik {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// A tool's lines become the editor's new last lines as the tool makes them, a batch per edit:
// one edit per line would make a long run slow, one edit for the whole run would hold all of
// its output at once and keep the window still until the end. The window repaints after each
// batch.
class OutputBoxLines {
 public:
  OutputBoxLines(EditorBuffer& editor, const ToolRepaint& repaint)
      : editor_(editor), repaint_(repaint), editorHasText_(editor.Length() > 0) {}
  OutputBoxLines(const OutputBoxLines&) = delete;
  OutputBoxLines& operator=(const OutputBoxLines&) = delete;
  ~OutputBoxLines() {
    // A run stopped by an error still shows what it had produced.
    try {
      if (!pending_.empty()) editor_.AppendToLastLine(pending_);
    } catch (...) {
      // The error that stopped the run is the one to report.
    }
  }

  /// Sends the tool's lines here; its messages are left to the status box, which shows the
  /// last one only.
  void Connect(ToolOutput& out) {
    out.onLine = [this](std::string_view line) { Add(line); };
    out.onMessage = [](std::string_view) {};
    out.onFlush = [this] { Flush(); };
  }
  void Add(std::string_view line) {
    if (!pending_.empty() || editorHasText_) pending_.append(kCrLf);
    pending_.append(line);
    if (++pendingLines_ >= kBatchLines || pending_.size() >= kBatchBytes) Flush();
  }
  void Flush() {
    if (pending_.empty()) return;
    editor_.AppendToLastLine(pending_);
    editorHasText_ = true;
    pending_.clear();
    pendingLines_ = 0;
    if (repaint_) repaint_();
  }

 private:
  static constexpr size_t kBatchLines = 2000;
  static constexpr size_t kBatchBytes = 256 * 1024;
  EditorBuffer& editor_;
  const ToolRepaint& repaint_;
  bool editorHasText_;
  std::string pending_;
  size_t pendingLines_ = 0;
};

// The editor still shows its introduction: a tool's output replaces it.
void TakeEditor(SharedState& s, EditorBuffer& editor) {
  if (s.editor.EditorInUse) return;
  editor.Clear();
  s.editor.EditorInUse = true;
}

// The last message of a run stays in the status box; a missing source takes the focus there.
void ShowMessages(LexiconToolsState& t, const ToolOutput& out) {
  if (out.lastMessage.empty()) return;
  t.Edit3.Text = out.lastMessage;
  t.Edit3.Visible = true;
  if (out.lastMessage == kSourceMissing) ++t.Edit3FocusRequests;
}

void SetSeparatorRowVisible(LexiconToolsState& t, bool visible) {
  for (Control* c : {&t.LabelPSam10, &t.LabelPSam11, &t.LabelPSam12, &t.LabelPSam13, &t.EditPSam4,
                     &t.EditPSam5, &t.EditPSam6}) {
    c->Visible = visible;
  }
}

void SetTargetRowVisible(LexiconToolsState& t, bool visible) {
  t.LabelPSam3.Visible = t.EditPSam3.Visible = t.ButtonPSam3.Visible = visible;
}

// The name the status box gives a tool while it runs and when it has finished.
std::string ToolName(ToolMode mode) {
  switch (mode) {
    case ToolMode::Reversal:
      return "Lexikonomvändning";
    case ToolMode::LexiconToList:
      return "Lexikon till lista";
    case ToolMode::ListReversal:
      return "Listomvändning";
    case ToolMode::Insertion:
      return "Insortering";
    case ToolMode::Idle:
      break;
  }
  return {};
}

// What the four tool commands share: lexicon 2 closes, the panel comes to the front with the
// rows of a later step hidden. The status box waits for the run: nothing is going on yet.
LexiconToolsState& OpenToolPanel(SharedState& s, ToolMode mode) {
  SwitchLex2Off(s);
  LexiconToolsState& t = s.tools;
  t.Mode = mode;
  t.PanelSam1.Visible = true;
  SetTargetRowVisible(t, false);
  t.ButtonPSam4.Visible = false;
  t.Edit3.Visible = false;
  t.TimerEdit3.Stop();
  for (Control* c : {&t.LabelPSam2, &t.EditPSam2, &t.ButtonPSam2, &t.LabelPSam8, &t.LabelPSam9})
    c->Visible = false;
  return t;
}

SeparatorTexts TypedSeparators(const LexiconToolsState& t) {
  return {t.EditPSam4.Text, t.EditPSam5.Text, t.EditPSam6.Text};
}

std::string ShownBytes(const SharedState& s, std::string_view bytes) {
  return s.chars.Utf8Lex ? BytesToDisplayUtf8(bytes) : CodePageToUtf8(bytes, s.chars);
}

// Counts characters, not bytes: the boxes hold UTF-8.
size_t CharacterCount(std::string_view text) {
  size_t n = 0;
  for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

void RunLexiconToList(SharedState& s, EditorBuffer& editor, const ToolProgress& progress,
                      const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  TakeEditor(s, editor);
  t.ProgressBar1.Left = 400;
  t.ProgressBar1.Top = 16;
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  LexiconToList(WithoutTrailingSlash(t.EditPSam1.Text), TypedSeparators(t), t.CheckBoxPSam1.Checked,
                t.CheckBoxPSam2.Checked, s.chars, out, progress);
  lines.Flush();
  t.ProgressBar1.Visible = false;
  t.Edit3.Visible = false;
  ShowMessages(t, out);
}

void RunReverseList(SharedState& s, EditorBuffer& editor, const ToolProgress& progress,
                    const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  TakeEditor(s, editor);
  t.ProgressBar1.Left = 10;
  t.ProgressBar1.Top = 1;
  t.Edit3.Visible = true;
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  ReverseList(t.EditPSam1.Text, TypedSeparators(t), s.chars, out, progress);
  lines.Flush();
  if (!out.refused) t.Edit3.Visible = t.ProgressBar1.Visible = false;
  ShowMessages(t, out);
}

void RunReversal(SharedState& s, EditorBuffer& editor, const ToolProgress& progress,
                 const LockWait& wait, const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  const ReversalEffects effects =
      ReverseLexicon(WithoutTrailingSlash(t.EditPSam1.Text), WithoutTrailingSlash(t.EditPSam3.Text),
                     s.chars, out, progress, wait);
  lines.Flush();
  // The lookup area shows the last pair merged, as after each single merge.
  if (effects.anyPair) SetEditPAlt1Text(s, ShownBytes(s, effects.lastHeadword));
  if (effects.anyMerge) ApplyMergeOutcome(s, effects.lastMerge);
  t.Edit3.Visible = t.ProgressBar1.Visible = false;
  ShowMessages(t, out);
}

void RunInsertion(SharedState& s, const ToolProgress& progress, const LockWait& wait) {
  LexiconToolsState& t = s.tools;
  t.ProgressBar1.Left = 10;
  t.ProgressBar1.Top = 1;
  t.Edit3.Visible = true;
  ToolOutput out;
  out.onMessage = [](std::string_view) {};  // the status box shows the last one only
  InsertList(t.EditPSam1.Text, WithoutTrailingSlash(t.EditPSam3.Text), TypedSeparators(t), s.chars,
             out, progress, wait);
  // A refused run keeps the bar in sight; the message says why.
  if (!out.refused) t.Edit3.Visible = t.ProgressBar1.Visible = false;
  ShowMessages(t, out);
}

}  // namespace

void Lexomv1Click(SharedState& s) {
  LexiconToolsState& t = OpenToolPanel(s, ToolMode::Reversal);
  t.LabelPSam4.Text = "Omvändning av lexikon";
  t.LabelPSam1.Text = "Skriv in namnet på den mapp där utgångslexikonet finns eller Bläddra";
  t.LabelPSam3.Text =
      "Skriv in namnet på den mapp där du vill ha det omvända lexikonet eller Bläddra";
  SetSeparatorRowVisible(t, false);
  t.CheckBoxPSam1.Visible = false;
  t.CheckBoxPSam3.Visible = false;
}

void LexList1Click(SharedState& s) {
  LexiconToolsState& t = OpenToolPanel(s, ToolMode::LexiconToList);
  t.LabelPSam4.Text = "Lexikon till lista";
  t.LabelPSam4.Visible = true;
  t.LabelPSam1.Text = "Skriv in namnet på den mapp där utgångslexikonet finns eller Bläddra";
  SetSeparatorRowVisible(t, true);
  t.CheckBoxPSam1.Visible = true;
  t.CheckBoxPSam2.Visible = true;
}

void Listomv1Click(SharedState& s) {
  LexiconToolsState& t = OpenToolPanel(s, ToolMode::ListReversal);
  t.LabelPSam4.Text = "Listomvändning";
  t.LabelPSam1.Text = "Ange namn på filen med utgångslistan";
  SetSeparatorRowVisible(t, true);
  t.CheckBoxPSam1.Visible = false;
  t.CheckBoxPSam3.Visible = false;
}

void Insortering1Click(SharedState& s) {
  LexiconToolsState& t = OpenToolPanel(s, ToolMode::Insertion);
  t.LabelPSam4.Text = "Insortering i lexikon";
  t.LabelPSam1.Text = "Ange namn på filen med insorteringslistan";
  t.LabelPSam3.Text = "Skriv namnet på mappen med det lexikon du vill lägga i eller Bläddra";
  SetSeparatorRowVisible(t, true);
  t.CheckBoxPSam1.Visible = false;
  t.CheckBoxPSam3.Visible = true;
  if (s.chars.Utf8Lex) t.CheckBoxPSam3.Checked = true;
}

void ButtonPSam1Click(SharedState& s, FileDialogs& dialogs) {
  LexiconToolsState& t = s.tools;
  const bool listSource = t.Mode == ToolMode::ListReversal || t.Mode == ToolMode::Insertion;
  if (t.Mode != ToolMode::ListReversal)
    t.LabelPSam1.Text = "Öppna filen Aalt.lex i den mapp där du har huvudlexikonet";
  if (t.Mode == ToolMode::Insertion)
    t.LabelPSam1.Text = "Öppna den fil som innehåller insorteringslistan";
  // The dialog offers the lexicon's first entry file and lists lexicon files.
  FileDialogRequest request = FileDialogRequest::Open("OpenDialog5", t.LabelPSam1.Text);
  request.fileName = "aalt.lex";
  request.filter = "Lexikonfiler (*.lex);;Alla filer (*)";
  const auto chosen = dialogs.Choose(request);
  if (!chosen) return;
  EditPSam1Change(s, listSource ? *chosen : FolderPart(*chosen));
}

void EditPSam1Change(SharedState& s, const std::string& text) {
  LexiconToolsState& t = s.tools;
  t.EditPSam1.Text = text;
  switch (t.Mode) {
    case ToolMode::LexiconToList:
    case ToolMode::ListReversal:
      t.ButtonPSam4.Visible = true;
      break;
    case ToolMode::Reversal:
    case ToolMode::Insertion:
      SetTargetRowVisible(t, true);
      break;
    case ToolMode::Idle:
      break;
  }
}

void ButtonPSam3Click(SharedState& s, FileDialogs& dialogs) {
  const auto chosen =
      dialogs.Choose(FileDialogRequest::Save("SaveDialog3", s.tools.LabelPSam3.Text, true));
  if (chosen) EditPSam3Change(s, FolderPart(*chosen));
}

void EditPSam3Change(SharedState& s, const std::string& text) {
  s.tools.EditPSam3.Text = text;
  s.tools.ButtonPSam4.Visible = true;
}

void ButtonPSam4Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  TakeEditor(s, editor);
  SetEditPAlt1Text(s, {});
  s.lookup.EditPAlt2.Text.clear();
  s.lookup.EditPAlt3.Text.clear();
  s.chars.Utf8Lex = t.CheckBoxPSam3.Checked;
  t.PanelSam1.Visible = false;
  t.ProgressBar1.Visible = true;
  t.ProgressBar1.Position = 0;
  // The status box says what runs while it runs, and what came of it when it ends.
  const ToolMode ran = t.Mode;
  t.TimerEdit3.Stop();
  t.Edit3.Text = ToolName(ran) + " pågår";
  t.Edit3.Visible = true;
  if (repaint) repaint();
  const ToolProgress progress = [&](int percent) {
    if (t.Edit3.Text == kToolWaitsForLexicon) t.Edit3.Text = ToolName(ran) + " pågår";
    if (percent != t.ProgressBar1.Position) {
      t.ProgressBar1.Position = percent;
      if (repaint) repaint();
    }
    return true;
  };
  // Another run rewriting the same lexicon: the status box says whom the tool waits for.
  const LockWait wait = [&](const std::string&) {
    if (t.Edit3.Text != kToolWaitsForLexicon || !t.Edit3.Visible) {
      t.Edit3.Text = kToolWaitsForLexicon;
      t.Edit3.Visible = true;
      if (repaint) repaint();
    }
    return true;
  };
  switch (t.Mode) {
    case ToolMode::Reversal:
      RunReversal(s, editor, progress, wait, repaint);
      break;
    case ToolMode::Insertion:
      RunInsertion(s, progress, wait);
      break;
    case ToolMode::LexiconToList:
      RunLexiconToList(s, editor, progress, repaint);
      break;
    case ToolMode::ListReversal:
      RunReverseList(s, editor, progress, repaint);
      break;
    case ToolMode::Idle:
      break;
  }
  if (!t.Edit3.Visible) {
    t.Edit3.Text = ToolName(ran) + " klar";
    t.Edit3.Visible = true;
    t.TimerEdit3.Start();
  }
  t.LabelPSam1.Text = kSourcePromptMainLexicon;
  t.Mode = ToolMode::Idle;
  t.LabelPSam7.Visible = false;
  t.PanelSam1.Visible = false;
}

void TimerEdit3Timer(SharedState& s) {
  LexiconToolsState& t = s.tools;
  t.TimerEdit3.Stop();
  t.Edit3.Visible = false;
}

void ButtonPSam5Click(SharedState& s) {
  LexiconToolsState& t = s.tools;
  t.PanelSam1.Visible = t.Edit3.Visible = t.ProgressBar1.Visible = false;
  t.TimerEdit3.Stop();
}

void SamList1Click(SharedState& s) {
  s.tools.LabelPSamList7.Visible = false;
  s.tools.PanelSamList.Visible = true;
}

void ButtonPSamList1Click(SharedState& s, FileDialogs& dialogs) {
  s.tools.LabelPSamList7.Visible = false;
  if (auto chosen = dialogs.Choose(FileDialogRequest::Open("OpenDialogSort")))
    s.tools.EditPSamList1.Text = *chosen;
}

void ButtonPSamList2Click(SharedState& s, FileDialogs& dialogs) {
  s.tools.LabelPSamList7.Visible = false;
  if (auto chosen = dialogs.Choose(FileDialogRequest::Open("OpenDialogSort")))
    s.tools.EditPSamList2.Text = *chosen;
}

void ButtonPSamList3Click(SharedState& s) {
  s.tools.PanelSamList.Visible = false;
}

void ButtonPSamList4Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  if (CharacterCount(t.EditPSamList1.Text) <= 4 || CharacterCount(t.EditPSamList2.Text) <= 4) {
    t.LabelPSamList7.Visible = true;
    return;
  }
  t.PanelSamList.Visible = false;
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  MergeLists(t.EditPSamList1.Text, t.EditPSamList2.Text, t.EditPSamList3.Text, t.EditPSamList4.Text,
             out);
  lines.Flush();
  // A missing list stays quiet here, as it always has; a width too large is said.
  if (out.lastMessage == kMergeWidthRefusal) ShowMessages(t, out);
}

void Rknaord1Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint) {
  SwitchLex2Off(s);
  s.tools.CheckBoxPSam1.Visible = false;
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  WordCount(s.Lex1Dir, s.chars, out);
  lines.Flush();
}

void Textkontroll1Click(SharedState& s) {
  SwitchLex2Off(s);
  LexiconToolsState& t = s.tools;
  t.CheckBoxPSam1.Visible = false;
  t.EditTx1.Text = s.OutputFileName;
  t.PanelTxtKontr.Visible = true;
  t.OpenDialog9InitialDir = FolderPart(s.OutputFileName);
}

void ButtonTx3Click(SharedState& s, FileDialogs& dialogs) {
  LexiconToolsState& t = s.tools;
  FileDialogRequest request = FileDialogRequest::Open("OpenDialog9");
  request.startFolder = t.OpenDialog9InitialDir;
  const auto chosen = dialogs.Choose(request);
  if (!chosen) return;
  t.EditTx1.Text = *chosen;
  t.OpenDialog9InitialDir = FolderPart(*chosen);
}

void ButtonTx1Click(SharedState& s) {
  s.tools.PanelTxtKontr.Visible = false;
}

void ButtonTx2Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint) {
  LexiconToolsState& t = s.tools;
  t.PanelTxtKontr.Visible = false;
  const bool once = t.CheckBoxTx1.Checked;
  if (once) {
    editor.Clear();
    s.editor.EditorInUse = true;
  }
  ToolOutput out;
  OutputBoxLines lines(editor, repaint);
  lines.Connect(out);
  TextCheck(s, t.EditTx1.Text, once, t.CheckBoxTx2.Checked, out);
  lines.Flush();
  ShowMessages(t, out);
}

}  // namespace ordvik
