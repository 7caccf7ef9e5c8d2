/*
 * Builds the viewer window and runs its repaint loop. The constructor lays out the channel tree,
 * the graph, the scroll bar and the status box, wires the tree's callbacks and connects each
 * action in three stages: a wait for the statistics job first, then its handlers, and NachBefehl
 * last. RepaintGraph only asks the repaint controller; the controller later calls RepaintGraph_,
 * which computes statistics and the selection, paints into the paint box's buffer, then refreshes
 * the tree, the time panels and the NachRepaint hook. The destructor waits for both background
 * jobs before the channels they read are freed.
 */
#include "mavoform.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "ansicht.h"
#include "beschaeftigt.h"
#include "logleser.h"
#include "malen.h"
#include "modal.h"
#include "sprache.h"
#include "zeitmessung.h"

namespace {
QString T(TWord w) { return Q(Sprachtext(w)); }
}  // namespace

TMAVOForm::TMAVOForm(QWidget* parent) : QMainWindow(parent)
{
  // The width of 1432 equals the two splitter sizes set below, 250 + 1182.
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
  // This page step holds only until UpdateScrollbar sets it from the view.
  GraphScrollbar->setPageStep(30);
  GraphScrollbar->setFocusPolicy(Qt::NoFocus);
  rechts->addWidget(GraphPaintbox, 1);
  rechts->addWidget(GraphScrollbar);
  Splitter->addWidget(Panel1);
  Splitter->addWidget(RightPanel);
  // Only the graph side grows when the window widens; the channel panel keeps its width.
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({250, 1182});
  senkrecht->addWidget(Splitter, 1);
  StatusBox = new TStatusBox(*this, MouseIndex, zentral);
  senkrecht->addWidget(StatusBox);
  setCentralWidget(zentral);

  // The status bar is not shown; its panels still receive the texts.
  StatusBar1 = new QStatusBar(this);
  // Panels 1 and 2 receive the start and end times of the view in RepaintGraph_.
  for (int i = 0; i < 3; ++i) {
    StatusPanel[i] = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel[i]);
  }
  StatusBar1->setVisible(false);

  Repaint = new TRepaintSteuerung([this] { RepaintGraph_(); }, this);
  MouseMoveTimer.setSingleShot(true);
  // Single shot, so the 100 ms wait counts from the last time the timer was started.
  MouseMoveTimer.setInterval(100);
  connect(&MouseMoveTimer, &QTimer::timeout, this, [this] { MouseMoveTimerTimer(); });

  GraphPaintbox->installEventFilter(this);
  connect(GraphPaintbox, &TNeuPaintbox::Resized, this, [this] { RepaintGraph(); });
  connect(GraphScrollbar, &QScrollBar::valueChanged, this, [this] {
    // Values set by UpdateScrollbar raise valueChanged too; the flag keeps them from scrolling the
    // view a second time.
    if (!scrollbarSetzen_) GraphScrollbarScroll();
  });
  connect(GraphScrollbar, &QScrollBar::actionTriggered, this, [this](int aktion) {
    // The page step sizes the thumb; a click beside it moves by the viewer's own step.
    if (Zeiten.empty()) return;
    // The step comes from the view and the last index, not from the page step, which
    // UpdateScrollbar uses to size the thumb.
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
    // A channel is pending while a job runs and its statistics were made with parameters other
    // than its present ones.
    return statistik_.Laeuft() && Kanal(i) && Kanal(i)->Stats.Params != Kanal(i)->StatParams;
  };
  ChannelTree->StatistikUngueltig = [this](int i) { return Kanal(i) && UngueltigBekannt(Kanal(i)); };

  ErzeugeAktionen();
  ErzeugeMenues();
  // Connected before the handlers that the Verbinde calls add below, so the wait comes first. Only
  // actions existing at this point get it.
  for (QAction* a : findChildren<QAction*>()) VorBefehlWarten(a);
  for (QAction* a : {A_Zoom_p, A_Zoom_m, A_Left, A_Right, A_Viewall})
    a->setProperty("zyvNurAnsicht", true);
  VerbindeBefehle();
  VerbindeExporte();
  VerbindeBerichte();
  VerbindeVergleich();
  VerbindeAuswahl();
  VerbindeZustand();
  // Connected after every handler, so that it runs when the command is done.
  for (QAction* a : findChildren<QAction*>())
    connect(a, &QAction::triggered, this, [this] { NachBefehl(); });

  AktKanal = -1;
  ManualTop = -1;
  ViewFrom = 0;
  // ViewTo −1 below ViewFrom 0 is an empty view: RepaintGraph_ skips the statistics and the tree
  // and time updates until a log is read.
  ViewTo = -1;
  Angezeigt.fill(false);
  MausModus = mh_none;
  Geaendert = false;
  SetzeBeschriftung(QStringLiteral("ZYVsee"));
}

