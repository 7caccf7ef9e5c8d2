// The viewer's actions and menus: every command, its shortcut and where it appears.

#include <QActionGroup>
#include <QMenuBar>

#include "berichtangabenf.h"
#include "mavoform.h"
#include "malen.h"
#include "modal.h"
#include "sprache.h"
#include "ueber.h"

namespace {
// Looks up the language text for a word id.
QString T(TWord w) { return Q(Sprachtext(w)); }
}  // namespace

// Creates a window-wide action owned by the form. Adding it to the form is what makes its shortcut
// work even when it sits in no open menu.
QAction* TMAVOForm::Aktion(const QString& text, const QKeySequence& taste)
{
  auto* a = new QAction(text, this);
  // Connected before any handler the caller adds. Qt runs slots in connection order, so the wait
  // always comes before the command itself.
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
  // Each zoom direction gets two keys; the factor passed to RelZoom differs by direction.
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
  A_Berichtangaben = Aktion(T(wBerichtangaben) + "...");
  A_Vergleichen = Aktion(T(wVergleichenMit));
  A_VergleichBeenden = Aktion(T(wVergleichBeenden));
  A_Vergleichen->setEnabled(false);
  A_VergleichBeenden->setEnabled(false);
  // Connected after Aktion, so it too runs after VorBefehlWarten's wait.
  connect(A_Berichtangaben, &QAction::triggered, this, [this] { BerichtAngabenBearbeiten(this); });
  A_AuswahlKopieren = Aktion(T(wAuswahlStatistikKopieren));
  A_AuswahlZoom = Aktion(T(wAufAuswahlZoomen));
  A_AuswahlZoom->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  A_AuswahlAufheben = Aktion(T(wAuswahlAufheben), QKeySequence(Qt::Key_Escape));
  // Stay disabled until AuswahlSetzen finds a selection; AuswahlAufheben disables them again.
  for (QAction* a : {A_AuswahlKopieren, A_AuswahlZoom, A_AuswahlAufheben}) a->setEnabled(false);

  A_Save->setEnabled(false);
  A_SaveAs->setEnabled(false);
  A_SK_Auto->setCheckable(true);
  A_SK_Manu->setCheckable(true);
  // A QActionGroup is exclusive by default, so checking one scale mode unchecks the other.
  auto* skala = new QActionGroup(this);
  skala->addAction(A_SK_Auto);
  skala->addAction(A_SK_Manu);
  A_SK_Auto->setChecked(true);
  A_Edge->setCheckable(true);
  A_schraffierung->setCheckable(true);
  A_Flankenkrit->setEnabled(false);
  A_HFumrechnen->setVisible(false);
  A_KEinheit->setVisible(false);
  // A_TeslaGausExecute passes this tag to TeslaGaussUmschalten and stores whatever tag comes back.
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
    // The automatic scale handler writes -1 to ManualTop before repainting.
    ManualTop = -1;
    RepaintGraph();
    A_SK_Auto->setChecked(true);
  });
  connect(A_SK_Manu, &QAction::triggered, this, [this] { A_SK_ManuExecute(); });
  connect(A_Edge, &QAction::triggered, this, [this] { A_EdgeExecute(); });
  connect(A_schraffierung, &QAction::triggered, this, [this] { RepaintGraph(); });
  connect(A_About, &QAction::triggered, this, [this] {
    // A stack object, so it is destroyed when the modal call returns.
    TAboutForm about(this);
    ZeigeModal(about);
  });
}

