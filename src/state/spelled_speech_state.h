#pragma once
// State of spelled speech: the panel PanelSp with its work line and buttons, the unit waiting to
// be spoken after a word, the sound folder and whether it is pinned, and the Auto timer.

#include <string>

#include "state/controls.h"

namespace ordvik {

struct SpelledSpeechState {
  Control PanelSp{"", false};
  Bounds PanelSpBounds{0, 0, 775, 64};
  /// The work line: the unit being spoken. Its change handler speaks it.
  Control EditPSp1{"Arbetsrad"};
  Control ButtonPSp1{"Stäng"}, ButtonPSp2{"Nästa"}, ButtonPSp3{"Auto"}, ButtonPSp4{"Ljud"},
      ButtonPSp5{"Utord"}, ButtonPSp6{"Igen"};
  /// A line break (CR), "<" or ">" that ended the last word, spoken as the next unit; " " when
  /// none waits.
  std::string PendingDelimiter = " ";
  /// The folder of the last single-character sound found, or the one chosen with "Ljud".
  std::string SpspFolder;
  bool SpspFolderFixed = false;
  bool AutoSpeak = false;
  /// Polls the player's settings file for the finished mark while Auto runs.
  TimerControl Timer7{false, 500};
  /// Ticks of Timer7 in a row that found the list unfinished and no player playing it.
  int PlayerGoneTicks = 0;
  /// Runs once at start and switches itself off.
  TimerControl TimerSpsp1{true, 1000};
  /// Grows by one for every text spoken (every playlist handed to the player).
  int SpokenTexts = 0;
  /// The sounds of the last text spoken: Playlist entries 1..PlaylistLength.
  int PlaylistLength = 0;
};

}  // namespace ordvik
