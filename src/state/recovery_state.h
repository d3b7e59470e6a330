#pragma once
// The autosave's timers, folder and start-up question, as plain data; text/recovery.h holds
// its rules.

#include <filesystem>

#include "state/controls.h"

namespace ordvik {

struct RecoveryState {
  /// The user's state folder for this program; empty when no home is known (no recovery then).
  std::filesystem::path Folder;
  /// Runs while the editor holds unsaved changes; each tick writes the recovery file, so typing
  /// that never pauses loses at most this much.
  TimerControl TimerAutosave{false, 30000};
  /// Started afresh by every change of the text: it ticks once typing has paused this long.
  TimerControl TimerAutosavePause{false, 2000};
  /// The start-up question offering the text of a run that did not end cleanly.
  Control PanelRecover{"", false};
  /// The question on two lines, so it stays whole in the panel's width.
  Control LabelPRecover1{"Texten från förra gången sparades inte."};
  Control LabelPRecover2{"Vill du återställa den?"};
  Control LabelPRecover3;  ///< when the text was written
  Control ButtonPRecover1{"Ja"}, ButtonPRecover2{"Nej"};
  /// After "Ja", when the editor holds text of this run: whether to keep it beside the recovered
  /// text. It takes the recovery question's place, one question at a time.
  Control PanelRecoverKeep{"", false};
  Control LabelPRecoverKeep1{"Du har skrivit text sedan starten."};
  Control LabelPRecoverKeep2{"Ja: den står kvar efter den återställda texten."};
  Control LabelPRecoverKeep3{"Nej: den återställda texten ersätter den."};
  Control ButtonPRecoverKeep1{"Ja"}, ButtonPRecoverKeep2{"Nej"};
  /// Where the text the question offers was kept aside, once this run's own text had to be
  /// written for recovery before the question was answered; empty while it is the recovery file.
  std::filesystem::path OfferedAside;
  /// The recovery file holds text written since the last save; a save or a clean exit removes it.
  bool fileWritten = false;
  /// A failed write was already said; it is retried quietly at every tick.
  bool failedBefore = false;
};

}  // namespace ordvik
