/*
 * Builds a default-constructed state, then fills its code conversion table.
 */
#include "app/shared_state.h"

namespace ordvik {

SharedState MakeStartupState() {
  SharedState s;
  FillCodeConvTable(s.chars);
  return s;
}

}  // namespace ordvik
