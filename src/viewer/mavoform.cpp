#include "mavoform.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "ansicht.h"
#include "eingabe.h"
#include "fortschritt.h"
#include "gedaechtnis.h"
#include "logleser.h"
#include "logschreiber.h"
#include "malen.h"
#include "modal.h"
#include "sanduhr.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "statistik.h"
#include "ueber.h"
#include "zeitmessung.h"
#include "zuletzt.h"

namespace {
QString T(TWord w) { return Q(Sprachtext(w)); }
}  // namespace

TStatusBox::TStatusBox(const TMessung& m, const int32_t& mouseIndex, QWidget* parent)
    : QWidget(parent), m_(m), mouseIndex_(mouseIndex)
{
  setFixedHeight(21);
}

void TStatusBox::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PaintStatusBox(m_, mouseIndex_, p, rect());
}

TMAVOForm::TMAVOForm(QWidget* parent) : QMainWindow(parent)
{
  resize(1432, 797);
  setAcceptDrops(true);

  // Layout: the channel panel left, the graph right, the status box along the bottom.
  auto* zentral = new QWidget(this);
  auto* senkrecht = new QVBoxLayout(zentral);
  senkrecht->setContentsMargins(0, 0, 0, 0);
  senkrecht->setSpacing(0);
  Splitter = new QSplitter(Qt::Horizontal, zentral);
  Panel1 = new QWidget(Splitter);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  GroupBox1 = new QGroupBox(T(wKanaele), Panel1);
  panelLayout->addWidget(GroupBox1);
  auto* gruppe = new QVBoxLayout(GroupBox1);
  gruppe->setContentsMargins(2, 2, 2, 2);
  ChannelTree = new TKanalBaum(*this, GroupBox1);
  gruppe->addWidget(ChannelTree);
  RightPanel = new QWidget(Splitter);
  auto* rechts = new QVBoxLayout(RightPanel);
  rechts->setContentsMargins(0, 0, 0, 0);
  rechts->setSpacing(0);
  GraphPaintbox = new TNeuPaintbox(RightPanel);
  GraphPaintbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  GraphScrollbar = new QScrollBar(Qt::Horizontal, RightPanel);
  GraphScrollbar->setFixedHeight(15);
  GraphScrollbar->setPageStep(30);
  GraphScrollbar->setFocusPolicy(Qt::NoFocus);
  rechts->addWidget(GraphPaintbox, 1);
  rechts->addWidget(GraphScrollbar);
  Splitter->addWidget(Panel1);
  Splitter->addWidget(RightPanel);
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({250, 1182});
  senkrecht->addWidget(Splitter, 1);
  StatusBox = new TStatusBox(*this, MouseIndex, zentral);
  senkrecht->addWidget(StatusBox);
  setCentralWidget(zentral);

  // The status bar is not shown; its panels still receive the texts.
  StatusBar1 = new QStatusBar(this);
  for (int i = 0; i < 3; ++i) {
    StatusPanel[i] = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel[i]);
  }
  StatusBar1->setVisible(false);

  Repaint = new TRepaintSteuerung([this] { RepaintGraph_(); }, this);
  MouseMoveTimer.setSingleShot(true);
  MouseMoveTimer.setInterval(100);
  connect(&MouseMoveTimer, &QTimer::timeout, this, [this] { MouseMoveTimerTimer(); });

  GraphPaintbox->installEventFilter(this);
  connect(GraphPaintbox, &TNeuPaintbox::Resized, this, [this] { RepaintGraph(); });
  connect(GraphScrollbar, &QScrollBar::valueChanged, this, [this] {
    if (!scrollbarSetzen_) GraphScrollbarScroll();
  });
  connect(GraphScrollbar, &QScrollBar::actionTriggered, this, [this](int aktion) {
    // The page step sizes the thumb; a click beside it moves by the viewer's own step.
    if (Zeiten.empty()) return;
    const int schritt = Seitenschritt({ViewFrom, ViewTo}, int32_t(Zeiten.size() - 1));
    if (aktion == QAbstractSlider::SliderPageStepAdd)
      GraphScrollbar->setSliderPosition(GraphScrollbar->value() + schritt);
    else if (aktion == QAbstractSlider::SliderPageStepSub)
      GraphScrollbar->setSliderPosition(GraphScrollbar->value() - schritt);
  });
  connect(StatusBox, &TStatusBox::Geklickt, this, [this] { A_vonbis->trigger(); });

  ChannelTree->RepaintGraph = [this] { RepaintGraph(); };
  ChannelTree->FlankenAnzeige = [this] { return A_Edge->isChecked(); };
  ChannelTree->StatistikGeklickt = [this](int) { A_Flankenkrit->trigger(); };
  ChannelTree->StatistikAusstehend = [this](int i) {
    return statistik_.Laeuft() && Kanal(i) && Kanal(i)->Stats.Params != Kanal(i)->StatParams;
  };
  ChannelTree->StatistikUngueltig = [this](int i) { return Kanal(i) && UngueltigBekannt(Kanal(i)); };

  ErzeugeAktionen();
  ErzeugeMenues();
  for (QAction* a : findChildren<QAction*>()) VorBefehlWarten(a);
  for (QAction* a : {A_Zoom_p, A_Zoom_m, A_Left, A_Right, A_Viewall})
    a->setProperty("zyvNurAnsicht", true);
  VerbindeBefehle();
  VerbindeExporte();
  VerbindeBerichte();
  VerbindeAuswahl();
  VerbindeZustand();
  // Connected after every handler, so that it runs when the command is done.
  for (QAction* a : findChildren<QAction*>())
    connect(a, &QAction::triggered, this, [this] { NachBefehl(); });

  AktKanal = -1;
  ManualTop = -1;
  ViewFrom = 0;
  ViewTo = -1;
  Angezeigt.fill(false);
  MausModus = mh_none;
  Geaendert = false;
  SetzeBeschriftung(QStringLiteral("ZYVsee"));
}