// Needs ErzeugeAktionen to have run first, and GraphPaintbox and ChannelTree to exist, since all
// of them are dereferenced here.
void TMAVOForm::ErzeugeMenues()
{
  QMenuBar* leiste = menuBar();
  QMenu* datei = leiste->addMenu(T(wdatei));
  datei->addAction(A_Open);
  M_Zuletzt = datei->addMenu(T(wZuletztGeoeffnet));
  UmfrageMenue(datei);
  datei->addActions({A_Save, A_SaveAs});
  datei->addSeparator();
  datei->addActions({A_Vergleichen, A_VergleichBeenden});
  datei->addSeparator();
  datei->addActions({A_BildExport, A_DatenExport, A_Bericht, A_Druckvorschau, A_Drucken});
  datei->addAction(A_Berichtangaben);
  datei->addSeparator();
  datei->addAction(A_Quit);

  QMenu* bearbeiten = leiste->addMenu(T(wbearbeiten));
  bearbeiten->addActions({A_CopyAll, A_CopyImage, A_CopyHisto, A_CopyHistoDate,
                          A_DeleteVisibleComments, A_Ueberschrift});
  // Created straight on the menu rather than through Aktion. It therefore gets no VorBefehlWarten
  // wait and isn't added to the form; VerbindeBefehle connects it to A_SettimeExecute.
  M_Zeitsetzen = bearbeiten->addAction(T(wZeitsetzen) + "...");
  bearbeiten->addSeparator();
  bearbeiten->addActions({A_AuswahlKopieren, A_AuswahlAufheben});

  QMenu* ansicht = leiste->addMenu(T(wAnsicht));
  // A_Edge, A_Flankenkrit and A_DeleteVisibleComments also appear under Extras. They are the same
  // QAction objects, so the checked and enabled state is shared between both menus.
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
  // The Kanal menu and PopupMenu2 both run PopupMenu2Popup before showing, so both are prepared
  // the same way.
  connect(M_Kanal, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });

  QMenu* extras = leiste->addMenu(T(wExtras));
  extras->addActions({A_Edge, A_Flankenkrit, A_DeleteVisibleComments, A_KMLerzeugen2,
                      A_Wertetabelle});

  QMenu* hilfe = leiste->addMenu(T(wHilfe));
  hilfe->addAction(A_About);

  // The graph's popup. VerbindeAuswahl later appends the selection actions, and VerbindeBefehle
  // connects its aboutToShow, so both have to run after this.
  PopupMenuP = new QMenu(this);
  PopupMenuP->addAction(A_Comment);
  K_loesch = PopupMenuP->addAction(T(wloeschen));
  K_loesch->setShortcut(QKeySequence(Qt::Key_L));
  // -1 means no comment is offered: K_loeschClick returns on a negative value, and PopupMenuPPopup
  // sets the real position.
  K_loesch->setData(-1);
  PopupMenuP->addAction(A_Ueberschrift);
  GraphPaintbox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GraphPaintbox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuP->popup(GraphPaintbox->mapToGlobal(p)); });

  PopupMenu2 = new QMenu(this);
  PopupMenu2->addActions({A_HFumrechnen, A_Flankenkrit, A_KEinheit, A_TeslaGaus, A_KRename,
                          A_KDelete, A_CopyHisto, A_CopyHistoDate, A_KFarbeaendern});
  M_MikroWatt = PopupMenu2->addAction(T(wMikroWattInMilliVolt));
  M_MikroWatt->setEnabled(false);
  connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
  ChannelTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ChannelTree, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(ChannelTree->viewport()->mapToGlobal(p)); });
}

void TMAVOForm::VorBefehlWarten(QAction* a)
{
  // Before the command's own handler, which may change the samples a job reads.
  if (a->property("zyvWartet").toBool()) return;
  a->setProperty("zyvWartet", true);
  connect(a, &QAction::triggered, this, [this, a] {
    // Counted first: a message while waiting may run a repaint, which must not start a job.
    ++imBefehl_;
    // Runs on every triggered action, view-only ones included, before any of the checks below.
    ungueltig_.clear();
    // Zooming and scrolling change only the view: a held key does not wait for every job.
    if (!a->property("zyvNurAnsicht").toBool()) {
      // Waits for pending statistics and selection jobs, so the command's handler doesn't change
      // data those jobs read.
      StatistikAbwarten();
      AuswahlAbwarten();
    }
  });
}

