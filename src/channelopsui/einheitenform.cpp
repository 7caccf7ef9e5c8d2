/*
 * Builds and runs the unit conversion dialog, keeping the coefficient edits, the three example
 * pairs and the plot in step with the members Quadrat, Linear, Offset, sqrtFaktor and Beispiele.
 * Editing a coefficient recomputes the example outputs from the formula; editing an example refits
 * the first three coefficients through FormelAnpassen and then recomputes the outputs. schreibt_
 * guards the dialog's own writes into its edits, so these two paths do not set each other off in a
 * loop. The plot reads the same members through Formel() whenever the paint box repaints.
 */
#include "einheitenform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "malen.h"
#include "modal.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

QString T(TWord w)
{
  return Q(Sprachtext(w));
}

QDoubleSpinBox* ZahlEdit(QWidget* owner, int tag)
{
  // Each edit carries its role as a "tag" property that Bspw0xChange reads back: tens digit 1 for
  // an input, 2 for an output, units digit for the example row.
  auto* e = new QDoubleSpinBox(owner);
  // With 4 decimals the spin box rounds the values it holds, so a fitted coefficient of 0.33333
  // comes back as 0.3333.
  e->setDecimals(4);
  e->setRange(-1e99, 1e99);
  e->setSingleStep(0.0001);
  e->setProperty("tag", tag);
  // The size hint would make room for 1e99 written out.
  e->setFixedWidth(100);
  return e;
}

// The paint box: its picture comes from the dialog.
class TFormelBild : public QWidget {
 public:
  TFormelBild(const TEinheitenform& form, QWidget* parent) : QWidget(parent), form_(form)
  {
    setMinimumSize(300, 220);
  }

 protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setFont(font());
    // Painting is delegated to the dialog with the widget's current size, so the dialog's members
    // alone decide the picture.
    form_.PaintBox1Paint(p, width(), height());
  }

 private:
  const TEinheitenform& form_;
};

// Rounds a pixel position; values far outside the box stay far outside without overflowing.
int Pixel(double v)
{
  // E.g. a curve value of 1e12 pixels becomes 100000, still off the box but within int for QPoint.
  return std::clamp(NaechsteGanzzahl(v), -100000, 100000);
}

}  // namespace

