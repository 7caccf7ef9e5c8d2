/*
 * Builds a value table from the viewer's measurement, with the settings in a left column and the
 * resulting delimited text in a read-only memo on the right. Every change of a radio group or spin
 * box ends in Berechnen, which reads the settings through Optionen and passes them with
 * Hauptfenster to BerechneWerttabelle. Berechnen keeps the rows, the cell values and the column
 * channels, then refreshes the memo, the title and the multi-point button. FormShow sets texts and
 * defaults and finishes with a computation, so the dialog is consistent even while Hauptfenster is
 * still null. MPMButtonClick reuses the kept rows and cells, so it depends on the last Berechnen.
 */
#include "werttabf.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "beschaeftigt.h"
#include "einheiten.h"
#include "malen.h"
#include "mavompform.h"
#include "radiogruppe.h"
#include "sprache.h"

namespace {

// Looks up the language text of a word and converts it to a QString.
QString T(TWord w)
{
  return Q(Sprachtext(w));
}

// A seconds field in steps of a tenth; QDoubleSpinBox clamps values outside von..bis.
QDoubleSpinBox* Sekundenfeld(QWidget* parent, double von, double bis, double wert)
{
  auto* e = new QDoubleSpinBox(parent);
  e->setRange(von, bis);
  e->setSingleStep(0.1);
  e->setDecimals(1);
  e->setValue(wert);
  return e;
}

}  // namespace

TWerttabF::TWerttabF(QWidget* parent) : QDialog(parent)
{
  resize(640, 714);
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  haupt->addLayout(oben, 1);

  EinstellungenGB = new QGroupBox(this);
  auto* links = new QVBoxLayout(EinstellungenGB);
  WertArtRG = new TRadioGruppe(QString(), EinstellungenGB);
  Zeitpunkt = new TRadioGruppe(QString(), EinstellungenGB);
  links->addWidget(WertArtRG);
  links->addWidget(Zeitpunkt);
  auto* offsetZeile = new QHBoxLayout;
  OffsetL = new QLabel(EinstellungenGB);
  // The delay may be negative, from -100 to 100 s, and starts at -3.0 s.
  OffsetEdit = Sekundenfeld(EinstellungenGB, -100, 100, -3.0);
  offsetZeile->addWidget(OffsetL);
  offsetZeile->addWidget(OffsetEdit);
  offsetZeile->addWidget(new QLabel(QStringLiteral("s"), EinstellungenGB));
  links->addLayout(offsetZeile);
  DauerBox = new QWidget(EinstellungenGB);
  auto* dauerZeile = new QHBoxLayout(DauerBox);
  dauerZeile->setContentsMargins(0, 0, 0, 0);
  OffsetLE = new QLabel(DauerBox);
  // The duration row stays hidden until WertArtRGClick finds a value kind other than the first.
  DauerE = Sekundenfeld(DauerBox, 0, 100, 2.9);
  dauerZeile->addWidget(OffsetLE);
  dauerZeile->addWidget(DauerE);
  dauerZeile->addWidget(new QLabel(QStringLiteral("s"), DauerBox));
  DauerBox->setVisible(false);
  links->addWidget(DauerBox);
  TrennerGB = new TRadioGruppe(QString(), EinstellungenGB);
  DecSeparator = new TRadioGruppe(QString(), EinstellungenGB);
  // Index 0 is the comma and index 1 the point, as Optionen and FormShow read them.
  DecSeparator->SetItems({QStringLiteral(","), QStringLiteral(".")});
  links->addWidget(TrennerGB);
  links->addWidget(DecSeparator);
  links->addStretch(1);
  oben->addWidget(EinstellungenGB);

  WerteGB = new QGroupBox(this);
  auto* rechts = new QVBoxLayout(WerteGB);
  WerteMemo = new QPlainTextEdit(WerteGB);
  WerteMemo->setReadOnly(true);
  WerteMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  WerteMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  WerteMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rechts->addWidget(WerteMemo);
  oben->addWidget(WerteGB, 1);

  auto* unten = new QHBoxLayout;
  MPMButton = new QPushButton(this);
  SchliessenButton = new QPushButton(QDialog::tr("Close"), this);
  unten->addWidget(MPMButton);
  unten->addStretch(1);
  unten->addWidget(SchliessenButton);
  haupt->addLayout(unten);

  FormShow();  // texts and defaults, also for a window that is never shown

  connect(WertArtRG, &TRadioGruppe::Geklickt, this, [this] { WertArtRGClick(); });
  connect(DecSeparator, &TRadioGruppe::Geklickt, this, [this] { WertArtRGClick(); });
  connect(TrennerGB, &TRadioGruppe::Geklickt, this, [this] { EinstellungenGBClick(); });
  connect(Zeitpunkt, &TRadioGruppe::Geklickt, this, [this] { EinstellungenGBClick(); });
  connect(OffsetEdit, &QDoubleSpinBox::valueChanged, this, [this] { OffsetEditChange(); });
  connect(DauerE, &QDoubleSpinBox::valueChanged, this, [this] { OffsetEditChange(); });
  connect(MPMButton, &QPushButton::clicked, this, [this] { MPMButtonClick(); });
  connect(SchliessenButton, &QPushButton::clicked, this, &QDialog::close);
}

