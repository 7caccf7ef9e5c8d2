// The survey window's list of places: adding (files, folders, drops), editing, reordering,
// removing, opening, and each place's grade chip.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "graph.h"
#include "malen.h"
#include "modal.h"
#include "sanduhr.h"
#include "sprache.h"
#include "umfragef.h"
#include "umfragefenster.h"
#include "umfragenoten.h"
#include "umfrageordner.h"
#include "umfrageweg.h"

namespace {

QString T(TWord w)
{
  return Q(Sprachtext(w));
}

// A long list of skipped files is cut, so that the message still fits the screen.
constexpr int MeldungZeilen = 25;

// Drawn once per colour: the rows are filled again whenever grades arrive. Kept to the end of
// the process: pixmaps must not outlive the application object.
QIcon Chip(const QColor& farbe)
{
  // Keyed by the colour's RGB value without alpha, so colours differing only in alpha share one
  // icon.
  static auto* fertig = new std::map<QRgb, QIcon>;
  if (const auto it = fertig->find(farbe.rgb()); it != fertig->end()) return it->second;
  QPixmap bild(16, 16);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setPen(QColor(0x1d, 0x3f, 0x6e));
  p.setBrush(farbe);
  // A 13×13 rectangle at (1,1) with a one-pixel pen covers pixels 1 to 14, inside the 16×16 image.
  p.drawRect(1, 1, 13, 13);
  p.end();
  // emplace stores the icon and returns the stored one, so later calls with this colour take the
  // find branch.
  return fertig->emplace(farbe.rgb(), QIcon(bild)).first->second;
}

// Name, hours and alignment are typed; the chip, the file and the "before" log are not text.
class TOrtDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Returning nullptr gives no editor, so an edit trigger on the other columns does nothing.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override
  {
    const int s = i.column();
    if (s != TUmfrageF::spName && s != TUmfrageF::spStunden && s != TUmfrageF::spAbgleich)
      return nullptr;
    return QStyledItemDelegate::createEditor(parent, o, i);
  }
};

// Only the file-name part of a path, for a list column; the full path goes into the tooltip.
QString DateiTeil(const std::string& pfad)
{
  return QFileInfo(Q(pfad)).fileName();
}

}  // namespace

int TUmfrageF::AktuellerOrt() const
{
  const QTreeWidgetItem* it = OrtListe->currentItem();
  // The row index is the place index, because ListeAufbauen makes one top-level row per place in
  // survey order.
  return it ? OrtListe->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it)) : -1;
}

// An i out of range gives an empty string. Otherwise the order is: the place's given name, then
// the name its grade reports, then MessortName with an empty fallback.
QString TUmfrageF::AngezeigterName(int i) const
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return QString();
  const TMessort& o = umfrage_.Messorte[size_t(i)];
  if (!o.Name.empty()) return Q(o.Name);
  const TOrtNote n = Noten->Note(o);
  if (!n.Name.empty()) return Q(n.Name);
  return Q(MessortName(o, std::string()));
}

void TUmfrageF::ListeEinrichten() { OrtListe->setItemDelegate(new TOrtDelegate(OrtListe)); }

// Rebuilds every row from the survey with the guard on, so filling does not reach ListeBearbeitet
// as edits. It then enables the actions for the new current row, asks for the grades of all places
// and shows what is known.
void TUmfrageF::ListeAufbauen(int zeile)
{
  fuellen_ = true;
  OrtListe->clear();
  for (size_t i = 0; i < umfrage_.Messorte.size(); ++i) {
    auto* it = new QTreeWidgetItem(OrtListe);
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    ZeileFuellen(it, int(i));
  }
  // A row out of range, −1 included, leaves no current row.
  if (zeile >= 0 && zeile < OrtListe->topLevelItemCount())
    OrtListe->setCurrentItem(OrtListe->topLevelItem(zeile));
  fuellen_ = false;
  AktionenFreigeben();
  Noten->Anfordern(umfrage_.Messorte);
  NotenZeigen();
}

