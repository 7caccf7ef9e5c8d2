/*
 * Tests the input dialog, the multi-line dialog and the save question as a user would work them.
 * Beantworte sets ModalHook to a function that checks the dialog's class, shows it, lets the test
 * press keys and buttons on it, and returns d.result(). The dialog functions under test get that
 * result back. init switches to English so texts compare, and cleanup clears the hook so no test
 * sees another's answer.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "eingabe.h"
#include "mehrzeilig.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"

namespace {
// Shows the dialog, lets `antworte` act on it as the user would, and returns how it ended.
template <class Form>
void Beantworte(std::function<void(Form&)> antworte)
{
  // antworte is copied into the hook, because the hook is called after Beantworte has returned.
  ModalHook = [antworte](QDialog& d) {
    auto* form = qobject_cast<Form*>(&d);
    // A dialog of another class ends the test with an exception instead of being answered wrongly.
    if (!form) throw std::runtime_error("unexpected dialog");
    // The dialog is shown so that simulated key and mouse events reach its widgets.
    d.show();
    antworte(*form);
    return d.result();
  };
}
}  // namespace

class TestEingabedialoge : public QObject {
  Q_OBJECT
 private slots:
  void init() { Sprache = l_en; }
  void cleanup() { ModalHook = nullptr; }

  void eingabe_data()
  {
    QTest::addColumn<QString>("tippen");  // "-" leaves the edit alone
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("ergebnis");
    QTest::addColumn<QString>("wert");
    // "-" leaves the edit alone: OK returns the starting value unchanged.
    QTest::newRow("ok unchanged") << "-" << true << true << "Kanal 1";
    QTest::newRow("ok typed") << "B x" << true << true << "B x";
    QTest::newRow("ok emptied") << "" << true << true << "";
    // Text typed before Cancel never reaches value.
    QTest::newRow("cancel") << "B x" << false << false << "Kanal 1";
  }
  void eingabe()
  {
    QFETCH(QString, tippen);
    QFETCH(bool, ok);
    QFETCH(bool, ergebnis);
    QFETCH(QString, wert);
    Beantworte<TInputForm>([&](TInputForm& f) {
      QCOMPARE(f.windowTitle(), QString("Channel name"));
      QCOMPARE(f.Label1->text(), QString("Name:"));
      QCOMPARE(f.Edit1->selectedText(), QString("Kanal 1"));  // typing replaces it
      if (tippen != "-") {
        // Delete removes the selected starting text first. Typing "" therefore leaves the field
        // empty for the "ok emptied" row.
        QTest::keyClick(f.Edit1, Qt::Key_Delete);
        QTest::keyClicks(f.Edit1, tippen);
      }
      // BitBtn2 is OK and BitBtn1 is Cancel, as the expected results show.
      QTest::mouseClick(ok ? f.BitBtn2 : f.BitBtn1, Qt::LeftButton);
    });
    QString value = "Kanal 1";
    QCOMPARE(EingabeDialog("Channel name", "Name:", value), ergebnis);
    QCOMPARE(value, wert);
  }

  void eingabeEscape()
  {
    Beantworte<TInputForm>([](TInputForm& f) {
      QTest::keyClicks(f.Edit1, "neu");
      // Escape rejects the dialog, so the typed "neu" is dropped and value keeps "alt".
      QTest::keyClick(f.Edit1, Qt::Key_Escape);
    });
    QString value = "alt";
    QVERIFY(!EingabeDialog("c", "p", value));
    QCOMPARE(value, QString("alt"));
  }

  void mehrzeiligLeerenUndAbbrechen()
  {
    QString titel = "Messung 1\nKeller\n";
    TMultiinputForm f;
    // SkipEmptyParts drops the piece after the trailing line feed, so the memo shows two lines
    // without a final line feed.
    f.SetzeZeilen(titel.split('\n', Qt::SkipEmptyParts));
    Beantworte<TMultiinputForm>([](TMultiinputForm& f) {
      QCOMPARE(f.BitBtn2->text(), QString("OK"));
      QCOMPARE(f.BitBtn3->text(), QString("empty"));
      QCOMPARE(f.BitBtn1->text(), QString("Cancel"));
      QCOMPARE(f.Memo->toPlainText(), QString("Messung 1\nKeller"));
      // "empty" clears the memo, but the following Cancel means ZeigeModal is not Accepted and
      // titel keeps its text.
      QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
      QCOMPARE(f.Memo->toPlainText(), QString());
      QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    if (ZeigeModal(f) == QDialog::Accepted) titel = f.MemoText();
    QCOMPARE(titel, QString("Messung 1\nKeller\n"));
  }

  void mehrzeiligText_data()
  {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeilen");
    // MemoText ends every line with a line feed, adding none where one is already there. For
    // example, "a\n\nb" has 3 lines and gives "a\n\nb\n", and "\n" is one empty line.
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("one line") << "a"
                              << "a\n"
                              << 1;
    QTest::newRow("ends with line feed") << "a\nb\n"
                                         << "a\nb\n"
                                         << 2;
    QTest::newRow("empty line inside") << "a\n\nb"
                                       << "a\n\nb\n"
                                       << 3;
    QTest::newRow("only a line feed") << "\n"
                                      << "\n"
                                      << 1;
  }
  void mehrzeiligText()
  {
    QFETCH(QString, memo);
    QFETCH(QString, text);
    QFETCH(int, zeilen);
    TMultiinputForm f;
    f.Memo->setPlainText(memo);
    QCOMPARE(f.MemoText(), text);
    QCOMPARE(f.Zeilen().size(), zeilen);
  }

  // Comments keep 127 bytes: the dialog counts them as stored, a line feed after every line.
  void mehrzeiligBytegrenze_data()
  {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("zaehler");
    QTest::addColumn<bool>("ok");
    // ü is two bytes in UTF-8, which the umlaut rows rely on.
    const QString ue = QString::fromUtf8("\xC3\xBC");
    QTest::newRow("empty") << "" << int(l_en) << "0 of 127 bytes" << true;
    // 126 bytes plus the counted line feed is exactly the limit of 127.
    QTest::newRow("126 and a line feed")
        << QString(126, 'a') << int(l_en) << "127 of 127 bytes" << true;
    QTest::newRow("127 and a line feed")
        << QString(127, 'a') << int(l_en) << "128 of 127 bytes" << false;
    // Both lines carry a line feed: 62 + 1 + 63 + 1 = 127.
    QTest::newRow("two lines") << QString(62, 'a') + "\n" + QString(63, 'b') << int(l_de)
                               << "127 von 127 Bytes" << true;
    // The typed final line feed is the one counted, so 125 + 1 = 126.
    QTest::newRow("line feed at the end counts once") << QString(125, 'a') + "\n"
                                                      << int(l_fr) << "126 sur 127 octets" << true;
    // 63 × 2 + 1 = 127 fits, while 64 × 2 + 1 = 129 is over.
    QTest::newRow("63 umlauts") << ue.repeated(63) << int(l_es) << "127 de 127 bytes" << true;
    QTest::newRow("64 umlauts") << ue.repeated(64) << int(l_es) << "129 de 127 bytes" << false;
  }
  void mehrzeiligBytegrenze()
  {
    QFETCH(QString, memo);
    QFETCH(int, sprache);
    QFETCH(QString, zaehler);
    QFETCH(bool, ok);
    // The counter text follows Sprache, so the rows also check German, French and Spanish wording.
    Sprache = TLanguage(sprache);
    TMultiinputForm f;
    f.SetzeBytegrenze(127);
    f.show();
    f.Memo->setPlainText(memo);
    QVERIFY(f.Zaehler->isVisible());
    QCOMPARE(f.Zaehler->text(), zaehler);
    QCOMPARE(f.BitBtn2->isEnabled(), ok);
    // The counter turns red exactly when OK is disabled.
    QCOMPARE(f.Zaehler->palette().color(QPalette::WindowText) == QColor(Qt::red), !ok);
    // Typing one character less makes any text fit again.
    f.Memo->moveCursor(QTextCursor::End);
    // Backspace removes one character. For example, 128 drops to 127, 64 umlauts drop from 129 to
    // 127, and the empty row stays at 0.
    QTest::keyClick(f.Memo, Qt::Key_Backspace);
    QVERIFY(f.Bytes() <= 127);
    QVERIFY(f.BitBtn2->isEnabled());
    QVERIFY(f.Zaehler->palette().color(QPalette::WindowText) != QColor(Qt::red));
  }

  void mehrzeiligOhneGrenze()
  {
    TMultiinputForm f;
    f.show();
    f.Memo->setPlainText(QString(300, 'a'));
    // Without SetzeBytegrenze the counter stays hidden and OK stays enabled, even at 300 bytes.
    QVERIFY(!f.Zaehler->isVisible());
    QVERIFY(f.BitBtn2->isEnabled());
  }

  void mehrzeiligOk()
  {
    TMultiinputForm f;
    f.SetzeZeilen({"x", "y"});
    Beantworte<TMultiinputForm>([](TMultiinputForm& f) {
      // The typed "z" joins an existing line, so the line count stays at 2.
      QTest::keyClicks(f.Memo, "z");
      QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(ZeigeModal(f), int(QDialog::Accepted));
    QCOMPARE(f.Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(f.Zeilen().size(), 2);
    QVERIFY(f.MemoText().endsWith('\n'));
  }

  void speicherfrage_data()
  {
    // The text shows the speicherfrage rows: Escape and the Cancel button both answer Cancel.
    QTest::addColumn<int>("aktion");  // 0 Escape, 1 Save, 2 Do NOT Save, 3 Cancel, 4 fails
    QTest::addColumn<int>("antwort");
    QTest::newRow("escape") << 0 << int(QMessageBox::Cancel);
    QTest::newRow("save") << 1 << int(QMessageBox::Yes);
    QTest::newRow("do not save") << 2 << int(QMessageBox::No);
    QTest::newRow("cancel") << 3 << int(QMessageBox::Cancel);
    // A hook that throws, as when no dialog can be shown, must also make FrageSpeichern answer
    // Cancel.
    QTest::newRow("cannot show") << 4 << int(QMessageBox::Cancel);
  }
  void speicherfrage()
  {
    QFETCH(int, aktion);
    QFETCH(int, antwort);
    Beantworte<Tsafeform>([aktion, antwort](Tsafeform& f) {
      QCOMPARE(f.MeldungL->text(),
               QString("Do you wish to save your changes to the current document?"));
      QCOMPARE(f.nichtspeichernB->text(), QString("Do NOT Save"));
      switch (aktion) {
        case 0:
          QTest::keyClick(&f, Qt::Key_Escape);
          break;
        case 1:
          QTest::mouseClick(f.SpeichernB, Qt::LeftButton);
          break;
        case 2:
          QTest::mouseClick(f.nichtspeichernB, Qt::LeftButton);
          break;
        case 3:
          QTest::mouseClick(f.nichtB, Qt::LeftButton);
          break;
        default:
          throw std::runtime_error("no display");
      }
      QCOMPARE(f.result(), antwort);  // the dialog's own result, not only what it maps to
    });
    // The question gets a real owner widget as its parent.
    QWidget owner;
    QCOMPARE(FrageSpeichern(&owner), antwort);
  }
};

QTEST_MAIN(TestEingabedialoge)
#include "tst_eingabedialoge.moc"