TMAVOForm::~TMAVOForm()
{
  statistik_.Abwarten();  // it reads the samples freed here
  ChannelTree->clear();
  ClearKanaele();
}

QAction* TMAVOForm::Aktion(const QString& text, const QKeySequence& taste)
{
  auto* a = new QAction(text, this);
  VorBefehlWarten(a);
  if (!taste.isEmpty()) a->setShortcut(taste);
  a->setShortcutContext(Qt::WindowShortcut);
  addAction(a);
  return a;
}

void TMAVOForm::ErzeugeAktionen()
{
  A_Open = Aktion(T(woeffnen) + "...", QKeySequence("Ctrl+O"));
  A_Save = Aktion(T(wSpeichern), QKeySequence("Ctrl+S"));
  A_SaveAs = Aktion(T(wSpeichernUnter) + "...");
  A_Quit = Aktion(T(wBeenden));
  A_Comment = Aktion(T(wKommentar) + "...", QKeySequence(Qt::Key_K));
  A_CopyAll = Aktion(T(wAllesKopieren));
  A_CopyImage = Aktion(T(wGraphKopieren));
  A_CopyHisto = Aktion(T(wHistogrammeKopieren));
  A_CopyHistoDate = Aktion(T(wCopyHistoDate));
  A_Ueberschrift = Aktion(T(wUeberschriftsetzen));
  A_Zoom_p = Aktion(T(wZoom) + " +");
  A_Zoom_p->setShortcuts({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Plus)});
  A_Zoom_m = Aktion(T(wZoom) + " -");
  A_Zoom_m->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Minus)});
  A_Left = Aktion(T(wNachLinks));
  A_Right = Aktion(T(wNachRechts));
  A_Viewall = Aktion(T(wAlles) + "...", QKeySequence(Qt::Key_A));
  A_SK_Auto = Aktion(T(wskAuto), QKeySequence("Shift+A"));
  A_SK_Manu = Aktion(T(wSkManu) + "...");
  A_Edge = Aktion(T(wFlankenAnzeige));
  A_vonbis = Aktion(T(wZeitbereichSetzen));
  A_schraffierung = Aktion(T(wHintergrundweiss));
  A_Flankenkrit = Aktion(T(wFlankenkriteriensetzen) + "...");
  A_DeleteVisibleComments = Aktion(T(wSichtbareKommentareLoeschen));
  A_KMLerzeugen2 = Aktion(T(wKMLerzeugen) + "...");
  A_Wertetabelle = Aktion(T(wWertetabelleerstellen) + "...");
  A_About = Aktion(T(wUeber) + "...");
  A_HFumrechnen = Aktion(T(wHFUmrechnen));
  A_KEinheit = Aktion(T(wEinheitenUmrechnen) + "...");
  A_TeslaGaus = Aktion("nT -> mG");
  A_KRename = Aktion(T(wKanalUmbenennen) + "...");
  A_KDelete = Aktion(T(wKanalLoeschen) + "...");
  A_KFarbeaendern = Aktion(T(wFarbeTemporaerAendern) + "...");
  A_Kanaelesummieren = Aktion(T(wKanaeleSummieren));
  A_BildExport = Aktion(T(wBildExportieren) + "...");
  A_DatenExport = Aktion(T(wDatenExportieren) + "...");
  A_Bericht = Aktion(T(wBericht) + "...");
  A_Druckvorschau = Aktion(T(wDruckvorschau) + "...");
  A_Drucken = Aktion(T(wDrucken) + "...", QKeySequence::Print);
  A_AuswahlKopieren = Aktion(T(wAuswahlStatistikKopieren));
  A_AuswahlZoom = Aktion(T(wAufAuswahlZoomen));
  A_AuswahlZoom->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  A_AuswahlAufheben = Aktion(T(wAuswahlAufheben), QKeySequence(Qt::Key_Escape));
  for (QAction* a : {A_AuswahlKopieren, A_AuswahlZoom, A_AuswahlAufheben}) a->setEnabled(false);

  A_Save->setEnabled(false);
  A_SaveAs->setEnabled(false);
  A_SK_Auto->setCheckable(true);
  A_SK_Manu->setCheckable(true);
  auto* skala = new QActionGroup(this);
  skala->addAction(A_SK_Auto);
  skala->addAction(A_SK_Manu);
  A_SK_Auto->setChecked(true);
  A_Edge->setCheckable(true);
  A_schraffierung->setCheckable(true);
  A_Flankenkrit->setEnabled(false);
  A_HFumrechnen->setVisible(false);
  A_KEinheit->setVisible(false);
  A_TeslaGaus->setData(1);  // the design's Tag: 1 converts nT to mG, 2 back

  connect(A_Open, &QAction::triggered, this, [this] { File_OpenClick(); });
  connect(A_Save, &QAction::triggered, this, [this] { A_SaveExecute(); });
  connect(A_SaveAs, &QAction::triggered, this, [this] { A_SaveAsExecute(); });
  connect(A_Quit, &QAction::triggered, this, [this] { close(); });
  connect(A_Zoom_p, &QAction::triggered, this, [this] { RelZoom(0.75); });
  connect(A_Zoom_m, &QAction::triggered, this, [this] { RelZoom(1.5); });
  connect(A_Left, &QAction::triggered, this, [this] { Scroll(-0.3); });
  connect(A_Right, &QAction::triggered, this, [this] { Scroll(0.3); });
  connect(A_Viewall, &QAction::triggered, this, [this] { A_ViewallExecute(); });
  connect(A_SK_Auto, &QAction::triggered, this, [this] {
    ManualTop = -1;
    RepaintGraph();
    A_SK_Auto->setChecked(true);
  });
  connect(A_SK_Manu, &QAction::triggered, this, [this] { A_SK_ManuExecute(); });
  connect(A_Edge, &QAction::triggered, this, [this] { A_EdgeExecute(); });
  connect(A_schraffierung, &QAction::triggered, this, [this] { RepaintGraph(); });
  connect(A_About, &QAction::triggered, this, [this] {
    TAboutForm about(this);
    ZeigeModal(about);
  });
}