void TWerttabF::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Only a show requested by the program resets texts and defaults, which also undoes the user's
  // choices. A spontaneous show, such as restoring a minimized window, keeps them.
  if (!e->spontaneous()) FormShow();
}

void TWerttabF::FormShow()
{
  setWindowTitle(T(wWertetabelleerstellen));
  WerteGB->setTitle(T(wWerte));
  Zeitpunkt->setTitle(T(wZeitpunkte));
  Zeitpunkt->SetItems(
      {T(wKommentar), T(waudiokommentaranfang), T(waudiokommentarmitte), T(waudiokomentarende)});
  OffsetL->setText(T(wverzoegerung));
  TrennerGB->setTitle(T(wspaltentrenner));
  // This order must match Optionen: 0 gives ',', 1 gives ';', and anything else gives a tab.
  TrennerGB->SetItems({T(wkomma_echt), T(wstrichpunkt), T(wtab)});
  TrennerGB->SetItemIndex(2);
  WertArtRG->setTitle(T(wWertauswahl));
  // Optionen casts the index straight to TWertArt, so this order must follow that enumeration's
  // values.
  WertArtRG->SetItems({T(wMomentanwert), T(wmaximum), T(wmittelwert), T(wminimum)});
  WertArtRG->SetItemIndex(1);
  EinstellungenGB->setTitle(T(wEinstellungen));
  OffsetLE->setText(T(wDauer));
  MPMButton->setText(T(wMehrpunktauswertung));
  DecSeparator->setTitle(T(wDezimaltrennzeichen));
  DecSeparator->SetItemIndex(Dezimaltrenner() == ',' ? 0 : 1);
  // Index 1 (audio comment start) is chosen when the measurement's standard moment is
  // zp_audioanfang; otherwise index 0 (comment).
  Zeitpunkt->SetItemIndex(Hauptfenster && StandardZeitpunkt(*Hauptfenster) == zp_audioanfang ? 1
                                                                                             : 0);
  WertArtRGClick();
}

void TWerttabF::WertArtRGClick()
{
  // The momentary value (index 0) is taken at a single moment and needs no duration.
  DauerBox->setVisible(WertArtRG->ItemIndex() != 0);
  Berechnen();
}

void TWerttabF::EinstellungenGBClick()
{
  Berechnen();
}

void TWerttabF::OffsetEditChange()
{
  Berechnen();
}

