// The settings tabs, built from the settings tables, and the preset choosers.
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "radiogruppe.h"
#include "voreinst.h"
#include "zyvsetf.h"

namespace {

QString T(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

// More choices than this become a combo box instead of radio buttons.
constexpr int MaxRadioItems = 13;

}  // namespace

void TZYVSetF::BaueSeite(TEinstSeite k)
{
  auto* tab = new QWidget(PageControl);
  // The tab is added and its page appended to Seitenarten in the same step, which keeps tab
  // indexes and Seitenarten aligned.
  tab->setObjectName(k == esIntern ? "InternSheet" : "GereinstSheet");
  PageControl->addTab(tab, k == esIntern ? T(wBis) : T(wGeraeteeinstellungen));
  Seitenarten.push_back(k);
  auto* spalte = new QVBoxLayout(tab);

  auto* oben = new QWidget(tab);
  auto* zeile = new QHBoxLayout(oben);
  zeile->setContentsMargins(0, 0, 0, 0);
  zeile->addWidget(new QLabel(T(wVoreinstellung_auswaehlen) + ":", oben));
  auto* combo = new QComboBox(oben);
  // The "Tag" property carries the page, so the shared handlers know which page a chooser or
  // delete button belongs to.
  combo->setProperty("Tag", int(k));
  combo->setMinimumContentsLength(30);
  zeile->addWidget(combo, 1);
  auto* loeschen = new QPushButton(T(wAuswahlloeschen), oben);
  loeschen->setProperty("Tag", int(k));
  zeile->addWidget(loeschen);
  spalte->addWidget(oben);
  // Besides filling the chooser, this registers it in Voreinstcombos, which EinstellungGeaendert
  // and LoescheVoreinstellung look up.
  FuelleVoreinstcombo(combo, k);
  connect(combo, &QComboBox::activated, this, [this, combo] { WendeVoreinstellungAn(combo); });
  connect(loeschen, &QPushButton::clicked, this,
          [this, loeschen] { LoescheVoreinstellung(loeschen); });

  auto* scroll = new QScrollArea(tab);
  scroll->setWidgetResizable(true);
  auto* innen = new QWidget(scroll);
  auto* gruppen = new QVBoxLayout(innen);
  // Only groups of this page are built, and each setting goes into the panel whose index matches
  // its Gruppe.
  for (int g = 0; g < GruppenAnzahl; ++g) {
    if (Gruppentabelle[g].Seite != k) continue;
    auto* panel = new QGroupBox(Q(CaptionText(Gruppentabelle[g].Caption)), innen);
    new QVBoxLayout(panel);
    for (int i = 0; i < EinstAnzahl; ++i)
      if (Einstelltabelle[i].Gruppe == g) BaueEinstellung(panel, i);
    gruppen->addWidget(panel);
  }
  gruppen->addStretch(1);
  scroll->setWidget(innen);
  spalte->addWidget(scroll, 1);

  // The first preset is applied only after the loop has filled Einstellcontrols. SetzeEinstellung
  // sets setzt_, so the chooser keeps showing that preset instead of being cleared.
  if (combo->count() > 0) {
    combo->setCurrentIndex(0);
    WendeVoreinstellungAn(combo);
  }
}

void TZYVSetF::BaueEinstellung(QWidget* panel, int i)
{
  const auto e = static_cast<TEinstellung>(i);
  const TEinstEig& eig = Einstelltabelle[i];
  // On the internal page each caption also shows the setting's Parameter number.
  const bool intern = SeiteVon(e) == esIntern;
  const QString caption = Q(CaptionText(eig.Caption));
  const QString param = QString::number(eig.Parameter);
  const auto& auswahl = AuswahlIndizes(e);
  auto* layout = panel->layout();
  QWidget* control = nullptr;
  bool hatItems = true;

  if (eig.Typ == etGanzzahl) {
    auto* zeile = new QWidget(panel);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    auto* spin = new QSpinBox(zeile);
    // The range starts at -1, and -1 means "not set": LeseEinstellung returns it as it is, and
    // BitBtn2Click then leaves the setting out.
    spin->setRange(-1, eig.Maske);
    spin->setValue(-1);  // left out of the file until a value is chosen
    h->addWidget(spin);
    h->addWidget(new QLabel(intern ? caption + " " + param : caption, zeile), 1);
    layout->addWidget(zeile);
    connect(spin, &QSpinBox::valueChanged, this, [this, i] { EinstellungGeaendert(i); });
    control = spin;
  } else if (static_cast<int>(auswahl.size()) <= MaxRadioItems) {
    auto* radio = new TRadioGruppe(intern ? caption + " (" + param + ")" : caption, panel);
    for (int a : auswahl) radio->AddItem(Q(AuswahlText(Auswahltabelle[a])));
    layout->addWidget(radio);
    connect(radio, &TRadioGruppe::Geaendert, this, [this, i] { EinstellungGeaendert(i); });
    hatItems = radio->Anzahl() > 0;
    control = radio;
  } else {
    auto* zeile = new QWidget(panel);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    auto* combo = new QComboBox(zeile);
    for (int a : auswahl) combo->addItem(Q(AuswahlText(Auswahltabelle[a])));
    // With no selection, an untouched combo reads as -1, like an unset spin box.
    combo->setCurrentIndex(-1);
    h->addWidget(combo);
    h->addWidget(new QLabel(intern ? Q(eig.Schluessel) + " " + param : caption, zeile), 1);
    layout->addWidget(zeile);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { EinstellungGeaendert(i); });
    hatItems = combo->count() > 0;
    control = combo;
  }
  control->setProperty("Tag", i);
  // Disabled when there is nothing to choose or the setting is not Aktiv; its value is still read
  // by LeseEinstellung.
  control->setEnabled(hatItems && eig.Aktiv);
  Einstellcontrols[i] = control;
}

