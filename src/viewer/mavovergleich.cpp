// Before and after in the viewer: File › Compare with opens a second log as the reference of
// the open one, read only; its curves stand pale behind the log's own, and a panel under the
// channel tree gives before, after and the change over the visible range.

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "berichtformat.h"
#include "berichtvergleich.h"
#include "beschaeftigt.h"
#include "gedaechtnis.h"
#include "logleser.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "radiogruppe.h"
#include "sprache.h"
#include "statistik.h"
#include "zeitmessung.h"

namespace {

QString T(TWord w)
{
  return Q(Sprachtext(w));
}

// The en dash stands in every cell that has no value.
constexpr QChar Strich(0x2013);

// How the reference is shifted: by day (the default), by start, or by seconds typed.
class TAusrichtungF : public QDialog {
 public:
  explicit TAusrichtungF(QWidget* parent) : QDialog(parent)
  {
    // The title is the menu text with its ellipsis removed.
    setWindowTitle(T(wVergleichenMit).remove(QStringLiteral("...")));
    auto* layout = new QVBoxLayout(this);
    Art = new TRadioGruppe(T(wAusrichtung), this);
    Art->setObjectName(QStringLiteral("Ausrichtung"));
    Art->SetItems({T(wAusrichtungTag), T(wAusrichtungStart), T(wAusrichtungSekunden)});
    Art->SetItemIndex(0);
    layout->addWidget(Art);
    Sekunden = new QLineEdit(QStringLiteral("0"), this);
    Sekunden->setObjectName(QStringLiteral("Sekunden"));
    // The seconds field is enabled only while the third choice, index 2, is selected.
    Sekunden->setEnabled(false);
    layout->addWidget(Sekunden);
    connect(Art, &TRadioGruppe::Geaendert, this,
            [this] { Sekunden->setEnabled(Art->ItemIndex() == 2); });
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
  }
  // The choice; nothing for seconds that are no number.
  std::optional<TAusrichtung> Ausrichtung() const
  {
    // Index 1 aligns by start and index 2 by typed seconds; anything else aligns by day.
    switch (Art->ItemIndex()) {
      case 1:
        return TAusrichtung{TAusrichtungsArt::Start, 0};
      case 2: {
        // The decimal comma of the German, French and Spanish keyboard as well.
        const QString s = Sekunden->text().trimmed().replace(',', '.');
        // LiesAusrichtung gives no value for text that is not a number. "1,5" is read as "1.5".
        return LiesAusrichtung(s.toStdString());
      }
      default:
        return TAusrichtung{TAusrichtungsArt::Tag, 0};
    }
  }
  TRadioGruppe* Art;
  QLineEdit* Sekunden;
};

QString Kanalliste(const TMessung& m, const std::vector<int32_t>& kanaele)
{
  QStringList namen;
  // Channel titles joined with commas, for the note on channels without a partner.
  for (int32_t i : kanaele) namen << KanalTitel(*m.Kanal(i));
  return namen.join(QStringLiteral(", "));
}

}  // namespace