TWerttabOptionen TWerttabF::Optionen() const
{
  TWerttabOptionen o;
  o.Dezimaltrenner = DecSeparator->ItemIndex() == 0 ? ',' : '.';
  const int wert = WertArtRG->ItemIndex();
  // An index outside 0..3, such as -1 when nothing is selected, falls back to wt_moment.
  o.WertArt = wert >= 0 && wert <= 3 ? static_cast<TWertArt>(wert) : wt_moment;
  o.Dauer = DauerE->value();
  o.Verzoegerung = OffsetEdit->value();
  const int zeit = Zeitpunkt->ItemIndex();
  // Index 0, -1 or anything above 3 gives zp_kommentar; indices 1 to 3 are cast directly.
  o.Zeitpunkt = zeit >= 1 && zeit <= 3 ? static_cast<TZeitpunktArt>(zeit) : zp_kommentar;
  const int trenner = TrennerGB->ItemIndex();
  o.Spaltentrenner = trenner == 0 ? ',' : trenner == 1 ? ';' : '\t';
  o.DatumText = [](TDateTime t) { return DatumZeitText(t).toStdString(); };
  return o;
}

void TWerttabF::Berechnen()
{
  // Cleared first, so that with no measurement MPMButtonClick finds no rows from an earlier one.
  Zeilen.clear();
  Tabellenwerte.clear();
  kanaele_.clear();
  if (!Hauptfenster) {
    WerteMemo->clear();
    MPMButton->setVisible(false);
    return;
  }
  TWerttabelle t = BerechneWerttabelle(*Hauptfenster, Optionen());
  Zeilen = std::move(t.Zeilen);
  Tabellenwerte = std::move(t.Tabellenwerte);
  kanaele_ = std::move(t.Kanaele);
  const QString text = Q(t.Text()).chopped(1);  // the memo's last line has no line break
  // Every viewer repaint recomputes the table: leave the memo (scroll position, selection)
  // alone while nothing changed.
  if (WerteMemo->toPlainText() != text) WerteMemo->setPlainText(text);
  // A single row keeps the plain title; for example, 4 rows give "4 " followed by the word.
  WerteGB->setTitle(Zeilen.size() <= 1 ? T(wWerte)
                                       : QString::number(Zeilen.size()) + " " + T(wWerte));
  MPMButton->setVisible(IstMehrpunktZeilenzahl(Zeilen.size()));
}

void TWerttabF::MPMButtonClick()
{
  // The viewer's channels are being read or saved: nothing is handed over from them meanwhile.
  if (Beschaeftigt() || !Hauptfenster || !IstMehrpunktZeilenzahl(Zeilen.size())) return;
  TMPDatensaetze datensaetze;
  // The loop is bounded by both lists, and a channel no longer in the measurement is skipped, so
  // there can be fewer data sets than columns.
  for (size_t s = 0; s < kanaele_.size() && s < Tabellenwerte.size(); ++s) {
    const TKanal* k = Hauptfenster->Kanal(kanaele_[s]);
    if (!k) continue;
    auto ds = std::make_unique<TMPDataSet>();
    ds->Bezeichnung = k->GetName();
    ds->EinheitCode = k->GetEinheitCode();
    ds->Punktzahl = static_cast<int32_t>(Zeilen.size());
    // Thresholds 1 to 3 of the data set take the unit's evaluation thresholds 0 to 2.
    for (int j = 0; j < 3; ++j) ds->SetSchwelle(j + 1, Bewertungsschwellen(ds->EinheitCode, j));
    for (size_t j = 0; j < Zeilen.size(); ++j)
      ds->SetWert(static_cast<int>(j), Tabellenwerte[s][j]);
    datensaetze.push_back(std::move(ds));
  }
  // The viewer owns the new window, so it outlives a closed value table.
  QWidget* eigner = parentWidget() ? parentWidget() : this;
  // Each click makes a new window; MPFenster, being a QPointer, turns null once that window is
  // deleted.
  MPFenster = TMavoMPForm::MitDatensaetzen(std::move(datensaetze), eigner);
  MPFenster->show();
}
