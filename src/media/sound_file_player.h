#pragma once
// The output commands' sound player: a sound file the user opens plays through the media player
// companion, in its queue mode.

#include <string>

#include "base/process_starter.h"
#include "media/companions.h"
#include "text/output_commands.h"

namespace ordvik {

class KlangboxSoundPlayer : public SoundFilePlayer {
 public:
  explicit KlangboxSoundPlayer(ProcessStarter& starter) : starter_(starter) {}
  void PlaySoundFile(SharedState& s, const std::string& name) override {
    PlayWithKlangbox(s, "B", name, starter_);
  }

 private:
  ProcessStarter& starter_;
};

}  // namespace ordvik
