/*
 * Turns a log's selected range and per-channel statistics into the figures of the panel under the
 * graph. AuswahlTabelle builds the shown texts and a parallel table of bare numbers with units.
 * AuswahlText joins the bare numbers into TAB-separated lines. TAuswahlPanel shows a heading label
 * and three action buttons above a read-only table, which Zeige fills from a TAuswahlTabelle. The
 * order in Statistiken fixes the columns, and the index checks in AuswahlTabelle depend on it.
 */
#include "auswahlpanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dauertext.h"
#include "malen.h"
#include "sprache.h"
#include "statistik.h"
#include "zahlformat.h"

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

const QString Keine = QStringLiteral("–");

// Position i here matches werte[i] and zahlen[i] in AuswahlTabelle, so the three lists must change
// together.
constexpr TWord Statistiken[] = {wminimum, wmaximum, wmittelwert, wsabweichung, w95perzentil,
                                 wflankenrate};

}  // namespace

TAuswahlTabelle AuswahlTabelle(const TMessung& m, const std::vector<TAuswahlStats>& stats)
{
  TAuswahlTabelle t;
  t.Koepfe << T(wKanal);
  for (TWord w : Statistiken) t.Koepfe << T(w);
  // Without a selection only the headings are filled; the times stay empty and there are no rows.
  if (!m.HatAuswahl()) return t;
  const TDateTime t0 = m.Zeiten[size_t(m.AuswahlVon)], t1 = m.Zeiten[size_t(m.AuswahlBis)];
  // Logs of 0.1 s steps: start and end as exact as the cursor's time.
  t.Beginn = DatumZeitZehntel(t0);
  t.Ende = DatumZeitZehntel(t1);
  t.Dauer = Q(DauerSI(t1 - t0, Dezimaltrenner()));
  // A duration that DauerSI cannot express is shown as the dash.
  if (t.Dauer.isEmpty()) t.Dauer = Keine;

  for (const TAuswahlStats& a : stats) {
    const TKanal* k = m.Kanal(a.Kanal);
    // Channels the log no longer has are skipped, so there can be fewer rows than entries in
    // stats.
    if (!k) continue;
    const TKanalstats& s = a.Stats;
    // Extremes and average need two samples; the rest a range that is not flat.
    const bool lage = a.Params.Von < a.Params.Bis;
    const std::vector<TStatistikZeile> werte = StatistikZeilen(*k, s, a.Params);
    const double zahlen[] = {s.Min, s.Max, s.Mittel, s.StdAbw, s.P95, s.FlankenRate};
    QStringList zeile{Q(k->GetName())}, nur{Q(k->GetName()), Q(k->GetEinheit())};
    for (size_t i = 0; i < std::size(zahlen); ++i) {
      // i < 3 picks minimum, maximum and mean by their position in Statistiken.
      const bool da = i < 3 ? lage : a.Gueltig;
      zeile << (da ? werte[i].Wert : Keine);
      // Zahlen gets an empty cell where Zeilen shows the dash. The edge rate (index 5) always has
      // one decimal instead of the channel's own number format.
      nur << (!da ? QString()
              : i == 5 ? Q(PasFormat("%0:0.1f", zahlen[i], Dezimaltrenner()))
                       : StatistikZahl(*k, zahlen[i]));
    }
    t.Zeilen.push_back(zeile);
    t.Zahlen.push_back(nur);
  }
  return t;
}

QString AuswahlText(const TAuswahlTabelle& t)
{
  QStringList zeilen{T(wBeginn) + '\t' + t.Beginn, T(wEnde) + '\t' + t.Ende,
                     T(wMessdauer) + '\t' + t.Dauer};
  QStringList kopf = t.Koepfe;
  // Zahlen has a unit after the name, so a unit heading is inserted there as well; Koepfe itself
  // has none.
  kopf.insert(1, T(wEinheit));
  zeilen << kopf.join('\t');
  for (const QStringList& z : t.Zahlen) zeilen << z.join('\t');
  return zeilen.join('\n') + '\n';
}

TAuswahlPanel::TAuswahlPanel(QAction* kopieren, QAction* zoomen, QAction* aufheben, QWidget* parent)
    : QFrame(parent)
{
  setFrameShape(QFrame::StyledPanel);
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(4, 2, 4, 2);
  spalte->setSpacing(2);
  auto* oben = new QHBoxLayout;
  Kopf = new QLabel(this);
  Kopf->setTextInteractionFlags(Qt::TextSelectableByMouse);
  oben->addWidget(Kopf, 1);
  // The buttons show only their text and take no focus, so keyboard input stays with the graph.
  for (QAction* a : {kopieren, zoomen, aufheben}) {
    auto* knopf = new QToolButton(this);
    knopf->setDefaultAction(a);
    knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    knopf->setFocusPolicy(Qt::NoFocus);
    oben->addWidget(knopf);
  }
  spalte->addLayout(oben);
  Tabelle = new QTableWidget(this);
  Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabelle->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Tabelle->setFocusPolicy(Qt::NoFocus);
  Tabelle->verticalHeader()->setVisible(false);
  Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Tabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  spalte->addWidget(Tabelle);
}

void TAuswahlPanel::Zeige(const TAuswahlTabelle& t, bool ausstehend)
{
  const QColor grau = palette().color(QPalette::Disabled, QPalette::Text);
  // Every part is escaped because the label renders its text as rich text.
  Kopf->setText(QStringLiteral("<b>%1:</b> %2 – %3 &nbsp; (%4)")
                    .arg(T(wAuswahl).toHtmlEscaped(), t.Beginn.toHtmlEscaped(),
                         t.Ende.toHtmlEscaped(), t.Dauer.toHtmlEscaped()));
  Tabelle->setColumnCount(int(t.Koepfe.size()));
  Tabelle->setHorizontalHeaderLabels(t.Koepfe);
  Tabelle->setRowCount(int(t.Zeilen.size()));
  for (int r = 0; r < int(t.Zeilen.size()); ++r)
    for (int c = 0; c < t.Zeilen[size_t(r)].size() && c < Tabelle->columnCount(); ++c) {
      auto* zelle = new QTableWidgetItem(t.Zeilen[size_t(r)][c]);
      zelle->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      // Only values are greyed; the channel name keeps the normal colour.
      if (ausstehend && c > 0) zelle->setForeground(grau);
      Tabelle->setItem(r, c, zelle);
    }
  // As high as its rows, up to six; more scroll.
  const int zeilen = std::min(6, std::max(1, Tabelle->rowCount()));
  const int zeile = Tabelle->verticalHeader()->defaultSectionSize();
  // Header height plus one to six default-height rows plus the frame on both sides. An empty table
  // is still one row high.
  Tabelle->setFixedHeight(Tabelle->horizontalHeader()->sizeHint().height() + zeilen * zeile +
                          2 * Tabelle->frameWidth());
}
