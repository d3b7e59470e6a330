#pragma once
// The editor's first text: a short guide to the two lookup gestures, removed by the first key.

#include <string_view>

namespace ordvik {

inline constexpr std::string_view kIntroductionText =
    "Välkommen till Ordvik!\r\n"
    "\r\n"
    "Skriva: skriv två kommatecken och ett ord, t.ex. ,,hund - tre översättningar visas i\r\n"
    "Utordrutorna. Skriv sedan en siffra 1-3 så ersätts ordet av den översättningen\r\n"
    "(4 visar fler alternativ, 0 går tillbaka).\r\n"
    "\r\n"
    "Läsa: markera eller dubbelklicka på ett ord i texten så visas vad det betyder.\r\n"
    "\r\n"
    "Börja skriva så försvinner den här texten.";

}  // namespace ordvik
