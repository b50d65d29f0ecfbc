/*
 * Installs the German texts for Qt's own widgets and checks samples of them: dialog buttons, the
 * context menu of a text field and key names. The installation comes first because widgets fetch
 * such texts when they are created.
 */
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "platform/german_qt_texts.h"

using namespace kalvora;

class GermanQtTextsTest : public QObject {
  Q_OBJECT
 private slots:
  void qtsOwnTextsAreGerman() {
    QVERIFY(InstallGermanQtTexts());
    QVERIFY(InstallGermanQtTexts());  // a second call changes nothing
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
    QCOMPARE(buttons.button(QDialogButtonBox::Help)->text(), QString("Hilfe"));
    // The context menu of every text field.
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // An action's text may carry its shortcut after a tab; the part before it is compared.
    for (QAction* a : menu->actions()) texts << a->text().section('\t', 0, 0);
    QVERIFY2(texts.contains(QString::fromUtf8("&Rückgängig")), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(QString::fromUtf8("Einf&ügen")), qPrintable(texts.join(", ")));
    // NativeText is the translated form; the portable form would stay English.
    QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QString("Entf"));
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Home).toString(QKeySequence::NativeText), QString("Strg+Pos1"));
  }
};

QTEST_MAIN(GermanQtTextsTest)
#include "german_qt_texts_test.moc"
