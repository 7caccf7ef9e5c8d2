// The Timer tab: the device clock and the switch-on and switch-off times.
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "assistent.h"
#include "zyvsetf.h"

namespace {

// Fetches the text for word w and converts it to a QString, with the std::string read as UTF-8.
QString T(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}

template <class W>
W* Neu(QWidget* eltern, const char* name)
{
  // The widget gets eltern as its Qt parent, which deletes it along with itself.
  auto* w = new W(eltern);
  w->setObjectName(name);
  return w;
}

QSpinBox* Spin(QWidget* eltern, const char* name, int max)
{
  auto* s = Neu<QSpinBox>(eltern, name);
  // The range starts at 0, for example 0 to 23 for hours and 0 to 59 for minutes and seconds.
  s->setRange(0, max);
  return s;
}

// A date edit and hour, minute and second spin edits in one row.
void Zeitzeile(QGridLayout* g, int zeile, int spalte, QWidget* eltern, const char* prefix,
               QDateEdit*& datum, QSpinBox*& std, QSpinBox*& min, QSpinBox*& sek)
{
  // Object names are prefix plus suffix: "Zeit_" gives Zeit_Datum, Zeit_Std, Zeit_Min and
  // Zeit_Sek. The temporary std::string lives until the call returns, so c_str() stays valid.
  datum = Neu<QDateEdit>(eltern, (std::string(prefix) + "Datum").c_str());
  datum->setCalendarPopup(true);
  datum->setDisplayFormat("dd.MM.yyyy");
  datum->setMinimumDate(QDate(1900, 1, 1));
  std = Spin(eltern, (std::string(prefix) + "Std").c_str(), 23);
  min = Spin(eltern, (std::string(prefix) + "Min").c_str(), 59);
  sek = Spin(eltern, (std::string(prefix) + "Sek").c_str(), 59);
  auto* zeit = new QHBoxLayout;
  zeit->addWidget(datum);
  for (QSpinBox* s : {std, min, sek}) zeit->addWidget(s);
  zeit->addStretch(1);
  g->addLayout(zeit, zeile, spalte);
  g->setColumnStretch(spalte, 1);
  // Every row starts disabled. The toggled handlers enable a row only while its radio button is
  // checked, and the default buttons leave all three rows off.
  for (QWidget* w : {static_cast<QWidget*>(datum), static_cast<QWidget*>(std),
                     static_cast<QWidget*>(min), static_cast<QWidget*>(sek)})
    w->setEnabled(false);
}

}  // namespace