void TMAVOForm::ErzeugeMenues()
{
  QMenuBar* leiste = menuBar();
  QMenu* datei = leiste->addMenu(T(wdatei));
  datei->addAction(A_Open);
  M_Zuletzt = datei->addMenu(T(wZuletztGeoeffnet));
  datei->addActions({A_Save, A_SaveAs});
  datei->addSeparator();
  datei->addActions({A_BildExport, A_DatenExport, A_Bericht, A_Druckvorschau, A_Drucken});
  datei->addSeparator();
  datei->addAction(A_Quit);

  QMenu* bearbeiten = leiste->addMenu(T(wbearbeiten));
  bearbeiten->addActions({A_CopyAll, A_CopyImage, A_CopyHisto, A_CopyHistoDate,
                          A_DeleteVisibleComments, A_Ueberschrift});
  M_Zeitsetzen = bearbeiten->addAction("Zeit setzen...");
  bearbeiten->addSeparator();
  bearbeiten->addActions({A_AuswahlKopieren, A_AuswahlAufheben});

  QMenu* ansicht = leiste->addMenu(T(wAnsicht));
  ansicht->addActions({A_Edge, A_vonbis});
  QMenu* skala = ansicht->addMenu(T(wYSkalierung));
  skala->addActions({A_SK_Auto, A_SK_Manu});
  ansicht->addSeparator();
  ansicht->addActions({A_Viewall, A_Zoom_m, A_Zoom_p, A_schraffierung});
  ansicht->addSeparator();
  ansicht->addAction(A_AuswahlZoom);

  M_Kanal = leiste->addMenu(T(wKanal));
  M_Kanal->addActions({A_HFumrechnen, A_Flankenkrit, A_KEinheit, A_TeslaGaus, A_KRename,
                       A_KDelete, A_Kanaelesummieren});
  connect(M_Kanal, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });

  QMenu* extras = leiste->addMenu(T(wExtras));
  extras->addActions({A_Edge, A_Flankenkrit, A_DeleteVisibleComments, A_KMLerzeugen2,
                      A_Wertetabelle});

  QMenu* hilfe = leiste->addMenu(T(wHilfe));
  hilfe->addAction(A_About);

  PopupMenuP = new QMenu(this);
  PopupMenuP->addAction(A_Comment);
  K_loesch = PopupMenuP->addAction(T(wloeschen));
  K_loesch->setShortcut(QKeySequence(Qt::Key_L));
  K_loesch->setData(-1);
  PopupMenuP->addAction(A_Ueberschrift);
  GraphPaintbox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GraphPaintbox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuP->popup(GraphPaintbox->mapToGlobal(p)); });

  PopupMenu2 = new QMenu(this);
  PopupMenu2->addActions({A_HFumrechnen, A_Flankenkrit, A_KEinheit, A_TeslaGaus, A_KRename,
                          A_KDelete, A_CopyHisto, A_CopyHistoDate, A_KFarbeaendern});
  M_MikroWatt = PopupMenu2->addAction(QString::fromUtf8("µW/m² => mV/m"));
  M_MikroWatt->setEnabled(false);
  connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
  ChannelTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ChannelTree, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(ChannelTree->viewport()->mapToGlobal(p)); });
}

