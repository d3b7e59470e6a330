#include "app/ui/swedish_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <string_view>

namespace ordvik {
namespace {

struct QtText {
  std::string_view context, source;
  const char* swedish;
};

// Debian's Qt 6.4 ships only the older Swedish catalogue, which still knows the standard buttons
// under their former context and some file-dialog labels under their former wording. These are
// the texts a user of the window meets that it leaves in English.
constexpr QtText kMissing[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Försök igen"},
    {"QPlatformTheme", "Ignore", "Ignorera"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "Show hidden files", "Visa dolda filer"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkadress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera allt"},
    {"QLineEdit", "Select All", "Markera allt"},
};

// Installed after Qt's catalogue, so it is asked first; what it does not know goes on to Qt's.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source) return {};
    for (const QtText& text : kMissing) {
      if (text.context == context && text.source == source) return QString::fromUtf8(text.swedish);
    }
    return {};
  }
};

}  // namespace

bool InstallSwedishTranslation(QCoreApplication& app) {
  const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
  QLocale::setDefault(swedish);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Newer Qt splits its catalogue by module (qtbase_sv); Debian 12 has only the whole one (qt_sv).
  auto* qt = new QTranslator(&app);
  const bool found = qt->load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
                     qt->load(swedish, QStringLiteral("qt"), QStringLiteral("_"), folder);
  if (found) QCoreApplication::installTranslator(qt);
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  return found;
}

}  // namespace ordvik
