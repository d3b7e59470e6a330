#pragma once
// Qt's own texts in Swedish: the standard dialogs and buttons speak the program's language.

class QCoreApplication;

namespace ordvik {

/// Loads Qt's Swedish catalogue from Qt's translations folder, completes it with the texts it
/// lacks (the standard buttons, a few labels of the file dialog) and makes Swedish the default
/// locale. Returns false when Qt's catalogue was not found; the completion is installed anyway.
bool InstallSwedishTranslation(QCoreApplication& app);

}  // namespace ordvik
