/*
 * A dialog of report choices. The constructor reads the remembered choices from Gedaechtnis and
 * builds the range group from BereichsArten. It skips the selection while there is none and
 * disables kinds whose range is empty. It also builds the hours fields, the language list and this
 * report's fields from GemerkteAngaben. Pruefen enables the time fields only for "only hours" and
 * disables OK when no range is checked or start equals end. Merken writes the range kind by name,
 * the hours, the flag and the language code, then the report's fields through AngabenMerken.
 */
#include "berichtwahlf.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "berichtgedaechtnis.h"
#include "bildexportf.h"
#include "gedaechtnis.h"
#include "radiogruppe.h"

namespace {

QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

// The remembered choices; the kind of range by name, so that a new window takes its own rows.
const QString BereichSchluessel = QStringLiteral("Berichtwahl/Bereich");
const QString NurStundenSchluessel = QStringLiteral("Berichtwahl/NurStunden");
const QString StundenSchluessel = QStringLiteral("Berichtwahl/Stunden");
const QString SpracheSchluessel = QStringLiteral("Berichtwahl/Sprache");

// Names are stored instead of the enum's numbers.
QString ArtName(TBereichArt a)
{
  switch (a) {
    case br_sichtbar: return QStringLiteral("sichtbar");
    case br_ganzesLog: return QStringLiteral("ganz");
    case br_auswahl: return QStringLiteral("auswahl");
  }
  return {};
}

struct TSprachWahl {
  TLanguage Sprache;
  TWord Name;
  const char* Kennung;
};
// Kennung is the code stored under SpracheSchluessel, while the combo box's item data is the
// TLanguage value.
const TSprachWahl Sprachen[] = {{l_de, wSpracheDeutsch, "de"},
                                {l_en, wSpracheEnglisch, "en"},
                                {l_fr, wSpracheFranzoesisch, "fr"},
                                {l_es, wSpracheSpanisch, "es"}};

// A sleeping place's night, offered until other hours were chosen.
constexpr TStunden Nacht{22 * 3600000, 6 * 3600000};

// Whole minutes become milliseconds, and seconds are dropped. For example, 22:30 gives (22 × 60 +
// 30) × 60000 = 81 000 000.
int32_t Millisekunden(const QTime& t) { return (t.hour() * 60 + t.minute()) * 60000; }
// The reverse: 81 000 000 ms after midnight gives 22:30.
QTime Uhrzeit(int32_t ms) { return QTime(0, 0).addMSecs(ms); }

QTimeEdit* Zeitfeld(QWidget* parent)
{
  auto* e = new QTimeEdit(parent);
  e->setDisplayFormat(QStringLiteral("HH:mm"));
  // With wrapping, stepping past 23:59 goes on to 00:00, which suits hours over midnight such as
  // 22:00 to 06:00.
  e->setWrapping(true);
  return e;
}

std::string Feld(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

}  // namespace

TBerichtWahlF::TBerichtWahlF(const TMessung& m, const QString& titel, QWidget* parent)
    : QDialog(parent)
{
  setWindowTitle(titel);
  const auto g = Gedaechtnis();
  auto* haupt = new QVBoxLayout(this);
  auto* spalten = new QHBoxLayout;
  haupt->addLayout(spalten, 1);
  auto* links = new QVBoxLayout;
  spalten->addLayout(links);

  // The selection is offered while there is one.
  BereichRG = new TRadioGruppe(T(wBereich), this);
  const QString gemerkteArt = g->value(BereichSchluessel).toString();
  // gewaehlt is the remembered kind if it is still possible, and erster is the first possible
  // kind. Both stay -1 when no kind has rows.
  int gewaehlt = -1, erster = -1;
  for (TBereichArt a : BereichsArten()) {
    // A missing selection is skipped entirely, so positions in arten_ and button ids stay aligned.
    if (a == br_auswahl && !m.HatAuswahl()) continue;
    // i is both the position in arten_ and the button's index, which lets Bereich() map the
    // checked item back to its kind.
    const int i = int(arten_.size());
    arten_.push_back(a);
    BereichRG->AddItem(T(BereichsText(a)));
    const bool moeglich = !ExportBereich(m, a).Leer();
    BereichRG->Knopf(i)->setEnabled(moeglich);
    // A disabled kind can neither become the first choice nor restore the remembered one.
    if (!moeglich) continue;
    if (erster < 0) erster = i;
    if (ArtName(a) == gemerkteArt) gewaehlt = i;
  }
  // With no possible kind, -1 leaves nothing checked and Pruefen keeps OK disabled.
  BereichRG->SetItemIndex(gewaehlt >= 0 ? gewaehlt : erster);
  links->addWidget(BereichRG);

  auto* stunden = new QGroupBox(T(wStundenDerBewertung), this);
  auto* stundenSpalte = new QVBoxLayout(stunden);
  AlleStundenRB = new QRadioButton(T(wAlleStundenDesBereichs), stunden);
  auto* zeile = new QHBoxLayout;
  NurStundenRB = new QRadioButton(T(wNurStundenVon), stunden);
  VonE = Zeitfeld(stunden);
  BisE = Zeitfeld(stunden);
  zeile->addWidget(NurStundenRB);
  zeile->addWidget(VonE);
  zeile->addWidget(new QLabel(T(wBis), stunden));
  zeile->addWidget(BisE);
  zeile->addStretch();
  auto* erklaerung = new QLabel(T(wStundenErlaeuterung), stunden);
  erklaerung->setWordWrap(true);
  erklaerung->setEnabled(false);  // drawn as a quiet note
  StundenFehler = new QLabel(T(wStundenVerschieden), stunden);
  StundenFehler->setStyleSheet(QStringLiteral("color: #b00000;"));
  stundenSpalte->addWidget(AlleStundenRB);
  stundenSpalte->addLayout(zeile);
  stundenSpalte->addWidget(erklaerung);
  stundenSpalte->addWidget(StundenFehler);
  // Missing or unreadable stored hours fall back to 22:00 to 06:00.
  const TStunden h =
      LiesStunden(g->value(StundenSchluessel).toString().toStdString()).value_or(Nacht);
  VonE->setTime(Uhrzeit(h.Von));
  BisE->setTime(Uhrzeit(h.Bis));
  (GemerkterSchalter(g->value(NurStundenSchluessel), false) ? NurStundenRB : AlleStundenRB)
      ->setChecked(true);
  links->addWidget(stunden);

  auto* sprache = new QGroupBox(T(wSpracheDesBerichts), this);
  auto* spracheSpalte = new QVBoxLayout(sprache);
  SpracheCB = new QComboBox(sprache);
  const QString gemerkteSprache = g->value(SpracheSchluessel).toString();
  int spracheIndex = -1;
  for (const TSprachWahl& s : Sprachen) {
    SpracheCB->addItem(T(s.Name), int(s.Sprache));
    // The language is matched by its code, not its position in the list.
    if (gemerkteSprache == QLatin1String(s.Kennung)) spracheIndex = SpracheCB->count() - 1;
  }
  // Without a remembered code, the program's current language is used, and a failed findData (-1)
  // is raised to the first item.
  if (spracheIndex < 0) spracheIndex = std::max(0, SpracheCB->findData(int(::Sprache)));
  SpracheCB->setCurrentIndex(spracheIndex);
  spracheSpalte->addWidget(SpracheCB);
  links->addWidget(sprache);
  links->addStretch();

  auto* angaben = new QGroupBox(T(wAngabenDiesesBerichts), this);
  auto* formular = new QFormLayout(angaben);
  const TBerichtAngaben a = GemerkteAngaben();
  auto feld = [&](TWord name, const std::string& wert) {
    auto* e = new QLineEdit(QString::fromStdString(wert), angaben);
    e->setMinimumWidth(320);
    formular->addRow(T(name), e);
    return e;
  };
  KundeE = feld(wFeldKunde, a.Kunde);
  OrtE = feld(wFeldMessort, a.Ort);
  DatumE = feld(wFeldMessdatum, a.Datum);
  ZweckE = feld(wFeldZweck, a.Zweck);
  auto* befundName = new QLabel(T(wFeldBefund), angaben);
  BefundE = new QPlainTextEdit(QString::fromStdString(a.Befund), angaben);
  BefundE->setTabChangesFocus(true);
  // As the label's buddy, the findings field receives focus from the label's shortcut.
  befundName->setBuddy(BefundE);
  // The label sits on its own row, and the field spans the full width below it.
  formular->addRow(befundName);
  formular->addRow(BefundE);
  spalten->addWidget(angaben, 1);

  Knoepfe = OkAbbrechen(this);
  haupt->addWidget(Knoepfe);

  // Radio buttons in the same group box exclude each other, so checking AlleStundenRB unchecks
  // NurStundenRB and this toggle fires as well.
  connect(NurStundenRB, &QRadioButton::toggled, this, [this] { Pruefen(); });
  connect(VonE, &QTimeEdit::timeChanged, this, [this] { Pruefen(); });
  connect(BisE, &QTimeEdit::timeChanged, this, [this] { Pruefen(); });
  // The first call sets the enabled states and the message for the loaded values.
  Pruefen();
}

void TBerichtWahlF::Pruefen()
{
  const bool nur = NurStundenRB->isChecked();
  VonE->setEnabled(nur);
  BisE->setEnabled(nur);
  // Equal times count only while the hours are restricted, and they are compared to the minute.
  const bool gleich = nur && Millisekunden(VonE->time()) == Millisekunden(BisE->time());
  StundenFehler->setVisible(gleich);
  // OK needs a checked range and two different times.
  Knoepfe->button(QDialogButtonBox::Ok)->setEnabled(BereichRG->ItemIndex() >= 0 && !gleich);
}

TBereichArt TBerichtWahlF::Bereich() const
{
  const int i = BereichRG->ItemIndex();
  // When nothing is checked, br_sichtbar is returned.
  return i >= 0 && size_t(i) < arten_.size() ? arten_[size_t(i)] : br_sichtbar;
}

std::optional<TStunden> TBerichtWahlF::Stunden() const
{
  const TStunden s{Millisekunden(VonE->time()), Millisekunden(BisE->time())};
  // Nothing is returned for all hours or for equal times. Hours over midnight come back as they
  // are: 22:00 to 06:00 gives Von 79 200 000 and Bis 21 600 000.
  if (!NurStundenRB->isChecked() || s.Von == s.Bis) return std::nullopt;
  return s;
}

TLanguage TBerichtWahlF::BerichtSprache() const
{
  const QVariant d = SpracheCB->currentData();
  // The current data is invalid only when the combo box has no current item, and the program's
  // language is used then.
  return d.isValid() ? TLanguage(d.toInt()) : ::Sprache;
}

TBerichtAngaben TBerichtWahlF::Angaben() const
{
  // Starting from the remembered record carries the consultant's details into the result.
  TBerichtAngaben a = GemerkteAngaben();
  a.Kunde = Feld(KundeE);
  a.Ort = Feld(OrtE);
  a.Datum = Feld(DatumE);
  a.Zweck = Feld(ZweckE);
  // Several lines as typed; blank lines at the end would only push the next block down.
  QString befund = BefundE->toPlainText();
  while (!befund.isEmpty() && befund.back().isSpace()) befund.chop(1);
  // Trailing whitespace has been removed, but leading and inner blank lines stay.
  a.Befund = befund.toStdString();
  return a;
}

void TBerichtWahlF::Merken() const
{
  {
    // The inner block ends g's scope before AngabenMerken runs.
    const auto g = Gedaechtnis();
    g->setValue(BereichSchluessel, ArtName(Bereich()));
    g->setValue(NurStundenSchluessel, NurStundenRB->isChecked());
    const TStunden s{Millisekunden(VonE->time()), Millisekunden(BisE->time())};
    // Equal times are not written, so the last distinct hours stay remembered.
    if (s.Von != s.Bis) g->setValue(StundenSchluessel, QString::fromStdString(StundenText(s)));
    // A language is stored only if it appears in Sprachen.
    for (const TSprachWahl& w : Sprachen)
      if (w.Sprache == BerichtSprache()) g->setValue(SpracheSchluessel, QLatin1String(w.Kennung));
  }
  AngabenMerken(Angaben());
}