TGraphOptionen TMAVOForm::GraphOptionen() const
{
  TGraphOptionen o;
  o.Interaktiv = true;
  o.MitFlanken = A_Edge->isChecked();
  o.HintergrundWeiss = A_schraffierung->isChecked();
  o.ManualTop = ManualTop;
  return o;
}

void TMAVOForm::RepaintGraph() { Repaint->RepaintGraph(); }

void TMAVOForm::RepaintGraph_()
{
  UpdateScrollbar();
  QImage& puffer = GraphPaintbox->Puffer;
  const QSize groesse = GraphPaintbox->size();
  if (puffer.size() != groesse) puffer = QImage(groesse, QImage::Format_RGB32);
  puffer.fill(Qt::white);
  QElapsedTimer uhr;
  uhr.start();
  try {
    if (ViewFrom < ViewTo) Statistik(A_Edge->isChecked(), groesse.width());
    AuswahlAktualisieren();
  } catch (const std::exception& e) {
    ZeigeMeldung(this, QString::fromStdString(e.what()));
  }
  const double stats = Millisekunden(uhr);
  {
    QPainter p(&puffer);
    PaintGraph(*this, p, QRect(QPoint(0, 0), groesse), GraphOptionen(), YMax, YMin);
  }
  qCDebug(zyvTiming, "repaint: stats %.1f ms, paint %.1f ms", stats, Millisekunden(uhr) - stats);
  // A log of one sample is the valid range 0..0: the tree and the value table follow it too.
  if (ViewFrom >= 0 && ViewFrom <= ViewTo && static_cast<size_t>(ViewTo) < Zeiten.size()) {
    ChannelTree->viewport()->update();
    StatusPanel[1]->setText(DatumZeitText(Zeiten[size_t(ViewFrom)]));
    StatusPanel[2]->setText(DatumZeitText(Zeiten[size_t(ViewTo)]));
    if (NachRepaint) NachRepaint();
  }
  GraphPaintbox->update();
  StatusBox->update();
  AenderungZeigen();
}

