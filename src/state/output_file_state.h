#pragma once
// The file side of the editor's text, as plain data; text/output_file.h reads and writes it.

#include <string>

#include "state/controls.h"

namespace ordvik {

enum class LineEnd { CrLf, Lf, Cr };

/// The file side of the editor's text, kept for the whole run.
struct OutputFileState {
  // The save question.
  Control PanelExit{"Ordvik", false};
  Control LabelPExit1{"Vill du spara ändringarna i Utfilrutan?"};
  Control ButtonPExit1a{"Ja UTF8"}, ButtonPExit1b{"Ja ANSI"}, ButtonPExit2{"Nej"},
      ButtonPExit3{"Avbryt"};
  // The warning before an 8-bit save that would garble characters: how many, and three answers.
  Control PanelAnsiVarning{"Ordvik", false};
  Control LabelPAnsiVarning1, LabelPAnsiVarning2{"Vill du spara texten som UTF8 i stället?"};
  Control ButtonPAnsiVarning1{"Spara UTF8"}, ButtonPAnsiVarning2{"Spara ANSI ändå"},
      ButtonPAnsiVarning3{"Avbryt"};

  /// The editor text changed since the last successful save or "Nej" answer.
  bool TextChanged = false;
  /// The output file was last opened or saved as 8-bit text.
  bool OutputIsAnsi = false;
  /// The line end of the file last read with the UTF-8 rule; a UTF-8 save writes it again.
  LineEnd loadedLineEnd = LineEnd::CrLf;
  /// Name of the file last saved.
  std::string LastSavedFile;
  /// Folder of the output file, without a trailing separator; media are looked for there.
  std::string OutputFileDir;
  /// The open command in progress reads the file as 8-bit text.
  bool OpenAsAnsi = false;
  /// What the save question goes on with after "Nej": 1 end, 2 new text, 3 open UTF-8, 4 open
  /// 8-bit; 0 nothing.
  int PendingAction = 0;
  /// A rule asked the program to end; the window closes when it sees this.
  bool EndRequested = false;
  /// Where the save dialog offers a text that has no file of its own: the user's documents
  /// folder, which the window finds; empty leaves the home folder.
  std::string DocumentsDir;
  /// "Spara Utfil  Ctrl-S" is saving over the text's own file: the save asks for no name, also
  /// after the 8-bit warning's answer.
  bool SaveInPlace = false;
};

}  // namespace ordvik