TMAVOForm::~TMAVOForm()
{
  // The jobs read the samples freed here.
  statistik_.Abwarten();
  try {
    // Exceptions from the selection job are swallowed so that the destructor never throws.
    auswahlJob_.Abwarten();
  } catch (const std::exception&) {
  }
  // The tree is emptied before the channels it shows are freed.
  ChannelTree->clear();
  ClearKanaele();
}

TGraphOptionen TMAVOForm::GraphOptionen() const
{
  TGraphOptionen o;
  o.Interaktiv = true;
  o.MitFlanken = A_Edge->isChecked();
  o.HintergrundWeiss = A_schraffierung->isChecked();
  o.ManualTop = ManualTop;
  // The reference curves are drawn only while a comparison is open.
  if (Referenz) o.Referenz = &graphReferenz_;
  return o;
}

void TMAVOForm::RepaintGraph() { Repaint->RepaintGraph(); }

void TMAVOForm::RepaintGraph_()
{
  // While a read or save runs, the request is re-issued instead of painting, so the repaint
  // happens once the window is free.
  if (Beschaeftigt()) {  // after the read or the save
    RepaintGraph();
    return;
  }
  UpdateScrollbar();
  QImage& puffer = GraphPaintbox->Puffer;
  const QSize groesse = GraphPaintbox->size();
  // The buffer is reallocated only when the size changed; it is cleared to white on every repaint.
  if (puffer.size() != groesse) puffer = QImage(groesse, QImage::Format_RGB32);
  puffer.fill(Qt::white);
  QElapsedTimer uhr;
  uhr.start();
  try {
    // Statistics need at least two samples in view. A failure here is shown as a message and
    // painting still goes on.
    if (ViewFrom < ViewTo) Statistik(A_Edge->isChecked(), groesse.width());
    AuswahlAktualisieren();
  } catch (const std::exception& e) {
    ZeigeMeldung(this, QString::fromStdString(e.what()));
  }
  // The reference pairs are brought up to date before PaintGraph draws the curves.
  if (Referenz) VergleichAktualisieren();  // its pairs follow the channels before they are drawn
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
  // With no sample or only one, the scroll bar is left as it is.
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
  // Scrolls to the middle of the view. For example, value 300 with a span of 99 centres on 349.
  ScrollToPos(int64_t(GraphScrollbar->value()) + (ViewTo - ViewFrom) / 2);
}

void TMAVOForm::RebuildChannelTree() { ChannelTree->RebuildChannelTree(); }

void TMAVOForm::UpdateCaption() { SetzeBeschriftung(Q(FensterTitel(*this))); }

void TMAVOForm::SetzeBeschriftung(const QString& text)
{
  // "[*]" marks where Qt shows the mark; a literal one is written twice.
  QString t = text;
  // For example, "a[*]b" becomes "a[*][*]b[*]", so only the appended mark shows the changed state.
  t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  setWindowTitle(t + QLatin1String("[*]"));
  AenderungZeigen();
}

void TMAVOForm::AenderungZeigen() { setWindowModified(Geaendert); }

void TMAVOForm::NachBefehl()
{
  // Never below zero, even for actions that did not raise the count.
  imBefehl_ = std::max(imBefehl_ - 1, 0);
  ++befehle_;
  AenderungZeigen();
}

void TMAVOForm::BegrenzeMouseIndex()
{
  // With no rows, the last index is taken as 0, so MouseIndex becomes 0.
  const int32_t letzter = std::max<int32_t>(0, int32_t(Zeiten.size()) - 1);
  MouseIndex = std::clamp<int32_t>(MouseIndex, 0, letzter);
}

void TMAVOForm::A_EdgeExecute()
{
  // The edge criteria can only be set while edges are shown.
  A_Flankenkrit->setEnabled(A_Edge->isChecked());
  RepaintGraph();
}

void TMAVOForm::PopupMenu2Popup()
{
  const TKanal* k = Kanal(AktKanal);
  if (!k) return;
  // The unit code of the current channel decides which conversions the menu offers.
  const char c = k->GetEinheitCode();
  A_TeslaGaus->setVisible(c == 'B' || c == 'b');
  A_HFumrechnen->setVisible(c == 'U' || c == 'u');
  A_KEinheit->setVisible(c != 'U' && c != 'u');
  M_MikroWatt->setEnabled(c == 'P');
}

void TMAVOForm::closeEvent(QCloseEvent* e)
{
  // Closing is refused outright while busy; the user must wait or cancel first.
  if (Beschaeftigt()) {  // a read or a save runs: it ends first, or is cancelled
    e->ignore();
    return;
  }
  if (GespeichertOderVerworfen()) {
    // The state is saved only when the window really closes.
    ZustandSpeichern();
    e->accept();
  } else {
    e->ignore();
  }
}

