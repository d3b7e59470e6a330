#pragma once
// The sounds of spelled speech that the set-up records: the letters by their Swedish names in
// both cases, the digits, the marks as Swedish words, and two pauses of silence.

#include <string>
#include <vector>

namespace ordvik {

struct SpspSound {
  const char* name;  ///< the file name without ".wav"
  const char* said;  ///< what is spoken; empty for a pause
  double pause;      ///< the pause's length in seconds
};

/// Every sound of the spsp/ folder, in the order they are recorded.
const std::vector<SpspSound>& SpspSounds();

/// Silence of `seconds` as 22050 Hz 16-bit mono PCM, the form espeak-ng writes.
std::string SilentWav(double seconds);

}  // namespace ordvik
