// The survey window's frame: menus, the survey's fields, the caption, and the file commands.

#include "umfragef.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "gedaechtnis.h"
#include "malen.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "umfragefenster.h"
#include "umfrageberichtf.h"
#include "umfragenoten.h"
#include "zuletzt.h"

// Starts as the real writer. An empty function makes BerichtSchreiben say that the report is not
// available instead of calling it.
std::function<void(QWidget*, const TUmfrage&, const QString&)> SchreibeUmfrageBerichtHook =
    SchreibeUmfrageBerichtPdf;

namespace {
// A language text in the interface language, as a QString.
QString T(TWord w)
{
  return Q(Sprachtext(w));
}
// Index i of the language box maps to Sprachen[i]; index 0, the interface language, stores an
// empty code. FelderZeigen and FelderUebernehmen rely on this order matching the items added in
// ErzeugeFelder.
const char* const Sprachen[] = {"", "de", "en", "fr", "es"};
// %1 takes the translated name of the file type.
const QString DateiFilter = QStringLiteral("%1 (*.zyvsurvey)");

// Several files at once; through the file hook (one file) when a test answers it.
QStringList DateienDialog(QWidget* owner, const QString& titel, const QString& filter,
                          const QString& start)
{
  // The hook gives one path or an empty one; empty becomes an empty list, which callers take as a
  // cancel.
  if (DateiHook) {
    const QString pfad = DateiHook(titel, filter, false);
    return pfad.isEmpty() ? QStringList() : QStringList{pfad};
  }
  return QFileDialog::getOpenFileNames(owner, titel, start, filter);
}

// A folder; a test answers it through the file hook, asked with an empty filter.
QString OrdnerDialog(QWidget* owner, const QString& titel, const QString& start)
{
  // Only the empty filter tells the hook that a folder, not a file, is asked for.
  if (DateiHook) return DateiHook(titel, QString(), false);
  return QFileDialog::getExistingDirectory(owner, titel, start);
}
}  // namespace