TEinheitenform::TEinheitenform(QWidget* owner) : QDialog(owner)
{
  setWindowTitle(T(wEinheitenUmrechnen));
  // FormCreate's defaults.
  Linear = 1;
  Quadrat = Offset = sqrtFaktor = 0;
  // The default examples lie on y = x, matching Linear 1 with the other coefficients 0.
  Beispiele = {{{0, 0}, {5, 5}, {10, 10}}};

  QuadratEdit = ZahlEdit(this, 1);
  LinearEdit = ZahlEdit(this, 2);
  OffsetEdit = ZahlEdit(this, 3);
  sqrtEdit = ZahlEdit(this, 4);
  Bspw0x = ZahlEdit(this, 10);
  bspw1x = ZahlEdit(this, 11);
  bspw2x = ZahlEdit(this, 12);
  bspw0y = ZahlEdit(this, 20);
  bspw1y = ZahlEdit(this, 21);
  bspw2y = ZahlEdit(this, 22);
  // Row-indexed copies of the example edits for the loops in the layout, QuadratEditChange and
  // Bspw0xChange.
  xEdits_ = {Bspw0x, bspw1x, bspw2x};
  yEdits_ = {bspw0y, bspw1y, bspw2y};

  EinheitenCombo = new QComboBox(this);
  EinheitenCombo->setEditable(true);
  EinheitenCombo->addItems({"V/m", "uW/m^2", "mW/m^2", "kA/m"});
  // The user may type any unit, but typed texts are not added to the list.
  EinheitenCombo->setInsertPolicy(QComboBox::NoInsert);

  PaintBox1 = new TFormelBild(*this, this);
  LEingang = new QLabel(T(wEingang), this);
  LAusgang = new QLabel(T(wAusgang), this);
  LEinheit = new QLabel(T(wEinheit), this);
  LAnzeige = new QLabel(T(wAnzeige) + "=", this);
  Beispielwerte = new QGroupBox(T(wBeispielwerte), this);
  FormelBox = new QGroupBox(T(wFormel), this);
  OKBtn = new QPushButton(T(wOK), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(T(wAbbrechen), this);
  CancelBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* beispiele = new QGridLayout(Beispielwerte);
  beispiele->addWidget(LEingang, 0, 0);
  beispiele->addWidget(LAusgang, 0, 1);
  for (int i = 0; i < 3; ++i) {
    beispiele->addWidget(xEdits_[size_t(i)], i + 1, 0);
    beispiele->addWidget(yEdits_[size_t(i)], i + 1, 1);
  }
  beispiele->setRowStretch(4, 1);

  auto* formel = new QHBoxLayout(FormelBox);
  formel->addWidget(LAnzeige);
  formel->addWidget(QuadratEdit);
  formel->addWidget(new QLabel("x^2 +", FormelBox));
  formel->addWidget(LinearEdit);
  formel->addWidget(new QLabel("x +", FormelBox));
  formel->addWidget(OffsetEdit);
  formel->addWidget(new QLabel("+", FormelBox));
  formel->addWidget(sqrtEdit);
  formel->addWidget(new QLabel("sqrt(x)", FormelBox));
  formel->addSpacing(12);
  formel->addWidget(LEinheit);
  formel->addWidget(EinheitenCombo);
  formel->addStretch();

  auto* oben = new QHBoxLayout;
  oben->addWidget(Beispielwerte);
  oben->addWidget(PaintBox1, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(OKBtn);
  knoepfe->addWidget(CancelBtn);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(oben, 1);
  spalte->addWidget(FormelBox);
  spalte->addLayout(knoepfe);

  // Every coefficient edit leads to QuadratEditChange, which rereads all four edits, so no tag is
  // needed.
  for (QDoubleSpinBox* e : {QuadratEdit, LinearEdit, OffsetEdit, sqrtEdit})
    connect(e, &QDoubleSpinBox::valueChanged, this, [this] {
      if (!schreibt_) QuadratEditChange();
    });
  for (QDoubleSpinBox* e : {Bspw0x, bspw1x, bspw2x, bspw0y, bspw1y, bspw2y})
    connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
      if (!schreibt_) Bspw0xChange(e);
    });
  // Both signals update Einheit, so a typed unit and a picked one are held alike.
  connect(EinheitenCombo, &QComboBox::currentTextChanged, this, [this] { EinheitenComboChange(); });
  connect(EinheitenCombo, &QComboBox::editTextChanged, this, [this] { EinheitenComboChange(); });
}

int TEinheitenform::Ausfuehren()
{
  FormShow();
  return ZeigeModal(*this);
}

void TEinheitenform::SchreibeKoeffizienten()
{
  // The program's own writes are no change of the user's: their handlers stay quiet.
  schreibt_ = true;
  // Without the guard, setting QuadratEdit would run QuadratEditChange, which reads the still-old
  // LinearEdit into Linear, so the new Linear would be lost before it is written.
  QuadratEdit->setValue(Quadrat);
  LinearEdit->setValue(Linear);
  OffsetEdit->setValue(Offset);
  sqrtEdit->setValue(sqrtFaktor);
  schreibt_ = false;
}

void TEinheitenform::FormShow()
{
  SchreibeKoeffizienten();
  // Rereads the edits, so the members take their 4-decimal rounding, and fills in the example
  // outputs.
  QuadratEditChange();
  EinheitenCombo->setEditText(Einheit);
  PaintBox1->update();
}

void TEinheitenform::QuadratEditChange()
{
  Quadrat = QuadratEdit->value();
  Linear = LinearEdit->value();
  Offset = OffsetEdit->value();
  sqrtFaktor = sqrtEdit->value();
  const TFormel f = Formel();
  // Only the outputs are recomputed and the inputs stay; e.g. Linear 2 turns the example (5, 5)
  // into (5, 10).
  for (TBeispWert& b : Beispiele) b.y = f.Wert(b.x);
  // Writing the examples is no change of the user's: their handlers would fit again.
  schreibt_ = true;
  for (size_t i = 0; i < 3; ++i) {
    xEdits_[i]->setValue(Beispiele[i].x);
    yEdits_[i]->setValue(Beispiele[i].y);
  }
  schreibt_ = false;
  // With a root term the outputs follow from the inputs.
  for (QDoubleSpinBox* e : yEdits_) e->setEnabled(sqrtFaktor == 0);
  PaintBox1->update();
}

