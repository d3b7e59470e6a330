// Qt's own dialogs and buttons after the window's start-up code has installed the Swedish texts.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/ui/swedish_translation.h"

// Compares the texts of freshly built Qt dialogs with the exact Swedish wording. Qt Test runs
// initTestCase once before the other slots and skips them if it fails, so each check can count on
// the installation having succeeded. The dialogs are built inside the tests, after that step, and
// are inspected without being shown.
class SwedishTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(ordvik::InstallSwedishTranslation(*qApp)); }

  void standardButtonsAreSwedish() {
    const std::pair<QDialogButtonBox::StandardButton, QString> cases[] = {
        {QDialogButtonBox::Ok, "OK"},      {QDialogButtonBox::Cancel, "Avbryt"},
        {QDialogButtonBox::Yes, "&Ja"},    {QDialogButtonBox::No, "&Nej"},
        {QDialogButtonBox::Save, "Spara"}, {QDialogButtonBox::Open, "Öppna"},
        {QDialogButtonBox::Close, "Stäng"}};
    // The comparison is exact, mnemonic included: "&Ja" has an ampersand, "Spara" has none.
    for (const auto& [which, text] : cases) {
      QDialogButtonBox box(which);
      QCOMPARE(box.button(which)->text(), text);
    }
    QMessageBox question(QMessageBox::Question, "Ordvik", "?",
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.button(QMessageBox::Cancel)->text(), QStringLiteral("Avbryt"));
  }

  void fileDialogIsSwedish() {
    QFileDialog dialog(nullptr, "Öppna");
    // The labels and buttons searched for below are child widgets of Qt's own dialog; a native one
    // would not offer them to findChildren.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    QVERIFY2(labels.contains("Leta i:"), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains("Fil&namn:"), qPrintable(labels.join('|')));
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
    QVERIFY2(buttons.contains("Avbryt"), qPrintable(buttons.join('|')));
    // The accept button here carries a mnemonic, unlike the "Öppna" of the button box above.
    QVERIFY2(buttons.contains("&Öppna"), qPrintable(buttons.join('|')));
  }

  void fontDialogIsSwedish() {
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Välj typsnitt"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    QVERIFY2(labels.contains("&Storlek"), qPrintable(labels.join('|')));
  }

  void numbersAreWrittenTheSwedishWay() {
    // QLocale() is the default locale of the program, so this covers number formatting, which
    // translated texts alone would not change.
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
  }
};

QTEST_MAIN(SwedishTranslationTest)
#include "swedish_translation_test.moc"