// Fills row it from place i and its grade. Every caller here sets fuellen_ first, since each
// setText raises itemChanged.
void TUmfrageF::ZeileFuellen(QTreeWidgetItem* it, int i)
{
  const TMessort& o = umfrage_.Messorte[size_t(i)];
  const TOrtNote n = Noten->Note(o);
  // Indexed by grades 0 to 3; a graded place with any other value shows as no classification, with
  // a grey chip.
  static const TWord baender[] = {wBandKeine, wBandLeicht, wBandStark, wBandExtrem};
  QString text, tipp;
  QColor farbe(Qt::lightGray);
  // A place still being graded gets a white chip. A missing or refused file gets dark grey with
  // the reason as its tooltip, and a graded place gets its band's colour with the channel as its
  // tooltip.
  switch (n.Zustand) {
    case TOrtNote::Offen:
      text = T(wNoteLaeuft);
      farbe = Qt::white;
      break;
    case TOrtNote::Fehlt:
      text = T(wOrtFehlt);
      tipp = Q(n.Fehler);
      farbe = Qt::darkGray;
      break;
    case TOrtNote::Abgelehnt:
      text = T(wOrtAbgelehnt);
      tipp = Q(n.Fehler);
      farbe = Qt::darkGray;
      break;
    case TOrtNote::Bewertet:
      if (n.Note >= 0 && n.Note <= 3) {
        text = T(baender[n.Note]);
        farbe = QFarbe(Bandfarbe(n.Note));
        tipp = Q(n.Kanal);
      } else {
        text = T(wKeineEinstufung);
      }
      break;
  }
  it->setIcon(spNote, Chip(farbe));
  it->setText(spNote, text);
  it->setToolTip(spNote, tipp);
  it->setData(spNote, Qt::UserRole, int(n.Zustand));
  it->setData(spNote, Qt::UserRole + 1, n.Note);
  it->setText(spName, AngezeigterName(i));
  QFont schrift = it->font(spName);
  schrift.setItalic(o.Name.empty());  // the default name, not one given
  it->setFont(spName, schrift);
  it->setText(spDatei, DateiTeil(o.Datei));
  it->setToolTip(spDatei, QDir::toNativeSeparators(Q(o.Datei)));
  // The hours column is empty when no hours are set, which means all hours.
  it->setText(spStunden, o.Stunden ? Q(StundenText(*o.Stunden)) : QString());
  it->setText(spVorher, o.Vorher.empty() ? QString() : DateiTeil(o.Vorher));
  it->setToolTip(spVorher, QDir::toNativeSeparators(Q(o.Vorher)));
  // Alignment applies only to a comparison, so it shows empty while no "before" log is set.
  it->setText(spAbgleich, o.Vorher.empty() ? QString() : Q(AusrichtungText(o.Abgleich)));
}

void TUmfrageF::NotenZeigen()
{
  // The guard is saved and restored rather than cleared, so a call made during an outer fill
  // leaves that fill's guard on.
  const bool alt = fuellen_;
  fuellen_ = true;
  // Both counts bound the loop, so a list and a survey of different sizes are never indexed past
  // either end.
  for (int i = 0; i < OrtListe->topLevelItemCount() && size_t(i) < umfrage_.Messorte.size(); ++i)
    ZeileFuellen(OrtListe->topLevelItem(i), i);
  fuellen_ = alt;
  // The progress text stays until grading has finished.
  if (!Noten->Laeuft()) StatusL->clear();
}

void TUmfrageF::AktionenFreigeben()
{
  const int i = AktuellerOrt();
  const int n = int(umfrage_.Messorte.size());
  A_Entfernen->setEnabled(i >= 0);
  // Up needs a row above and Down a row below. With 3 places, row 0 can only go down and row 2
  // only up.
  A_Hoch->setEnabled(i > 0);
  A_Runter->setEnabled(i >= 0 && i + 1 < n);
  A_OrtOeffnen->setEnabled(i >= 0);
  A_Vorher->setEnabled(i >= 0);
  // The && stops at i = −1, so Messorte is not indexed then.
  A_OhneVorher->setEnabled(i >= 0 && !umfrage_.Messorte[size_t(i)].Vorher.empty());
}

// Passes an in-place edit to the setter for its column; edits made while filling are ignored.
void TUmfrageF::ListeBearbeitet(QTreeWidgetItem* it, int spalte)
{
  if (fuellen_) return;
  const int i = OrtListe->indexOfTopLevelItem(it);
  if (i < 0) return;
  // Trimmed once here; the setters trim or simplify again as they need.
  const QString text = it->text(spalte).trimmed();
  switch (spalte) {
    case spName:
      OrtUmbenennen(i, text);
      break;
    case spStunden:
      OrtStundenSetzen(i, text);
      break;
    case spVorher:
      OrtVorherSetzen(i, text);
      break;
    case spAbgleich:
      OrtAbgleichSetzen(i, text);
      break;
    default:
      break;
  }
  // What was typed may have been refused or written differently: the row shows the survey.
  fuellen_ = true;
  // Only row i is refilled, under the guard, so its own itemChanged does not come back here.
  if (i < OrtListe->topLevelItemCount()) ZeileFuellen(OrtListe->topLevelItem(i), i);
  fuellen_ = false;
}