void TMAVOForm::UpdateScrollbar()
{
  if (Zeiten.size() <= 1) return;
  const int letzter = static_cast<int>(Zeiten.size() - 1);
  const int seite = std::max(0, ViewTo - ViewFrom);
  scrollbarSetzen_ = true;
  // Qt sizes the thumb as page step / (range + page step): the visible samples of all.
  GraphScrollbar->setRange(0, std::max(0, letzter - seite));
  GraphScrollbar->setPageStep(seite + 1);
  GraphScrollbar->setValue(ViewFrom);
  scrollbarSetzen_ = false;
  StatusBox->update();
}

void TMAVOForm::GraphScrollbarScroll()
{
  ScrollToPos(int64_t(GraphScrollbar->value()) + (ViewTo - ViewFrom) / 2);
}

void TMAVOForm::RebuildChannelTree() { ChannelTree->RebuildChannelTree(); }

void TMAVOForm::UpdateCaption() { SetzeBeschriftung(Q(FensterTitel(*this))); }

void TMAVOForm::SetzeBeschriftung(const QString& text)
{
  // "[*]" marks where Qt shows the mark; a literal one is written twice.
  QString t = text;
  t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  setWindowTitle(t + QLatin1String("[*]"));
  AenderungZeigen();
}

void TMAVOForm::VorBefehlWarten(QAction* a)
{
  // Before the command's own handler, which may change the samples a job reads.
  if (a->property("zyvWartet").toBool()) return;
  a->setProperty("zyvWartet", true);
  connect(a, &QAction::triggered, this, [this, a] {
    // Counted first: a message while waiting may run a repaint, which must not start a job.
    ++imBefehl_;
    ungueltig_.clear();
    // Zooming and scrolling change only the view: a held key does not wait for every job.
    if (!a->property("zyvNurAnsicht").toBool()) StatistikAbwarten();
  });
}

void TMAVOForm::Statistik(bool alle, int32_t breite)
{
  // A job running: its end takes its results over and repaints, which starts the next.
  if (statistik_.Laeuft()) return;
  std::vector<TKanal*> faellig = StatistikFaellig(alle, breite);
  const int64_t samples = (int64_t{ViewTo} - ViewFrom + 1) * static_cast<int64_t>(faellig.size());
  // Inside a command (or a read) the samples may change under a job: computed here, as
  // everything else the command does.
  if (faellig.empty() || samples < HintergrundAb || imBefehl_ > 0) {
    StatistikRechnen(faellig);
    return;
  }
  // A flat range stays due after its job: it is not computed again for the same parameters.
  faellig.erase(std::remove_if(faellig.begin(), faellig.end(),
                               [this](TKanal* k) { return UngueltigBekannt(k); }),
                faellig.end());
  if (faellig.empty()) return;
  statistikUhr_.start();
  // The end of a job taken over by a command meanwhile must not wait for the next one.
  const uint64_t nummer = ++auftragNummer_;
  statistik_.Starte(StatistikAuftraege(faellig), [this, nummer] {
    QMetaObject::invokeMethod(
        this, [this, nummer] { if (nummer == auftragNummer_) StatistikAbwarten(); },
        Qt::QueuedConnection);
  });
}