// Builds the tab with its three group boxes and fills the switch-on and switch-off rows. The
// signals are connected only after that, then the texts are set. The tab is added with an empty
// title.
void TZYVSetF::BaueTimerSheet()
{
  TimerSheet = Neu<QWidget>(PageControl, "TimerSheet");
  PageControl->addTab(TimerSheet, QString());
  auto* spalte = new QVBoxLayout(TimerSheet);

  ZeitBox = Neu<QGroupBox>(TimerSheet, "ZeitBox");
  auto* zg = new QGridLayout(ZeitBox);
  vomPCButton = Neu<QRadioButton>(ZeitBox, "vomPCButton");
  manuellbutton = Neu<QRadioButton>(ZeitBox, "manuellbutton");
  // The default buttons are checked before any toggled signal is connected, so no handler runs
  // while the tab is being built.
  vomPCButton->setChecked(true);
  zg->addWidget(vomPCButton, 0, 0);
  zg->addWidget(manuellbutton, 1, 0);
  Zeitzeile(zg, 1, 1, ZeitBox, "Zeit_", Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek);
  spalte->addWidget(ZeitBox);

  EinschaltBox = Neu<QGroupBox>(TimerSheet, "EinschaltBox");
  auto* eg = new QGridLayout(EinschaltBox);
  Einschalt_Schalter = Neu<QRadioButton>(EinschaltBox, "Einschalt_Schalter");
  Einschalt_Zeit = Neu<QRadioButton>(EinschaltBox, "Einschalt_Zeit");
  Einschalt_Schalter->setChecked(true);
  eg->addWidget(Einschalt_Schalter, 0, 0);
  eg->addWidget(Einschalt_Zeit, 1, 0);
  Zeitzeile(eg, 1, 1, EinschaltBox, "Einschalt_", Einschalt_Datum, Einschalt_Std, Einschalt_Min,
            Einschalt_Sek);
  spalte->addWidget(EinschaltBox);

  AusschaltBox = Neu<QGroupBox>(TimerSheet, "AusschaltBox");
  auto* ag = new QGridLayout(AusschaltBox);
  Ausschalt_Normal = Neu<QRadioButton>(AusschaltBox, "Ausschalt_Normal");
  Ausschalt_24h = Neu<QRadioButton>(AusschaltBox, "Ausschalt_24h");
  Ausschalt_36h = Neu<QRadioButton>(AusschaltBox, "Ausschalt_36h");
  Ausschalt_nh = Neu<QRadioButton>(AusschaltBox, "Ausschalt_nh");
  Ausschalt_nd = Neu<QRadioButton>(AusschaltBox, "Ausschalt_nd");
  Ausschalt_zeit = Neu<QRadioButton>(AusschaltBox, "Ausschalt_zeit");
  Ausschalt_Normal->setChecked(true);
  // The hours and days counts range from 0 to 100.
  Ausschalt_nh_edit = Spin(AusschaltBox, "Ausschalt_nh_edit", 100);
  Ausschalt_nd_edit = Spin(AusschaltBox, "Ausschalt_nd_edit", 100);
  Ausschalt_nh_lb = Neu<QLabel>(AusschaltBox, "Ausschalt_nh_lb");
  Ausschalt_nd_lb = Neu<QLabel>(AusschaltBox, "Ausschalt_nd_lb");
  ag->addWidget(Ausschalt_Normal, 0, 0);
  ag->addWidget(Ausschalt_24h, 1, 0);
  ag->addWidget(Ausschalt_36h, 2, 0);
  // z counts grid rows: rows 3 and 4 hold the hours and days lines, so the fixed-time line lands
  // in row 5.
  int z = 3;
  for (auto [knopf, edit, lb] : {std::tuple{Ausschalt_nh, Ausschalt_nh_edit, Ausschalt_nh_lb},
                                 std::tuple{Ausschalt_nd, Ausschalt_nd_edit, Ausschalt_nd_lb}}) {
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(knopf);
    zeile->addWidget(edit);
    zeile->addWidget(lb);
    zeile->addStretch(1);
    // Each line spans both columns of its row.
    ag->addLayout(zeile, z++, 0, 1, 2);
    // Clicking the number or its label chooses that line.
    edit->installEventFilter(this);
    // A click on the spin box's text lands in its inner line edit, so that line edit is filtered
    // too.
    if (auto* le = edit->findChild<QLineEdit*>()) le->installEventFilter(this);
    lb->installEventFilter(this);
  }
  ag->addWidget(Ausschalt_zeit, z, 0);
  Zeitzeile(ag, z, 1, AusschaltBox, "Ausschalt_", Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min,
            Ausschalt_Sek);
  // The switch-off box stays disabled until Einschalt_ZeitChange enables it along with a fixed
  // switch-on time.
  AusschaltBox->setEnabled(false);
  spalte->addWidget(AusschaltBox);
  spalte->addStretch(1);

  // Where the switch-on time is typed, start from now to the minute.
  const TDatumZeit jetzt = DecodeDateTime(Jetzt());
  // Seconds and milliseconds are dropped: 14:37:52 becomes 14:37:00.
  const TDateTime start =
      EncodeDateTime({jetzt.Jahr, jetzt.Monat, jetzt.Tag, jetzt.Stunde, jetzt.Minute, 0, 0});
  ZeigeZeit(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek, start);
  // A TDateTime counts days, as LeseZeit shows by dividing seconds by 86400, so start + 1 is
  // exactly 24 hours later.
  ZeigeZeit(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek, start + 1);

  // Qt's auto-exclusive radio buttons also emit toggled(false) when another button is chosen, so
  // one connection per group is enough to disable as well as enable.
  connect(manuellbutton, &QRadioButton::toggled, this, &TZYVSetF::manuellbuttonChange);
  connect(Einschalt_Zeit, &QRadioButton::toggled, this, &TZYVSetF::Einschalt_ZeitChange);
  connect(Ausschalt_zeit, &QRadioButton::toggled, this, &TZYVSetF::Ausschalt_zeitChange);
  for (QRadioButton* r :
       {Ausschalt_Normal, Ausschalt_24h, Ausschalt_36h, Ausschalt_nh, Ausschalt_nd, Ausschalt_zeit})
    connect(r, &QRadioButton::toggled, this, &TZYVSetF::Ausschalt_Change);
  for (QSpinBox* s : {Ausschalt_nh_edit, Ausschalt_nd_edit})
    connect(s, &QSpinBox::valueChanged, this, &TZYVSetF::Ausschalt_Change);
  // Changes to the clock row recompute the switch-off time too. Because Timer2Timer writes that
  // row on every tick while vomPCButton is checked, this recomputation runs repeatedly.
  for (QDateEdit* d : {Einschalt_Datum, Zeit_Datum})
    connect(d, &QDateEdit::dateChanged, this, &TZYVSetF::Einschalt_DatumChange);
  for (QSpinBox* s : {Einschalt_Std, Einschalt_Min, Einschalt_Sek, Zeit_Std, Zeit_Min, Zeit_Sek})
    connect(s, &QSpinBox::valueChanged, this, &TZYVSetF::Einschalt_DatumChange);

  // The texts are set last, from the language table.
  ZeitBox->setTitle(T(wDatum));
  vomPCButton->setText(T(wvomPCuebernehmen));
  manuellbutton->setText(T(wmanuelleingeben));
  EinschaltBox->setTitle(T(wEinschalten));
  Einschalt_Schalter->setText(T(wwirdvomeinschaltereingeschaltet));
  Einschalt_Zeit->setText(T(wzuvorgegebenerzeit));
  AusschaltBox->setTitle(T(wAusschalten));
  Ausschalt_Normal->setText(T(wbeibatterieleer));
  Ausschalt_24h->setText(T(waus24Stunden));
  Ausschalt_36h->setText(T(waus36Stunden));
  Ausschalt_nh->setText(T(wnach));
  Ausschalt_nd->setText(T(wnach));
  Ausschalt_nh_lb->setText(T(wnachstd));
  Ausschalt_nd_lb->setText(T(wnachtag));
  Ausschalt_zeit->setText(T(wzuvorgegebenerzeit));
}

