// The window's handler table, filled once from the views and the core's menu commands, and the
// runner every handler of the window goes through.
#include "app/ui/main_window.h"

#include <QMenu>
#include <algorithm>

#include "app/escape_key.h"
#include "app/help_texts.h"
#include "app/menus.h"
#include "app/ui/menu_view.h"
#include "app/ui/paste_guard.h"
#include "editor/ui/editor_search_view.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/word_wrap_view.h"
#include "editor/vocabulary.h"
#include "hex/ui/hex_tools_view.h"
#include "input/ui/mouse_writing_view.h"
#include "input/ui/onscreen_keyboard_view.h"
#include "lexicon/lexicon_selection.h"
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

namespace ordvik {

void MainWindow::RegisterHandlers() {
  outputCommands_->RegisterHandlers(handlers_);
  search_->RegisterHandlers(handlers_);
  wordWrap_->RegisterHandlers(handlers_);
  fontPanel_->RegisterHandlers(handlers_);
  keyboard_->RegisterHandlers(handlers_);
  mouseWriting_->RegisterHandlers(handlers_);
  speech_->RegisterHandlers(handlers_);
  media_->RegisterHandlers(handlers_);
  preview_->RegisterHandlers(handlers_);
  spelling_->RegisterHandlers(handlers_);
  print_->RegisterHandlers(handlers_);
  // The editor's own editing, offered in the menu as well.
  handlers_.insert("Cut1Click", [this] { SynEdit2->cut(); });
  handlers_.insert("Copy1Click", [this] { SynEdit2->copy(); });
  handlers_.insert("Paste1Click", [this] {
    if (ClipboardHoldsText()) SynEdit2->paste();
  });
  handlers_.insert("SelectAll1Click", [this] { SynEdit2->selectAll(); });
  handlers_.insert("Undo1Click", [this] { SynEdit2->undo(); });
  handlers_.insert("Redo1Click", [this] { SynEdit2->redo(); });
  handlers_.insert("Kodomv1Click", [this] { Kodomv1Click(state_); });
  handlers_.insert("Lex1ValClick", [this] { Lex1ValClick(state_); });
  handlers_.insert("Lex2ValClick", [this] { Lex2ValClick(state_); });
  handlers_.insert("Lex2offClick", [this] { Lex2offClick(state_); });
  handlers_.insert("SaveOvers1Click",
                   [this] { SaveOvers1Click(state_, fileDialogs_, SynEdit2->Buffer()); });
  for (const auto& [name, handler] : hexTools_->MenuHandlers()) handlers_.insert(name, handler);
  for (const auto& [name, handler] : lexiconTools_->MenuHandlers()) handlers_.insert(name, handler);
  for (const HelpTopic& topic : HelpTopics()) {
    const std::string handler(topic.MenuHandler);
    handlers_.insert(QString::fromStdString(handler),
                     [this, handler] { HelpMenuClick(help_, handler); });
  }
  // An item the core offers must do something here; say so at once when one is missing.
  auto check = [this](const MenuItem& item) {
    if (item.Enabled && !item.Handler.empty() &&
        !handlers_.contains(QString::fromStdString(item.Handler))) {
      qWarning("Menyvalet %s har ingen hanterare", item.Handler.c_str());
    }
  };
  for (const Menu& menu : MainMenu(state_)) {
    check({menu.Name, menu.Caption, menu.Handler, menu.Enabled});
    for (const MenuItem& item : menu.Items) check(item);
  }
  for (const MenuItem& item : EditorContextMenu(state_)) check(item);
}

void MainWindow::RunHandler(const QString& handler) {
  const auto found = handlers_.constFind(handler);
  if (found != handlers_.constEnd()) Run(*found);
}

// Every handler runs to completion. One that arrives while another runs can only come from an
// event loop the running one entered (a file dialog's): a timer's tick, an activation, whose
// closures hold nothing but the window. It waits as a copy until the running one has returned,
// and the same source waiting twice (a timer that ticked again) runs once.
void MainWindow::Run(const std::function<void()>& handler) {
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
  ShowState();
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