bool TMAVOForm::UngueltigBekannt(TKanal* k) const
{
  return std::find(ungueltig_.begin(), ungueltig_.end(),
                   std::make_tuple(k, k->StatParams, k->Zeitschritt)) != ungueltig_.end();
}

void TMAVOForm::StatistikAbwarten()
{
  if (!statistik_.Laeuft()) return;
  std::vector<TStatistikAuftrag> ergebnisse = statistik_.Abwarten();
  qCDebug(zyvTiming, "statistics: %.1f ms on the worker", Millisekunden(statistikUhr_));
  ungueltig_.clear();
  for (const TStatistikAuftrag& a : ergebnisse)
    if (!a.Gueltig) ungueltig_.emplace_back(a.Kanal, a.Vorher, a.Zeitschritt);
  try {
    StatistikUebernehmen(ergebnisse);
  } catch (const std::exception& e) {
    ZeigeMeldung(this, QString::fromStdString(e.what()));
  }
  RepaintGraph();  // the tree, the edge band and the next job, if the view moved on
}

void TMAVOForm::AenderungZeigen() { setWindowModified(Geaendert); }

void TMAVOForm::NachBefehl()
{
  imBefehl_ = std::max(imBefehl_ - 1, 0);
  ++befehle_;
  AenderungZeigen();
}

int TMAVOForm::FrageSpeichern() { return ::FrageSpeichern(this); }

bool TMAVOForm::GespeichertOderVerworfen()
{
  if (!Geaendert) return true;
  const int antwort = FrageSpeichern();
  if (antwort == QMessageBox::Cancel) return false;
  // Before any file was read there is nothing to save to: Yes lets go like No.
  if (antwort != QMessageBox::Yes || !A_Save->isEnabled()) return true;
  A_Save->trigger();
  return !Geaendert;  // a save that failed or was skipped said why and keeps the changes
}

void TMAVOForm::BegrenzeMouseIndex()
{
  const int32_t letzter = std::max<int32_t>(0, int32_t(Zeiten.size()) - 1);
  MouseIndex = std::clamp<int32_t>(MouseIndex, 0, letzter);
}

template <typename Arbeit>
auto TMAVOForm::MitFortschritt(const QString& titel, const QString& gruppe, Arbeit arbeit)
{
  const TSanduhr sanduhr;
  TProgressForm fortschritt(this);
  fortschritt.Update(0);
  fortschritt.setWindowTitle(titel);
  fortschritt.GroupBox1->setTitle(gruppe);
  fortschritt.show();
  return arbeit(std::function<void(double)>([&](double f) { fortschritt.Update(f); }));
}

bool TMAVOForm::LadeDatei(const QString& fileName)
{
  const QScopedValueRollback<int> liest(imBefehl_, imBefehl_ + 1);
  StatistikAbwarten();
  ungueltig_.clear();
  if (IstMehrpunktDatei(fileName.toStdString())) {
    const bool geoeffnet = MehrpunktOeffnen && MehrpunktOeffnen(fileName);
    if (geoeffnet) ZuletztMerken(fileName);
    return geoeffnet;
  }
  TLadeOptionen o;
  o.Breite = std::max(1, GraphPaintbox->width());
  QElapsedTimer uhr;
  uhr.start();
  const TLadeErgebnis erg =
      MitFortschritt(T(wlade), T(wlade) + " " + fileName, [&](const auto& fortschritt) {
        o.Fortschritt = fortschritt;
        return ::LadeDatei(*this, fileName.toStdString(), o);
      });
  qCDebug(zyvTiming, "read: %.1f ms, %zu rows", Millisekunden(uhr), Zeiten.size());
  for (const std::string& meldung : erg.Meldungen) ZeigeMeldung(this, Q(meldung));
  if (erg.Art != TLadeArt::Ungueltig) AuswahlAufheben();  // its samples are gone
  if (erg.Art == TLadeArt::Gelesen) {
    ZuletztMerken(fileName);
    BegrenzeMouseIndex();
    A_Save->setEnabled(true);
    A_SaveAs->setEnabled(true);
    UpdateScrollbar();
    RebuildChannelTree();
    UpdateCaption();
  }
  RepaintGraph();
  return erg.Art == TLadeArt::Gelesen || erg.Art == TLadeArt::QLG;
}