// Gathers the new places and the reasons for skipped paths in one pass. It then appends all new
// places at once and rebuilds the list with the first new place current.
void TUmfrageF::OrteHinzufuegen(const QStringList& pfade)
{
  // A folder's scan reads the head of every log in it.
  std::optional<TSanduhr> sanduhr(std::in_place);
  QStringList uebersprungen;
  std::vector<TMessort> neu;
  // Counts the places in the survey plus those gathered in this call, so the limit holds across
  // every path of one drop. With MaxMessorte − 1 places present, only the first new file is taken.
  auto voll = [&] { return umfrage_.Messorte.size() + neu.size() >= MaxMessorte; };
  auto zuViele = [&](const std::string& name) {
    uebersprungen << Q(SprachtextMit(wOrdnerZuViele, {name, std::to_string(MaxMessorte)}));
  };
  for (const QString& pfad : pfade) {
    const QFileInfo f(pfad);
    const std::string name = QDir::toNativeSeparators(f.absoluteFilePath()).toStdString();
    // A folder adds its ordered places and its own skip messages; a folder that cannot be listed
    // adds only its error.
    if (f.isDir()) {
      const TOrdnerMessorte ordner = OrdnerMessorte(f.absoluteFilePath().toStdString());
      if (!ordner.Gelesen) {
        uebersprungen << Q(SprachtextMit(wOrdnerNichtGelesen, {name, ordner.Fehler}));
        continue;
      }
      for (const std::string& s : ordner.Uebersprungen) uebersprungen << Q(s);
      for (const TMessort& o : ordner.Messorte) {
        if (voll())
          zuViele(o.Datei);
        else
          neu.push_back(o);
      }
    } else if (IstUmfrageDatei(pfad)) {
      uebersprungen << Q(SprachtextMit(wUmfrageAlsOrt, {name}));
    } else if (!f.isFile()) {
      uebersprungen << Q(SprachtextMit(wMessortFehlt, {f.fileName().toStdString(), name}));
    } else if (voll()) {
      zuViele(name);
    } else {
      TMessort o;
      // Only the absolute path is set; the other fields keep TMessort's defaults.
      o.Datei = f.absoluteFilePath().toStdString();
      neu.push_back(std::move(o));
    }
  }
  // When nothing is added, the survey, its changed state and the list stay untouched.
  if (!neu.empty()) {
    const int erste = int(umfrage_.Messorte.size());
    umfrage_.Messorte.insert(umfrage_.Messorte.end(), neu.begin(), neu.end());
    SetzeGeaendert(true);
    ListeAufbauen(erste);
  }
  // The hourglass goes before the message box, which waits for the user.
  sanduhr.reset();
  if (!uebersprungen.isEmpty()) {
    const int alle = int(uebersprungen.size());
    // Beyond MeldungZeilen lines the rest is only counted: 30 skipped files give 25 lines plus "…
    // (+5)".
    if (alle > MeldungZeilen) {
      uebersprungen = uebersprungen.mid(0, MeldungZeilen);
      uebersprungen << QStringLiteral("… (+%1)").arg(alle - MeldungZeilen);
    }
    ZeigeMeldung(this, T(wNichtHinzugefuegt) + "\n" + uebersprungen.join('\n'));
  }
}

void TUmfrageF::OrtEntfernen(int i)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return;
  umfrage_.Messorte.erase(umfrage_.Messorte.begin() + i);
  SetzeGeaendert(true);
  // The row after the removed one becomes current, or the new last row when the last was removed.
  // Removing the only place gives −1, no current row.
  ListeAufbauen(std::min(i, int(umfrage_.Messorte.size()) - 1));
}

