// The menu's commands, run through the core's one entry, and the runner every handler of the
// window goes through.
#include "app/ui/main_window.h"

#include <QMenu>
#include <algorithm>

#include "app/escape_key.h"
#include "app/help_texts.h"
#include "app/menus.h"
#include "app/ui/menu_view.h"
#include "editor/ui/editor_search_view.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/word_wrap_view.h"
#include "hex/ui/hex_tools_view.h"
#include "input/lexicon_selection.h"
#include "input/ui/mouse_writing_view.h"
#include "input/ui/onscreen_keyboard_view.h"
#include "lexicon/vocabulary.h"
#include "media/ui/media_view.h"
#include "media/ui/page_preview_view.h"
#include "speech/ui/spelled_speech_view.h"
#include "spell/ui/spelling_view.h"
#include "text/char_tables.h"
#include "text/recovery.h"
#include "text/ui/font_panel_view.h"
#include "text/ui/output_commands_view.h"
#include "text/ui/print_view.h"
#include "tools/ui/lexicon_tools_view.h"
#include "ui/paste_guard.h"

namespace ordvik {

void MainWindow::RunMenuCommand(Command command) {
  Run([this, command] {
    RunCommand({state_, SynEdit2->Buffer(), wordWrap_->Memo(), fileDialogs_, starter_, help_,
                spelling_->Session(), *this},
               command);
  });
}

// The text widget's own editing and the printer, which the core leaves to the window.
void MainWindow::RunOwn(Command command) {
  switch (command) {
    case Command::Cut1:
      SynEdit2->cut();
      break;
    case Command::Copy1:
      SynEdit2->copy();
      break;
    case Command::Paste1:
      if (ClipboardHoldsText()) SynEdit2->paste();
      break;
    case Command::SelectAll1:
      SynEdit2->selectAll();
      break;
    case Command::Undo1:
      SynEdit2->undo();
      break;
    case Command::Redo1:
      SynEdit2->redo();
      break;
    case Command::Print1:
      print_->Print1Click();
      break;
    case Command::SavePdf1:
      print_->SavePdf1Click();
      break;
    default:
      break;
  }
}

void MainWindow::Repaint() {
  lexiconTools_->Repaint();
}

// Every handler runs to completion. One that arrives while another runs can only come from an
// event loop the running one entered (a file dialog's): a timer's tick, an activation, whose
// closures hold nothing but the window. It waits as a copy until the running one has returned,
// and the same source waiting twice (a timer that ticked again) runs once.
void MainWindow::Run(const std::function<void()>& handler, ShowAfter show) {
  if (running_) {
    const auto same = [&](const std::function<void()>& waiting) {
      return waiting.target_type() == handler.target_type();
    };
    if (std::none_of(deferred_.begin(), deferred_.end(), same)) deferred_.push_back(handler);
    return;
  }
  running_ = true;
  RunReported(state_, handler);
  UpdateAutosaveTimer(state_);
  running_ = false;
  if (show == ShowAfter::Always || state_.editor.ShowRevision != shownRevision_) ShowState();
  if (state_.output.EndRequested) close();
  if (fitDeferred_) {
    fitDeferred_ = false;
    FitLayout();
  }
  while (!running_ && !deferred_.empty()) {
    const std::function<void()> next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    Run(next);
  }
}

}  // namespace ordvik
