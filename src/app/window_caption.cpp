#include "app/window_caption.h"

#include <string_view>

namespace ordvik {

std::string WindowCaption(const SharedState& s) {
  // A name may come with either separator: stored paths are written with "\".
  std::string_view name = s.OutputFileName;
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string caption = "Ordvik – ";
  if (s.output.TextChanged) caption += '*';
  caption += name;
  return caption;
}

}  // namespace ordvik
