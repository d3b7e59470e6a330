/*
 * Builds the start-up state, collects an event's messages, failures included, into one pending
 * text, and picks the box that typed keys fall back to.
 */
#include "state/shared_state.h"

#include <exception>

#include "base/codepage.h"

namespace ordvik {

SharedState MakeStartupState() {
  SharedState s;
  FillCodeConvTable(s.chars);
  return s;
}

void Tell(SharedState& s, std::string_view message) {
  if (message.empty()) return;
  if (!s.PendingMessage.empty()) s.PendingMessage += '\n';
  s.PendingMessage += message;
}

void Tell(SharedState& s, std::string_view message, std::string_view caption) {
  if (message.empty()) return;
  // Tested before the append below, which fills PendingMessage; a later message finds it non-empty
  // and so leaves the first one's caption alone.
  if (s.PendingMessage.empty()) s.PendingMessageCaption = caption;
  Tell(s, message);
}

void RunReported(SharedState& s, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    Tell(s, e.what());
  } catch (...) {
    Tell(s, "Ett okänt fel stoppade kommandot.");
  }
}

KeyTarget TypingTarget(const SharedState& s) {
  switch (s.Focus) {
    case KeyTarget::PhraseBox:
      // Focus can still name a box that has since been hidden, so visibility decides.
      return s.phrase.EditFras2.Visible ? KeyTarget::PhraseBox : KeyTarget::Editor;
    case KeyTarget::KeyboardBox:
      return s.onScreen.PanelTBTang1.Visible ? KeyTarget::KeyboardBox : KeyTarget::Editor;
    case KeyTarget::Editor:
    case KeyTarget::Other:
      break;
  }
  return KeyTarget::Editor;
}

}  // namespace ordvik