void TZYVSetF::EinstellungGeaendert(int i)
{
  if (setzt_) return;
  // When the user changes a setting, the chooser of that setting's page is cleared, because the
  // controls no longer match the chosen preset.
  if (QComboBox* c = Voreinstcombo(SeiteVon(static_cast<TEinstellung>(i)))) c->setCurrentIndex(-1);
}

int32_t TZYVSetF::LeseEinstellung(int i) const
{
  QWidget* c = Einstellcontrols[i];
  if (!c) return -1;
  if (auto* spin = qobject_cast<QSpinBox*>(c)) return spin->value();
  int pos = -1;
  if (auto* radio = qobject_cast<TRadioGruppe*>(c)) pos = radio->ItemIndex();
  if (auto* combo = qobject_cast<QComboBox*>(c)) pos = combo->currentIndex();
  const auto& auswahl = AuswahlIndizes(static_cast<TEinstellung>(i));
  // The position is mapped through AuswahlIndizes to the choice's Wert; no selection, or a
  // position out of range, gives -1.
  if (pos < 0 || pos >= static_cast<int>(auswahl.size())) return -1;
  return Auswahltabelle[auswahl[pos]].Wert;
}

void TZYVSetF::SetzeEinstellung(int i, int32_t wert)
{
  QWidget* c = Einstellcontrols[i];
  if (!c) return;
  // setzt_ brackets the change, so the change signals do not clear the preset chooser.
  setzt_ = true;
  if (auto* spin = qobject_cast<QSpinBox*>(c)) {
    spin->setValue(wert);
  } else {
    const auto& auswahl = AuswahlIndizes(static_cast<TEinstellung>(i));
    int pos = -1;
    // If several choices carry the value, the last position wins; a value with no matching choice
    // leaves the control as it is.
    for (int p = 0; p < static_cast<int>(auswahl.size()); ++p)
      if (Auswahltabelle[auswahl[p]].Wert == wert) pos = p;
    if (pos >= 0) {
      if (auto* radio = qobject_cast<TRadioGruppe*>(c)) radio->SetItemIndex(pos);
      if (auto* combo = qobject_cast<QComboBox*>(c)) combo->setCurrentIndex(pos);
    }
  }
  setzt_ = false;
}

int TZYVSetF::VoreinstIndex(TEinstSeite k, int pos) const
{
  if (pos < 0) return -1;
  for (int i = 0; i < static_cast<int>(Voreinstellungen.size()); ++i)
    if (Voreinstellungen[i].Seite == k && pos-- == 0) return i;
  return -1;
}

void TZYVSetF::FuelleVoreinstcombo(QComboBox* combo, TEinstSeite k)
{
  combo->clear();
  for (const auto& v : Voreinstellungen)
    if (v.Seite == k) combo->addItem(Q(v.Name));
  // With no selection, nothing is applied until the user picks a preset.
  combo->setCurrentIndex(-1);
  Voreinstcombo(k) = combo;
}

void TZYVSetF::WendeVoreinstellungAn(QComboBox* combo)
{
  const auto k = static_cast<TEinstSeite>(combo->property("Tag").toInt());
  const int idx = VoreinstIndex(k, combo->currentIndex());
  if (idx < 0) return;
  // A copy is taken, so the preset's values are not read from the list while the controls are
  // being set.
  const TVoreinst v = Voreinstellungen[idx];
  for (int i = 0; i < EinstAnzahl; ++i)
    if (k == esAll || AufSeite(static_cast<TEinstellung>(i), k))
      SetzeEinstellung(i, v.Einstellwerte[i]);
}

void TZYVSetF::LoescheVoreinstellung(QPushButton* button)
{
  const auto k = static_cast<TEinstSeite>(button->property("Tag").toInt());
  QComboBox* combo = Voreinstcombo(k);
  if (!combo) return;
  const int idx = VoreinstIndex(k, combo->currentIndex());
  if (idx < 0) return;  // nothing chosen, nothing to delete
  // The preset is only marked deleted; it stays in the vector, so the indexes of the others do not
  // change, and it is dropped at the next save.
  Voreinstellungen[idx].Seite = esNix;
  FuelleVoreinstcombo(combo, k);
  VoreinstGeaendert = true;
}

void TZYVSetF::SpeichereAlsVoreinstellung()
{
  // The flag is set before the dialog, so even a cancelled naming makes closing save the presets.
  VoreinstGeaendert = true;
  QString name;
  if (!NamensDialog(name) || name.isEmpty()) return;
  // Each value comes from the controls, so a setting left unset is stored as -1.
  VoreinstellungHinzu(NeueVoreinstellung(name.toStdString(),
                                         [this](TEinstellung e) { return LeseEinstellung(e); }));
  if (QComboBox* combo = Voreinstcombo(esGereinstellungen)) {
    FuelleVoreinstcombo(combo, esGereinstellungen);
    // A new preset is appended at the end of the list, so it is the last entry of its page's
    // chooser.
    combo->setCurrentIndex(combo->count() - 1);
  }
}