void TMAVOForm::VerbindeVergleich()
{
  // The panel's children are found again later by object name, so these names must stay as they
  // are.
  VergleichsPanel = new QGroupBox(T(wVorherNachher), Panel1);
  VergleichsPanel->setObjectName(QStringLiteral("VergleichsPanel"));
  auto* layout = new QVBoxLayout(VergleichsPanel);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* kopf = new QLabel(VergleichsPanel);
  kopf->setObjectName(QStringLiteral("VergleichsKopf"));
  kopf->setWordWrap(true);
  layout->addWidget(kopf);
  auto* tabelle = new QTreeWidget(VergleichsPanel);
  tabelle->setObjectName(QStringLiteral("Vergleichstabelle"));
  tabelle->setColumnCount(4);
  tabelle->setHeaderLabels({QString(), T(wVorher), T(wNachher), T(wAenderung)});
  tabelle->setRootIsDecorated(false);
  tabelle->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(tabelle, 1);
  auto* ohne = new QLabel(VergleichsPanel);
  ohne->setObjectName(QStringLiteral("OhnePartner"));
  ohne->setWordWrap(true);
  layout->addWidget(ohne);
  auto* schliessen = new QPushButton(T(wVergleichBeenden), VergleichsPanel);
  connect(schliessen, &QPushButton::clicked, A_VergleichBeenden, &QAction::trigger);
  layout->addWidget(schliessen);
  // The panel is added with stretch 1 below the tree and stays hidden until a reference is open.
  static_cast<QVBoxLayout*>(Panel1->layout())->addWidget(VergleichsPanel, 1);
  VergleichsPanel->hide();

  vergleichUhr_.setSingleShot(true);
  // This is a single-shot 250 ms delay. Each restart from VergleichAktualisieren pushes the
  // filling back until the view has rested that long.
  vergleichUhr_.setInterval(250);
  connect(&vergleichUhr_, &QTimer::timeout, this, [this] {
    // Not inside a command or a read: they change what the figures are of.
    if (Beschaeftigt() || imBefehl_ > 0)
      vergleichUhr_.start();
    else
      VergleichsTabelleFuellen();
  });
  connect(A_Vergleichen, &QAction::triggered, this, [this] { A_VergleichenExecute(); });
  connect(A_VergleichBeenden, &QAction::triggered, this, [this] { VergleichBeenden(); });
}

void TMAVOForm::A_VergleichenExecute()
{
  // A busy viewer or an empty log opens no dialog.
  if (Beschaeftigt() || Zeiten.empty()) return;
  const QString datei = OeffnenDialog(this, T(wReferenzDatei), "Logdateien (*.txt *.TXT)",
                                      StartOrt(QStringLiteral("Vergleich"), QDir::currentPath()));
  if (datei.isEmpty()) return;
  OrtMerken(QStringLiteral("Vergleich"), datei);
  TAusrichtungF wahl(this);
  if (ZeigeModal(wahl) != QDialog::Accepted) return;
  const std::optional<TAusrichtung> a = wahl.Ausrichtung();
  // Seconds that are not a number give a message and open nothing.
  if (!a) {
    ZeigeMeldung(this, T(wAusrichtungUngueltig));
    return;
  }
  VergleichOeffnen(datei, *a);
}

bool TMAVOForm::VergleichOeffnen(const QString& datei, const TAusrichtung& a)
{
  if (Beschaeftigt()) return false;
  // The reference is read into a TMessung of its own; the viewer's log is untouched.
  auto ref = std::make_unique<TMessung>(1);
  const TLadeErgebnis erg = LiesMitFortschritt(*ref, datei);
  // A cancelled read returns silently; the read's messages are shown in every other case.
  if (erg.Art == TLadeArt::Abgebrochen) return false;
  for (const std::string& meldung : erg.Meldungen) ZeigeMeldung(this, Q(meldung));
  if (erg.Art != TLadeArt::Gelesen || ref->Zeiten.empty()) {
    // Only these two kinds get the invalid-file message; other failures rely on the messages
    // already shown.
    if (erg.Art == TLadeArt::Mehrpunkt || erg.Art == TLadeArt::QLG)
      ZeigeMeldung(this, T(wungueltigedatei));
    return false;
  }
  // Refused before anything changes: a reference that pairs no channel or shares no time
  // would show nothing.
  const TVergleich v = Vergleiche(*ref, *this, a, 0, int32_t(Zeiten.size()) - 1, std::nullopt);
  if (v.Zuordnung.Paare.empty()) {
    ZeigeMeldung(this, T(wKeinPartner));
    return false;
  }
  if (v.Gemeinsam.Leer) {
    ZeigeMeldung(this, T(wKeineGemeinsameZeit));
    return false;
  }
  // State changes only after both checks pass. graphReferenz_ holds a raw pointer into Referenz,
  // which is why VergleichBeenden clears it before resetting Referenz.
  Referenz = std::move(ref);
  ReferenzAusrichtung = a;
  graphReferenz_ = TGraphReferenz{};
  graphReferenz_.Messung = Referenz.get();
  graphReferenz_.VerschiebungMSek = v.Verschiebung;
  for (const TKanalPaar& p : v.Zuordnung.Paare)
    graphReferenz_.Paare.push_back({p.Vorher, p.Nachher});
  // Clearing the stored state makes the next VergleichAktualisieren recompute.
  vergleichStand_.clear();
  A_VergleichBeenden->setEnabled(true);
  VergleichsPanel->show();
  // Room for four columns of figures beside the tree.
  const QList<int> breiten = Splitter->sizes();
  splitterVorVergleich_.clear();
  // The left pane is widened to 440 only if it is narrower and both panes together exceed 880. For
  // example, 300 and 900 become 440 and 760, and the old sizes are kept for restoring.
  if (breiten.size() == 2 && breiten[0] < 440 && breiten[0] + breiten[1] > 880) {
    splitterVorVergleich_ = breiten;
    Splitter->setSizes({440, breiten[0] + breiten[1] - 440});
  }
  RepaintGraph();
  return true;
}

