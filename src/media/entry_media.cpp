#include "media/entry_media.h"

#include "app/shared_state.h"

namespace ordvik {

void RunMediaStep(SharedState&) {}

}  // namespace ordvik
