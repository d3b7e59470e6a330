#pragma once
// The handlers of the lexicon tools' menu items and panels. They decide every text and
// visibility in SharedState::tools; the window shows that state and forwards the clicks.

#include <functional>
#include <optional>
#include <string>

#include "base/editor_buffer.h"
#include "base/file_dialog.h"

namespace ordvik {

struct SharedState;

/// Called while a tool runs, after the progress bar's position has changed or a batch of lines
/// has reached the output box, so the window can repaint.
using ToolRepaint = std::function<void()>;

// The four commands of PanelSam1: each closes lexicon 2, sets the tool mode and lays the panel
// out for its tool.
void Lexomv1Click(SharedState& s);
void LexList1Click(SharedState& s);
void Listomv1Click(SharedState& s);
void Insortering1Click(SharedState& s);

/// "Bläddra" beside the source box.
void ButtonPSam1Click(SharedState& s, FileDialogs& dialogs);
/// The source box changed (typed or browsed): the run button or the target row appears.
void EditPSam1Change(SharedState& s, const std::string& text);
/// "Bläddra" beside the target box.
void ButtonPSam3Click(SharedState& s, FileDialogs& dialogs);
/// The target box changed: the run button appears.
void EditPSam3Change(SharedState& s, const std::string& text);
/// "Kör": runs the tool of the mode and puts its lines at the end of the output box.
void ButtonPSam4Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint = {});
/// The status box's timer: the word that a run has finished leaves the screen.
void TimerEdit3Timer(SharedState& s);
/// "Avbryt": hides the panel, the status box and the progress bar; the mode stays.
void ButtonPSam5Click(SharedState& s);

// The list merge panel.
void SamList1Click(SharedState& s);
void ButtonPSamList1Click(SharedState& s, FileDialogs& dialogs);
void ButtonPSamList2Click(SharedState& s, FileDialogs& dialogs);
void ButtonPSamList3Click(SharedState& s);
void ButtonPSamList4Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint = {});

/// "Räkna ord i Lexikon1": the counts of lexicon 1 at the end of the output box.
void Rknaord1Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint = {});

// The text check panel.
void Textkontroll1Click(SharedState& s);
void ButtonTx3Click(SharedState& s, FileDialogs& dialogs);
void ButtonTx1Click(SharedState& s);
void ButtonTx2Click(SharedState& s, EditorBuffer& editor, const ToolRepaint& repaint = {});

}  // namespace ordvik