void TMAVOForm::VergleichBeenden()
{
  if (!Referenz) return;
  graphReferenz_ = TGraphReferenz{};
  vergleichUhr_.stop();
  Referenz.reset();
  vergleichStand_.clear();
  A_VergleichBeenden->setEnabled(false);
  VergleichsPanel->hide();
  // The sizes are restored only if they were changed on opening.
  if (!splitterVorVergleich_.isEmpty()) Splitter->setSizes(splitterVorVergleich_);
  splitterVorVergleich_.clear();
  RepaintGraph();
}

void TMAVOForm::VergleichAktualisieren()
{
  // Pairs follow the channels as they are now: a command may have renamed, converted or
  // deleted one since the reference was opened.
  std::vector<int64_t> stand{ViewFrom, ViewTo, KanalAnzahl()};
  for (const auto& k : Kanaele)
    stand.insert(stand.end(),
                 {int64_t(k->WerteStand()), int64_t(k->EinheitCode),
                  int64_t(std::hash<std::string>{}(k->Name + '\n' + k->GetEinheit()))});
  if (stand == vergleichStand_) return;
  vergleichStand_ = stand;
  // The pairs and the shift cost nothing: the graph has them at once.
  graphReferenz_.VerschiebungMSek = VerschiebungMSek(*Referenz, *this, ReferenzAusrichtung);
  graphReferenz_.Paare.clear();
  for (const TKanalPaar& p : OrdneKanaeleZu(*Referenz, *this).Paare)
    graphReferenz_.Paare.push_back({p.Vorher, p.Nachher});
  // The figures of a long view wait until scrolling and zooming rest; till then the panel shows
  // the earlier ones in grey.
  const int64_t samples =
      (int64_t{ViewTo} - ViewFrom + 1) * 2 * int64_t(graphReferenz_.Paare.size());
  if (samples >= HintergrundAb) {
    // The disabled table shows the earlier figures in grey until the delay runs out.
    VergleichsPanel->findChild<QTreeWidget*>(QStringLiteral("Vergleichstabelle"))
        ->setEnabled(false);
    vergleichUhr_.start();
    return;
  }
  // A pending delay is stopped so a short view is not filled a second time.
  vergleichUhr_.stop();
  VergleichsTabelleFuellen();
}