void TZYVSetF::ZeigeZeit(QDateEdit* datum, QSpinBox* std, QSpinBox* min, QSpinBox* sek, TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  // setValue and setDate emit their change signals only when the value differs. That is what
  // starts the recomputations connected in BaueTimerSheet.
  datum->setDate(QDate(d.Jahr, d.Monat, d.Tag));
  std->setValue(d.Stunde);
  min->setValue(d.Minute);
  sek->setValue(d.Sekunde);
}

TDateTime TZYVSetF::LeseZeit(const QDateEdit* datum, const QSpinBox* std, const QSpinBox* min,
                             const QSpinBox* sek) const
{
  const QDate d = datum->date();
  // The result is the day number plus a fraction of a day: 06:30:00 adds 23400 / 86400 = 0.2708.
  // The division by 86400.0 keeps the fraction.
  return EncodeDate(d.year(), d.month(), d.day()) +
         (std->value() * 3600 + min->value() * 60 + sek->value()) / 86400.0;
}

void TZYVSetF::Timer2Timer()
{
  const TDateTime jetzt = Uhr();
  // The display follows the clock only while vomPCButton is checked, so a manually entered time is
  // never overwritten.
  if (vomPCButton->isChecked()) ZeigeZeit(Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek, jetzt);
  // The next interval is derived again on every tick from the time just read.
  Timer2->setInterval(UhrIntervall(jetzt));
}

void TZYVSetF::manuellbuttonChange()
{
  const bool an = manuellbutton->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek})
    w->setEnabled(an);
}

void TZYVSetF::Einschalt_ZeitChange()
{
  const bool an = Einschalt_Zeit->isChecked();
  // The whole switch-off box goes with the switch-on time, so its choices can only be made when a
  // switch-on time is set.
  for (QWidget* w : std::initializer_list<QWidget*>{Einschalt_Datum, Einschalt_Std, Einschalt_Min,
                                                    Einschalt_Sek, AusschaltBox})
    w->setEnabled(an);
}

void TZYVSetF::Ausschalt_zeitChange()
{
  const bool an = Ausschalt_zeit->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min,
                                                    Ausschalt_Sek})
    w->setEnabled(an);
}

void TZYVSetF::Ausschalt_Change()
{
  // aa_Normal with a count of 0 covers both Ausschalt_Normal and Ausschalt_zeit.
  TAusschaltArt art = aa_Normal;
  int anzahl = 0;
  if (Ausschalt_24h->isChecked()) {
    art = aa_24h;
  } else if (Ausschalt_36h->isChecked()) {
    art = aa_36h;
  } else if (Ausschalt_nh->isChecked()) {
    art = aa_Stunden;
    anzahl = Ausschalt_nh_edit->value();
  } else if (Ausschalt_nd->isChecked()) {
    art = aa_Tage;
    anzahl = Ausschalt_nd_edit->value();
  }
  // The switch-off time is always computed from the switch-on fields, even while those fields are
  // disabled.
  const TDateTime start = LeseZeit(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek);
  const TDateTime aus = BerechneAusschaltzeit(start, art, anzahl);
  // A result of 0 or less leaves the switch-off fields as they are.
  if (aus > 0) ZeigeZeit(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek, aus);
}

void TZYVSetF::Einschalt_DatumChange()
{
  Ausschalt_Change();
}

bool TZYVSetF::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::MouseButtonPress) {
    auto teil = [o](QWidget* w) {
      // A click can land in a widget nested inside the spin box, such as its line edit. Checking
      // for an ancestor counts that as a click on the spin box.
      return o == w || (w && w->isAncestorOf(qobject_cast<QWidget*>(o)));
    };
    if (teil(Ausschalt_nh_edit) || o == Ausschalt_nh_lb) Ausschalt_nh->setChecked(true);
    if (teil(Ausschalt_nd_edit) || o == Ausschalt_nd_lb) Ausschalt_nd->setChecked(true);
  }
  // The event is passed on, so the spin box and label still handle the click.
  return QWidget::eventFilter(o, e);
}