void TEinheitenform::Bspw0xChange(QDoubleSpinBox* edit)
{
  const int tag = edit->property("tag").toInt();
  // Tag 21 gives row 1, an output; tag 12 gives row 2, an input.
  const size_t i = size_t(tag % 10);
  if (i > 2) return;
  if (tag / 10 == 1) Beispiele[i].x = edit->value();
  // Disabled outputs mean a root term is set: a changed input then only recomputes the outputs,
  // and no fit is made.
  if (!bspw0y->isEnabled()) {
    QuadratEditChange();
    return;
  }
  if (tag / 10 == 2) Beispiele[i].y = edit->value();
  TFormel f = Formel();
  // A failed fit keeps the old coefficients, while Beispiele keeps the values just typed.
  if (!FormelAnpassen(Beispiele, f)) return;
  Quadrat = f.Quadrat;
  Linear = f.Linear;
  Offset = f.Offset;
  // The fitted values go into the edits quietly; QuadratEditChange then reads them back rounded
  // and recomputes the outputs from the rounded formula, so shown outputs may differ slightly from
  // the typed ones.
  SchreibeKoeffizienten();
  QuadratEditChange();
}

void TEinheitenform::EinheitenComboChange()
{
  Einheit = EinheitenCombo->currentText();
}

void TEinheitenform::PaintBox1Paint(QPainter& p, int w, int h) const
{
  const int links = 50, oben = 50, rechts = w - 40, unten = h - 40;
  const int spalten = rechts - links, hoehe = unten - oben;
  const TFormel f = Formel();

  // The ranges always cover x 0..10 and y 0..1, widened by the examples, so the lines x = 0 and y
  // = 0 where the guide lines end lie inside the box.
  double xmin = 0, xmax = 10, ymin = 0, ymax = 1;
  for (const TBeispWert& b : Beispiele) {
    xmin = std::min(xmin, b.x);
    xmax = std::max(xmax, b.x);
    ymin = std::min(ymin, b.y);
    ymax = std::max(ymax, b.y);
  }
  const auto xBei = [&](int j) { return xmin + (xmax - xmin) * j / spalten; };
  // Sampling the formula at every pixel column widens ymin..ymax until the whole curve fits; with
  // 300 columns over x 0..10 the step is 10/300.
  for (int j = 0; j <= spalten; ++j) {
    const double y = f.Wert(xBei(j));
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  const auto X = [&](double x) { return links + Pixel((x - xmin) / (xmax - xmin) * spalten); };
  const auto Y = [&](double y) { return unten - Pixel((y - ymin) / (ymax - ymin) * hoehe); };

  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(links, oben, rechts - links - 1, unten - oben - 1);
  // The frame is drawn even for a box too small to plot; nothing more is drawn then.
  if (spalten <= 0 || hoehe <= 0) return;

  p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  QPolygon kurve;
  // The polyline starts at the bottom-left corner, so its first segment rises to the curve's first
  // point.
  kurve << QPoint(links, unten);
  for (int j = 0; j <= spalten; ++j) kurve << QPoint(links + j, Y(f.Wert(xBei(j))));
  p.drawPolyline(kurve);

  // Labels on the white of the box, like text written with the canvas's brush.
  const QFontMetrics fm(p.font());
  p.setBackground(Qt::white);
  p.setBackgroundMode(Qt::OpaqueMode);
  const char trenner = Dezimaltrenner();
  for (const TBeispWert& b : Beispiele) {
    const QPoint punkt(X(b.x), Y(b.y));
    // Each example gets guide lines to x = 0 and y = 0; its x label is centred below the first
    // foot, its y label ends at the second foot and is centred on it vertically.
    const QPoint fussX(punkt.x(), Y(0));
    const QPoint fussY(X(0), punkt.y());
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1, Qt::DotLine));
    p.drawLine(punkt, fussX);
    p.drawLine(punkt, fussY);
    p.setPen(Qt::black);
    // Labels show one decimal with the locale's decimal separator.
    const QString tx = Q(FormatFloat("0.0", b.x, trenner));
    const QString ty = Q(FormatFloat("0.0", b.y, trenner));
    p.drawText(QRect(fussX.x() - fm.horizontalAdvance(tx) / 2, fussX.y(), fm.horizontalAdvance(tx),
                     fm.height()),
               Qt::AlignLeft | Qt::AlignTop, tx);
    p.drawText(QRect(fussY.x() - fm.horizontalAdvance(ty), fussY.y() - fm.height() / 2,
                     fm.horizontalAdvance(ty), fm.height()),
               Qt::AlignLeft | Qt::AlignTop, ty);
  }
  p.setBackgroundMode(Qt::TransparentMode);
}