void TMAVOForm::File_OpenClick()
{
  if (!GespeichertOderVerworfen()) return;
  // A file named on the command line was opened by the start window; Open always asks.
  const QString datei =
      OeffnenDialog(this, T(wExistierendeDateiOeffnen),
                    "Logdateien (*.txt *.TXT *.?PM *.?pm);;QLG-Dateien (*.qlg *.QLG)",
                    StartOrt(QStringLiteral("Oeffnen"), QDir::currentPath()));
  OrtMerken(QStringLiteral("Oeffnen"), datei);
  if (!datei.isEmpty() && QFileInfo(datei).isFile()) LadeDatei(datei);
}

void TMAVOForm::A_SaveExecute()
{
  // A save that writes nothing says why, so that nobody takes it for saved.
  if (ViewFrom == ViewTo) {
    ZeigeMeldung(this, T(wEineZeileNichtGespeichert));
    return;
  }
  if (IstQLGDatei(Dateiname)) {
    ZeigeMeldung(this, T(wQLGNichtGespeichert));
    return;
  }
  const TSpeicherErgebnis erg =
      MitFortschritt(T(wspeichere), T(wspeichere), [&](const auto& fortschritt) {
        TSpeicherOptionen o;
        o.Fortschritt = fortschritt;
        return SpeichereDatei(*this, Dateiname, o);
      });
  if (erg.Art == TSpeicherArt::Fehler) {
    ZeigeMeldung(this, Q(erg.Meldung));
    return;
  }
  if (erg.Art == TSpeicherArt::Gespeichert) Geaendert = false;
}

void TMAVOForm::A_SaveAsExecute()
{
  const QString name = SpeichernDialog(this, T(wSpeichernUnter), "*.txt (*.txt);;QLG (*.qlg)",
                                       StartOrt(QStringLiteral("Speichern"), QDir::currentPath()),
                                       "txt");
  if (name.isEmpty()) return;
  OrtMerken(QStringLiteral("Speichern"), name);
  Dateiname = name.toStdString();
  UpdateCaption();
  A_SaveExecute();
}

void TMAVOForm::A_EdgeExecute()
{
  A_Flankenkrit->setEnabled(A_Edge->isChecked());
  RepaintGraph();
}

void TMAVOForm::PopupMenu2Popup()
{
  const TKanal* k = Kanal(AktKanal);
  if (!k) return;
  const char c = k->GetEinheitCode();
  A_TeslaGaus->setVisible(c == 'B' || c == 'b');
  A_HFumrechnen->setVisible(c == 'U' || c == 'u');
  A_KEinheit->setVisible(c != 'U' && c != 'u');
  M_MikroWatt->setEnabled(c == 'P');
}

void TMAVOForm::closeEvent(QCloseEvent* e)
{
  if (GespeichertOderVerworfen()) {
    ZustandSpeichern();
    e->accept();
  } else {
    e->ignore();
  }
}

void TMAVOForm::dragEnterEvent(QDragEnterEvent* e)
{
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TMAVOForm::dropEvent(QDropEvent* e)
{
  const auto urls = e->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  const QString datei = urls.first().toLocalFile();
  if (!QFileInfo(datei).isFile()) return;
  e->acceptProposedAction();
  if (GespeichertOderVerworfen()) LadeDatei(datei);
}