// Order matters. Noten exists before ListeAufbauen asks it for grades, and OrtListe exists before
// ErzeugeAktionen adds actions to it. The buttons are made only once the actions exist.
TUmfrageF::TUmfrageF(QWidget* parent) : QMainWindow(parent)
{
  resize(1100, 720);
  // Dropped files and folders arrive in dragEnterEvent and dropEvent, which add them as places.
  setAcceptDrops(true);
  Noten = new TUmfrageNoten(this);

  auto* teiler = new QSplitter(Qt::Vertical, this);
  auto* oben = new QGroupBox(T(wMessorte), teiler);
  auto* obenL = new QVBoxLayout(oben);
  OrtListe = new QTreeWidget(oben);
  // spAnzahl, the enum's last entry, is the number of columns, so the header labels must stay in
  // TSpalte order.
  OrtListe->setColumnCount(spAnzahl);
  OrtListe->setHeaderLabels({T(wEinstufung), T(wMessstelle), T(wSpalteDatei), T(wSpalteStunden),
                             T(wSpalteVorher), T(wSpalteAbgleich)});
  OrtListe->setRootIsDecorated(false);
  OrtListe->setUniformRowHeights(true);
  OrtListe->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every cell may start editing here; the delegate set up by ListeEinrichten gives no editor for
  // the grade, file and "before" columns.
  OrtListe->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
  // With stretching off, the fixed widths below hold, and the list scrolls sideways when it is
  // narrower.
  OrtListe->header()->setStretchLastSection(false);
  ListeEinrichten();
  OrtListe->setColumnWidth(spNote, 190);
  OrtListe->setColumnWidth(spName, 220);
  OrtListe->setColumnWidth(spDatei, 260);
  OrtListe->setColumnWidth(spStunden, 110);
  OrtListe->setColumnWidth(spVorher, 180);
  OrtListe->setColumnWidth(spAbgleich, 90);
  obenL->addWidget(OrtListe, 1);
  auto* knoepfe = new QHBoxLayout;
  obenL->addLayout(knoepfe);
  StatusL = new QLabel(oben);
  obenL->addWidget(StatusL);

  auto* unten = new QGroupBox(T(wUmfrage), teiler);
  ErzeugeFelder(unten);
  teiler->addWidget(oben);
  teiler->addWidget(unten);
  // Extra height is shared 3:2 between the places and the survey's fields.
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 2);
  setCentralWidget(teiler);

  ErzeugeAktionen();
  for (QAction* a : {A_DateienHinzu, A_OrdnerHinzu, A_Entfernen, A_Hoch, A_Runter, A_OrtOeffnen,
                     A_Vorher, A_Bericht}) {
    auto* k = new QToolButton(oben);
    k->setDefaultAction(a);
    knoepfe->addWidget(k);
  }
  knoepfe->addStretch(1);

  // Every cell change reaches ListeBearbeitet, including those made while rows are filled; it
  // ignores them while fuellen_ is set.
  connect(OrtListe, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* it, int spalte) { ListeBearbeitet(it, spalte); });
  connect(OrtListe, &QTreeWidget::currentItemChanged, this, [this] { AktionenFreigeben(); });
  // A double click in the "before" column picks a file, and one in the grade or file column opens
  // the place. In the name, hours and alignment columns it starts in-place editing.
  connect(OrtListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int spalte) {
    if (spalte == spVorher)
      A_Vorher->trigger();
    else if (spalte == spNote || spalte == spDatei)
      A_OrtOeffnen->trigger();
  });
  // Grades arrive in the background. Each batch refills all rows, and meanwhile the status line
  // shows how many places are done out of all.
  connect(Noten, &TUmfrageNoten::Fertig, this, [this] { NotenZeigen(); });
  connect(Noten, &TUmfrageNoten::Fortschritt, this, [this](int fertig, int alle) {
    StatusL->setText(
        Q(SprachtextMit(wBewerteOrte, {std::to_string(fertig), std::to_string(alle)})));
  });

  // The survey is still empty here; fields, list and caption are shown from it once, with no
  // current row.
  FelderZeigen();
  ListeAufbauen(-1);
  UpdateCaption();
}

TUmfrageF::~TUmfrageF() = default;