void TUmfrageF::OrtVerschieben(int i, int d)
{
  const int j = i + d;
  const int n = int(umfrage_.Messorte.size());
  // d may be any step. An end out of range or a zero step changes nothing.
  if (i < 0 || i >= n || j < 0 || j >= n || d == 0) return;
  auto& orte = umfrage_.Messorte;
  // A rotation moves one place and shifts those between by one. On A B C D, i = 1 with d = +2
  // gives A C D B, and i = 3 with d = −2 gives A D B C.
  if (j > i)
    std::rotate(orte.begin() + i, orte.begin() + i + 1, orte.begin() + j + 1);
  else
    std::rotate(orte.begin() + j, orte.begin() + i, orte.begin() + i + 1);
  SetzeGeaendert(true);
  ListeAufbauen(j);
}

void TUmfrageF::OrtUmbenennen(int i, const QString& name)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return;
  TMessort& o = umfrage_.Messorte[size_t(i)];
  // A name is one line in the file; the default's text typed back keeps the default.
  QString n = name.simplified();
  // With a default shown as "Halle 2", typing "Halle 2" back keeps Name empty, so the place still
  // follows its default.
  if (o.Name.empty() && n == AngezeigterName(i)) n.clear();
  // An unchanged name does not mark the survey changed.
  if (n.toStdString() == o.Name) return;
  o.Name = n.toStdString();
  SetzeGeaendert(true);
}

bool TUmfrageF::OrtStundenSetzen(int i, const QString& text)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return false;
  TMessort& o = umfrage_.Messorte[size_t(i)];
  std::optional<TStunden> s;
  // Empty text clears the hours. Any other text must parse, or the place is kept as it was and
  // false is returned after the message.
  if (!text.trimmed().isEmpty()) {
    s = LiesStunden(text.trimmed().toStdString());
    if (!s) {
      ZeigeMeldung(this, Q(SprachtextMit(wStundenUngueltig, {text.toStdString()})));
      return false;
    }
  }
  // Equal hours change nothing; new hours make Noten ask for the grades again.
  if (s == o.Stunden) return true;
  o.Stunden = s;
  SetzeGeaendert(true);
  Noten->Anfordern(umfrage_.Messorte);
  NotenZeigen();
  return true;
}

void TUmfrageF::OrtVorherSetzen(int i, const QString& datei)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return;
  TMessort& o = umfrage_.Messorte[size_t(i)];
  // Stored as an absolute path, so a relative path typed in the column is taken from the current
  // directory.
  const std::string neu =
      datei.isEmpty() ? std::string() : QFileInfo(datei).absoluteFilePath().toStdString();
  if (neu == o.Vorher) return;
  o.Vorher = neu;
  SetzeGeaendert(true);
  NotenZeigen();
  // Whether "remove before" is enabled depends on this value, so the actions are refreshed.
  AktionenFreigeben();
}

bool TUmfrageF::OrtAbgleichSetzen(int i, const QString& text)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return false;
  TMessort& o = umfrage_.Messorte[size_t(i)];
  // Empty text resets to a default TAusrichtung instead of being refused.
  const auto a = text.trimmed().isEmpty() ? std::optional<TAusrichtung>(TAusrichtung{})
                                          : LiesAusrichtung(text.trimmed().toStdString());
  if (!a) {
    ZeigeMeldung(this, Q(SprachtextMit(wAbgleichUngueltig, {text.toStdString()})));
    return false;
  }
  if (*a == o.Abgleich) return true;
  o.Abgleich = *a;
  SetzeGeaendert(true);
  return true;
}

void TUmfrageF::OrtOeffnen(int i)
{
  if (i < 0 || size_t(i) >= umfrage_.Messorte.size()) return;
  const TMessort& o = umfrage_.Messorte[size_t(i)];
  const QString datei = Q(o.Datei);
  // A missing file is reported with the place's shown name and path instead of being opened.
  if (!QFileInfo(datei).isFile()) {
    ZeigeMeldung(this,
                 Q(SprachtextMit(wMessortFehlt, {AngezeigterName(i).toStdString(),
                                                 QDir::toNativeSeparators(datei).toStdString()})));
    return;
  }
  // OrtImViewer, when set, replaces the normal viewer.
  if (OrtImViewer)
    OrtImViewer(datei);
  else
    ImViewerOeffnen(datei);
}

void TUmfrageF::dragEnterEvent(QDragEnterEvent* e)
{
  // Any drag carrying URLs is accepted here; non-local ones are filtered out on the drop.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TUmfrageF::dropEvent(QDropEvent* e)
{
  QStringList pfade;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) pfade << u.toLocalFile();
  // Non-local URLs are skipped, and nothing is added when none remain.
  if (pfade.isEmpty()) return;
  e->acceptProposedAction();
  OrteHinzufuegen(pfade);
}
