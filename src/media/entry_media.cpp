#include "media/entry_media.h"

namespace ordvik {

void RunMediaStep(SharedState&) {}

}  // namespace ordvik