void TUmfrageF::ErzeugeAktionen()
{
  // Each action is added to the window with a window-wide shortcut, so its key works from any
  // child; two are narrowed below.
  auto neu = [this](const QString& text, const QKeySequence& taste = {}) {
    auto* a = new QAction(text, this);
    if (!taste.isEmpty()) a->setShortcut(taste);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  A_Neu = neu(T(wNeueUmfrage) + "...", QKeySequence::New);
  A_Oeffnen = neu(T(wUmfrageOeffnen) + "...", QKeySequence::Open);
  A_Speichern = neu(T(wSpeichern), QKeySequence::Save);
  A_SpeichernUnter = neu(T(wSpeichernUnter) + "...");
  A_Bericht = neu(T(wBericht) + "...");
  // The "&" mnemonic marker is removed from this text.
  A_Schliessen = neu(T(wSchliessen).remove('&'), QKeySequence::Close);
  A_DateienHinzu = neu(T(wDateienHinzufuegen) + "...", QKeySequence(Qt::Key_Insert));
  A_OrdnerHinzu = neu(T(wOrdnerHinzufuegen) + "...");
  A_Entfernen = neu(T(wMessortEntfernen));
  A_Hoch = neu(T(wNachOben), QKeySequence("Ctrl+Up"));
  A_Runter = neu(T(wNachUnten), QKeySequence("Ctrl+Down"));
  // Return opens the current place only while the list has focus (narrowed below), so Return in a
  // field does not.
  A_OrtOeffnen = neu(T(wMessortOeffnen), QKeySequence(Qt::Key_Return));
  A_Vorher = neu(T(wVorherWaehlen) + "...");
  A_OhneVorher = neu(T(wVorherEntfernen));
  A_NeuBewerten = neu(T(wNeuBewerten), QKeySequence::Refresh);
  // Delete on the list only: in a field it deletes text.
  A_Entfernen->setShortcut(QKeySequence::Delete);
  A_Entfernen->setShortcutContext(Qt::WidgetShortcut);
  // A widget shortcut fires only for actions added to that widget, hence adding both actions to
  // the list.
  OrtListe->addAction(A_Entfernen);
  A_OrtOeffnen->setShortcutContext(Qt::WidgetShortcut);
  OrtListe->addAction(A_OrtOeffnen);

  QMenu* datei = menuBar()->addMenu(T(wdatei));
  datei->addActions({A_Neu, A_Oeffnen, A_Speichern, A_SpeichernUnter});
  datei->addSeparator();
  datei->addAction(A_Bericht);
  datei->addSeparator();
  datei->addAction(A_Schliessen);
  QMenu* orte = menuBar()->addMenu(T(wMessorte));
  orte->addActions({A_DateienHinzu, A_OrdnerHinzu, A_Entfernen});
  orte->addSeparator();
  orte->addActions({A_Hoch, A_Runter});
  orte->addSeparator();
  orte->addActions({A_Vorher, A_OhneVorher});
  orte->addSeparator();
  orte->addActions({A_OrtOeffnen, A_NeuBewerten});
  // The context menu is the same Places menu as in the menu bar, opened at the clicked point
  // mapped from the viewport to the screen.
  OrtListe->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(OrtListe, &QWidget::customContextMenuRequested, this,
          [this, orte](const QPoint& p) { orte->popup(OrtListe->viewport()->mapToGlobal(p)); });

  // New calls UmfrageFensterOeffnen with an empty path and leaves this window's survey untouched.
  connect(A_Neu, &QAction::triggered, this, [] { UmfrageFensterOeffnen(QString()); });
  connect(A_Oeffnen, &QAction::triggered, this, [this] {
    const QString pfad =
        OeffnenDialog(this, T(wUmfrageOeffnen), DateiFilter.arg(T(wUmfrageDateien)),
                      StartOrt(QStringLiteral("Umfrage"), QDir::currentPath()));
    // Survey files and places keep separate remembered start folders, under "Umfrage" and
    // "Messort".
    OrtMerken(QStringLiteral("Umfrage"), pfad);
    if (!pfad.isEmpty()) UmfrageFensterOeffnen(pfad);
  });
  connect(A_Speichern, &QAction::triggered, this, [this] { Speichern(); });
  connect(A_SpeichernUnter, &QAction::triggered, this, [this] { SpeichernUnter(); });
  connect(A_Bericht, &QAction::triggered, this, [this] { BerichtSchreiben(); });
  connect(A_Schliessen, &QAction::triggered, this, [this] { close(); });
  // The filter offers .txt logs and three-letter extensions ending in PM, in either case, plus all
  // files.
  connect(A_DateienHinzu, &QAction::triggered, this, [this] {
    const QStringList pfade =
        DateienDialog(this, T(wDateienHinzufuegen), "Logdateien (*.txt *.TXT *.?PM *.?pm);;* (*)",
                      StartOrt(QStringLiteral("Messort"), QDir::currentPath()));
    if (pfade.isEmpty()) return;
    // Only the first chosen file sets the next start folder.
    OrtMerken(QStringLiteral("Messort"), pfade.first());
    OrteHinzufuegen(pfade);
  });
  connect(A_OrdnerHinzu, &QAction::triggered, this, [this] {
    const QString ordner = OrdnerDialog(this, T(wOrdnerHinzufuegen),
                                        StartOrt(QStringLiteral("Messort"), QDir::currentPath()));
    if (ordner.isEmpty()) return;
    OrtMerken(QStringLiteral("Messort"), QDir(ordner).filePath(QStringLiteral(".")));
    // A folder goes through the same OrteHinzufuegen as files, which recognises it and scans it.
    OrteHinzufuegen({ordner});
  });
  // These act on the current row. With none, AktuellerOrt gives −1 and each called method returns
  // without a change.
  connect(A_Entfernen, &QAction::triggered, this, [this] { OrtEntfernen(AktuellerOrt()); });
  connect(A_Hoch, &QAction::triggered, this, [this] { OrtVerschieben(AktuellerOrt(), -1); });
  connect(A_Runter, &QAction::triggered, this, [this] { OrtVerschieben(AktuellerOrt(), 1); });
  connect(A_OrtOeffnen, &QAction::triggered, this, [this] { OrtOeffnen(AktuellerOrt()); });
  // The row is taken before the dialog opens, so the file goes to the place that was current when
  // the command started.
  connect(A_Vorher, &QAction::triggered, this, [this] {
    const int i = AktuellerOrt();
    if (i < 0) return;
    const QString pfad = OeffnenDialog(this, T(wVorherWaehlen), "Logdateien (*.txt *.TXT);;* (*)",
                                       StartOrt(QStringLiteral("Messort"), QDir::currentPath()));
    if (!pfad.isEmpty()) OrtVorherSetzen(i, pfad);
  });
  // The files may have changed since they were read (a log measured again, a file restored).
  connect(A_NeuBewerten, &QAction::triggered, this, [this] {
    // Vergessen runs first, then the rebuild, whose Anfordern asks for the grades of every place.
    Noten->Vergessen();
    ListeAufbauen(AktuellerOrt());
  });
  connect(A_OhneVorher, &QAction::triggered, this, [this] {
    // Removing the "before" log means setting an empty path.
    if (AktuellerOrt() >= 0) OrtVorherSetzen(AktuellerOrt(), QString());
  });
}

// Builds the survey's fields into the lower group. Each change signal copies all fields back into
// the survey through FelderUebernehmen.
void TUmfrageF::ErzeugeFelder(QWidget* feld)
{
  auto* form = new QFormLayout(feld);
  SpracheCB = new QComboBox(feld);
  SpracheCB->addItems({T(wSpracheOberflaeche), T(wSpracheDeutsch), T(wSpracheEnglisch),
                       T(wSpracheFranzoesisch), T(wSpracheSpanisch)});
  RangfolgeCB = new QCheckBox(T(wRangfolgeSchalter), feld);
  KundeE = new QLineEdit(feld);
  OrtE = new QLineEdit(feld);
  DatumE = new QLineEdit(feld);
  ZweckE = new QLineEdit(feld);
  BefundE = new QPlainTextEdit(feld);
  BefundE->setTabChangesFocus(true);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(SpracheCB);
  zeile->addSpacing(20);
  zeile->addWidget(RangfolgeCB);
  zeile->addStretch(1);
  form->addRow(T(wSpracheDerUmfrage), zeile);
  form->addRow(T(wFeldKunde), KundeE);
  form->addRow(T(wFeldMessort), OrtE);
  form->addRow(T(wFeldMessdatum), DatumE);
  form->addRow(T(wFeldZweck), ZweckE);
  form->addRow(T(wFeldBefund), BefundE);
  // textEdited, unlike textChanged, fires only on user input, so the setText calls in FelderZeigen
  // do not mark the survey changed.
  for (QLineEdit* e : {KundeE, OrtE, DatumE, ZweckE})
    connect(e, &QLineEdit::textEdited, this, [this] { FelderUebernehmen(); });
  // The signals of the plain text box, the combo box and the check box also fire on programmatic
  // sets. For these, fuellen_ keeps FelderZeigen from counting as a user's change.
  connect(BefundE, &QPlainTextEdit::textChanged, this, [this] { FelderUebernehmen(); });
  connect(SpracheCB, &QComboBox::currentIndexChanged, this, [this] { FelderUebernehmen(); });
  connect(RangfolgeCB, &QCheckBox::toggled, this, [this] { FelderUebernehmen(); });
}

void TUmfrageF::FelderZeigen()
{
  // The widgets are filled with the guard on, so the signals they emit are not taken back as an
  // edit.
  fuellen_ = true;
  int sprache = 0;
  // Any code that is not in Sprachen[1..4], the empty one included, shows as index 0, the
  // interface language.
  for (int i = 1; i < 5; ++i)
    if (umfrage_.Sprache == Sprachen[i]) sprache = i;
  SpracheCB->setCurrentIndex(sprache);
  RangfolgeCB->setChecked(umfrage_.Rangfolge);
  const TBerichtAngaben& a = umfrage_.Angaben;
  KundeE->setText(Q(a.Kunde));
  OrtE->setText(Q(a.Ort));
  DatumE->setText(Q(a.Datum));
  ZweckE->setText(Q(a.Zweck));
  BefundE->setPlainText(Q(a.Befund));
  fuellen_ = false;
}

void TUmfrageF::FelderUebernehmen()
{
  if (fuellen_) return;
  // The clamp keeps a currentIndex of −1 (an empty box) inside Sprachen; it then stores the empty
  // code.
  umfrage_.Sprache = Sprachen[std::clamp(SpracheCB->currentIndex(), 0, 4)];
  umfrage_.Rangfolge = RangfolgeCB->isChecked();
  TBerichtAngaben& a = umfrage_.Angaben;
  a.Kunde = KundeE->text().toStdString();
  a.Ort = OrtE->text().toStdString();
  a.Datum = DatumE->text().toStdString();
  a.Zweck = ZweckE->text().toStdString();
  a.Befund = BefundE->toPlainText().toStdString();
  // A single keystroke rewrites every field and marks the survey changed.
  SetzeGeaendert(true);
}

void TUmfrageF::SetzeGeaendert(bool ja)
{
  // The flag and the window's modified mark are set together. UpdateCaption applies the mark again
  // after a new title.
  geaendert_ = ja;
  setWindowModified(ja);
}

void TUmfrageF::UpdateCaption()
{
  // With no file yet, the caption shows the new-survey text; otherwise it shows the full path with
  // native separators.
  QString t = QStringLiteral("ZYV: ") +
              (dateiname_.isEmpty() ? T(wNeueUmfrage) : QDir::toNativeSeparators(dateiname_));
  // "[*]" marks where Qt shows the mark; a literal one is written twice.
  t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  // The single unescaped "[*]" at the end is where Qt shows its mark while the window is modified.
  // For example, a path "a[*]b" becomes "a[*][*]b" and is shown as "a[*]b".
  setWindowTitle(t + QLatin1String("[*]"));
  setWindowModified(geaendert_);
}

// When the read fails, the window keeps its state and the reader's messages follow the reason.
// When it succeeds, the survey replaces the window's whole state as unchanged, and notes about
// broken lines are shown after the window is filled.
bool TUmfrageF::LadeUmfrage(const QString& pfad)
{
  const TUmfrageLesen erg = LiesUmfrage(pfad.toStdString());
  const std::string name = QDir::toNativeSeparators(pfad).toStdString();
  if (!erg.Gelesen) {
    QString text = Q(SprachtextMit(wUmfrageNichtLesbar, {name}));
    for (const std::string& m : erg.Meldungen) text += "\n" + Q(m);
    ZeigeMeldung(this, text);
    return false;
  }
  // Order: the survey goes in before the fields and list that show it, and the stored path before
  // the caption that shows it.
  umfrage_ = erg.Umfrage;
  dateiname_ = QFileInfo(pfad).absoluteFilePath();
  SetzeGeaendert(false);
  FelderZeigen();
  // The first place becomes current, or none when the survey has no places.
  ListeAufbauen(umfrage_.Messorte.empty() ? -1 : 0);
  UpdateCaption();
  ZuletztMerken(dateiname_);
  if (!erg.Meldungen.empty()) {
    QString text = Q(SprachtextMit(wUmfrageHinweise, {name}));
    for (const std::string& m : erg.Meldungen) text += "\n" + Q(m);
    ZeigeMeldung(this, text);
  }
  return true;
}

// Shared end of Save and Save as. On a write error the message is shown, and the file name and
// changed state stay as they were.
bool TUmfrageF::SchreibeNach(const QString& pfad)
{
  try {
    SchreibeUmfrage(umfrage_, pfad.toStdString());
  } catch (const std::exception& e) {
    ZeigeMeldung(this, Q(e.what()));
    return false;
  }
  // Only a successful write gives the window its new path and drops the changed mark.
  dateiname_ = QFileInfo(pfad).absoluteFilePath();
  SetzeGeaendert(false);
  UpdateCaption();
  ZuletztMerken(dateiname_);
  return true;
}

bool TUmfrageF::Speichern()
{
  // A survey that was never saved has no path, so Save asks for one.
  if (dateiname_.isEmpty()) return SpeichernUnter();
  return SchreibeNach(dateiname_);
}

bool TUmfrageF::SpeichernUnter()
{
  // The dialog starts at the current file, or for a new survey at the remembered survey folder.
  const QString vorschlag =
      dateiname_.isEmpty() ? StartOrt(QStringLiteral("Umfrage"), QDir::currentPath()) : dateiname_;
  const QString pfad =
      SpeichernDialog(this, T(wSpeichernUnter), DateiFilter.arg(T(wUmfrageDateien)), vorschlag,
                      QStringLiteral("zyvsurvey"));
  if (pfad.isEmpty()) return false;
  OrtMerken(QStringLiteral("Umfrage"), pfad);
  return SchreibeNach(pfad);
}

// With no changes it does not ask. Cancel stops the close, and Yes saves, letting a failed or
// cancelled save stop it. Any other answer discards the changes.
bool TUmfrageF::GespeichertOderVerworfen()
{
  if (!geaendert_) return true;
  const int antwort = FrageSpeichern(this);
  if (antwort == QMessageBox::Cancel) return false;
  if (antwort != QMessageBox::Yes) return true;
  return Speichern();
}

void TUmfrageF::closeEvent(QCloseEvent* e)
{
  // Ignoring the event keeps the window open.
  if (GespeichertOderVerworfen())
    e->accept();
  else
    e->ignore();
}

// Both checks run before the file dialog, so neither a missing writer nor an empty survey asks for
// a path.
void TUmfrageF::BerichtSchreiben()
{
  if (!SchreibeUmfrageBerichtHook) {
    ZeigeMeldung(this, T(wUmfrageBerichtFehlt));
    return;
  }
  if (umfrage_.Messorte.empty()) {
    ZeigeMeldung(this, T(wUmfrageBerichtLeer));
    return;
  }
  // Suggests the survey's own folder and base name with .pdf: /x/halle.zyvsurvey gives
  // /x/halle.pdf. completeBaseName keeps inner dots, so a.b.zyvsurvey gives a.b.pdf.
  const QString vorschlag =
      dateiname_.isEmpty()
          ? StartOrt(QStringLiteral("Bericht"), QDir::currentPath())
          : QFileInfo(dateiname_).path() + "/" + QFileInfo(dateiname_).completeBaseName() + ".pdf";
  const QString pdf = SpeichernDialog(this, T(wBericht), QStringLiteral("PDF (*.pdf)"), vorschlag,
                                      QStringLiteral("pdf"));
  if (pdf.isEmpty()) return;
  OrtMerken(QStringLiteral("Bericht"), pdf);
  // The writer reports failure by throwing; its message is shown as it is, and the status line is
  // left unchanged.
  try {
    SchreibeUmfrageBerichtHook(this, umfrage_, pdf);
  } catch (const std::exception& e) {
    ZeigeMeldung(this, Q(e.what()));
    return;
  }
  // The status line names the PDF file and its folder.
  StatusL->setText(Q(SprachtextMit(
      wDateiGeschrieben, {QFileInfo(pdf).fileName().toStdString(),
                          QDir::toNativeSeparators(QFileInfo(pdf).path()).toStdString()})));
}