void TMAVOForm::VergleichsTabelleFuellen()
{
  if (!Referenz) return;
  QElapsedTimer uhr;
  uhr.start();
  const TVergleich v =
      Vergleiche(*Referenz, *this, ReferenzAusrichtung, ViewFrom, ViewTo, std::nullopt);
  qCDebug(zyvTiming, "comparison: %.1f ms", Millisekunden(uhr));

  auto* kopf = VergleichsPanel->findChild<QLabel*>(QStringLiteral("VergleichsKopf"));
  QString text = T(wReferenzDatei) + ": " + QFileInfo(Q(Referenz->Dateiname)).fileName() + '\n' +
                 AusrichtungsText(v) + '\n';
  const TUeberlappung& u = v.Gemeinsam;
  // The compared time runs between the log's own samples at the overlap's after-indices.
  text += u.Leer ? T(wKeineGemeinsameZeit)
                 : T(wVerglicheneZeit) + ": " + BerichtDatumZeit(Zeiten[size_t(u.NachherVon)]) +
                       QStringLiteral(" \u2013 ") + BerichtDatumZeit(Zeiten[size_t(u.NachherBis)]);
  kopf->setText(text);
  auto* tabelle = VergleichsPanel->findChild<QTreeWidget*>(QStringLiteral("Vergleichstabelle"));
  tabelle->clear();
  tabelle->setEnabled(true);
  // massnamen[i] labels Vergleichsmasse[i], so both must keep the same order and length.
  const QString massnamen[] = {T(wmaximum), T(wmittelwert), T(wP95Zeit),
                               Q(SprachtextMit(wUeberRichtwert, {"1"})),
                               Q(SprachtextMit(wUeberRichtwert, {"2"}))};
  for (const TVergleichsZeile& z : v.Zeilen) {
    const TKanal& k = *Kanal(z.Paar.Nachher);
    auto* name = new QTreeWidgetItem(tabelle, {KanalTitel(k)});
    name->setForeground(0, QFarbe(k.Farbe));
    QFont fett = name->font(0);
    fett.setBold(true);
    name->setFont(0, fett);
    for (size_t i = 0; i < std::size(Vergleichsmasse); ++i) {
      const TVergleichsmass m = Vergleichsmasse[i];
      const std::optional<double> a = Messwert(z.Vorher, m), b = Messwert(z.Nachher, m);
      // The two above-threshold measures are shares and are shown as percentages without a unit.
      const bool anteil = m == vm_above_t1 || m == vm_above_t2;
      const auto zahl = [&](const std::optional<double>& x) {
        if (!x) return QString(Strich);
        return anteil ? Prozent(*x) : StatistikZahl(k, *x) + ' ' + Q(k.GetEinheit());
      };
      auto* zeile = new QTreeWidgetItem(
          tabelle, {massnamen[i], zahl(a), zahl(b), AenderungsText(Aenderung(a, b, m), m)});
      for (int s = 1; s < 4; ++s) zeile->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    }
    const auto note = [](const TBewertung& b) {
      static const TWord namen[4] = {wBandKeine, wBandLeicht, wBandStark, wBandExtrem};
      // A grade appears only with shares and a note of at least 0. The note is clamped to 0..3 to
      // index the four names.
      return b.MitAnteilen() && b.Note >= 0 ? T(namen[std::clamp(b.Note, 0, 3)]) : QString(Strich);
    };
    auto* zeile = new QTreeWidgetItem(tabelle, {T(wEinstufung), note(z.Vorher), note(z.Nachher)});
    if (z.Nachher.MitAnteilen()) zeile->setBackground(2, QFarbe(Bandfarbe(z.Nachher.Note)));
    if (z.Vorher.MitAnteilen()) zeile->setBackground(1, QFarbe(Bandfarbe(z.Vorher.Note)));
  }
  QStringList ohne;
  // Channels without a partner on either side are listed; the label is hidden when there are none.
  if (!v.Zuordnung.NurVorher.empty())
    ohne << Q(SprachtextMit(wOhnePartnerVorher,
                            {Kanalliste(*Referenz, v.Zuordnung.NurVorher).toStdString()}));
  if (!v.Zuordnung.NurNachher.empty())
    ohne << Q(SprachtextMit(wOhnePartnerNachher,
                            {Kanalliste(*this, v.Zuordnung.NurNachher).toStdString()}));
  auto* ohneText = VergleichsPanel->findChild<QLabel*>(QStringLiteral("OhnePartner"));
  ohneText->setText(ohne.join('\n'));
  ohneText->setVisible(!ohne.isEmpty());
}
