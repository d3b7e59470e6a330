#pragma once
// State of a headword's media, its web links and the page previews: overwritten by each lookup's
// media step, read by the picture panel's timers and clicks, the web proposals and the reader.

#include <array>
#include <string>

#include "state/controls.h"

namespace ordvik {

inline constexpr int kWebEntries = 10;
inline constexpr int kWebListEntries = 100;
inline constexpr int kWebReplacements = 10;
inline constexpr int kLastFrame = 9;
/// The comment box's width beside a picture, and without one.
inline constexpr int kCommentWidthBesidePicture = 310;
inline constexpr int kCommentFullWidth = 530;

/// One web proposal or web-list link: its number lines, its line and its replacement table.
struct WebEntry {
  int SlotLimit = 0;
  int WordSource = 0;
  std::string Line;
  std::array<char, kWebReplacements + 1> Code{};  ///< 1..10; 0 unused
  std::array<std::string, kWebReplacements + 1> Text;
  int EntryReplCount = 0;  ///< the web list's own count of replacement lines
};

using WebTableArray = std::array<WebEntry, kWebEntries + 1>;          ///< entries 1..10
using WebListTableArray = std::array<WebEntry, kWebListEntries + 1>;  ///< entries 1..100

struct MediaState {
  // Paths are UTF-8 file names; empty when the word names no file.
  std::string SoundPath;
  std::string PictureDir;
  std::string JpgPath, BmpPath, AnimPath;
  int FrameNo = 0;
  bool FrameHold = false;
  /// "Visa bild" was chosen: pictures neither time out nor stop animating.
  bool PictureKept = false;
  bool AnimateOn = false;

  std::string WebTxtPath, WebListPath;
  WebTableArray WebTable;
  int WebCount = 0;
  int FirstWebSlot = 0;
  /// How many web proposals the latest media step put behind FirstWebSlot; a click changes
  /// WebCount but not this.
  int WebProposals = 0;
  int WebSlotLimit = 0;
  int WebWordSource = 0;
  int ReplCount = 0;
  WebListTableArray WebListTable;
  int WebListIndex = 0;

  /// The picture panel: small (180 × 120 at the right of the lookup area) or large (600 × 400).
  Control PanelBild{"", false};
  Bounds PanelBildBounds{576, 0, 180, 120};
  /// The file the image shows, stretched to the panel; empty before the first picture.
  std::string ImagePBild1File;
  /// Grows with every load, so the window reloads a file that changed under the same name.
  int ImagePBild1Loads = 0;
  /// The comment box gives way to the picture while it is shown.
  int SynEdit3Width = kCommentFullWidth;
  MenuItemControl Bildbort1{"Dölj bild", false};
  TimerControl Timer5{true, 2000, 1};
  TimerControl Timer6{true, 500, 1};

  /// The links of the web list file, in front of the picture while shown.
  ListBoxControl ListBoxWebLista{{}, -1, false, 0};
};

}  // namespace ordvik
