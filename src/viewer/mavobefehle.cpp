// The viewer's channel commands, edge criteria, comments, title, clock and time range.

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>

#include "eingabe.h"
#include "einheitenform.h"
#include "flankenkrit.h"
#include "flkritform.h"
#include "formel.h"
#include "hfeinheitdialog.h"
#include "kanalbefehle.h"
#include "kommentarbefehle.h"
#include "malen.h"
#include "mavoform.h"
#include "mehrzeilig.h"
#include "modal.h"
#include "sprache.h"
#include "vonbisform.h"
#include "zahlformat.h"
#include "zeitbereich.h"

namespace {

QString T(TWord w)
{
  return Q(Sprachtext(w));
}

// Converts each std::string with Q, keeping the order.
QStringList Zeilen(const std::vector<std::string>& v)
{
  QStringList l;
  for (const std::string& s : v) l << Q(s);
  return l;
}

std::vector<std::string> Zeilen(const QStringList& l)
{
  std::vector<std::string> v;
  // toStdString encodes each line as UTF-8.
  for (const QString& s : l) v.push_back(s.toStdString());
  return v;
}

// Reads a date and time the way the locale writes it: its short date, a blank and its short
// (or long) time, or the date alone. A two-digit year lies within 50 years of today, and a
// four-digit year is accepted where the locale writes two.
bool LeseLokaleZeit(const QLocale& l, const std::string& text, TDateTime& t)
{
  const QString s = Q(text).trimmed();
  // The date formats are tried in turn: the locale's own, then a four-digit-year copy when it
  // writes two. For example, "dd.MM.yy" adds "dd.MM.yyyy".
  QString datum = l.dateFormat(QLocale::ShortFormat);
  QStringList daten{datum};
  const bool zweistellig = datum.contains("yy") && !datum.contains("yyyy");
  if (zweistellig) daten << QString(datum).replace("yy", "yyyy");
  QString lang = l.timeFormat(QLocale::LongFormat);
  // In Qt time formats, 't' is the time zone; it is dropped so text without a zone still parses,
  // and trimmed() drops the blank left behind.
  lang.remove(QLatin1Char('t'));
  // The empty entry stands for the date alone, with no time part.
  const QStringList zeiten{l.timeFormat(QLocale::ShortFormat), lang.trimmed(), QString()};
  for (const QString& d : daten)
    for (const QString& z : zeiten) {
      const QDateTime dt = l.toDateTime(s, z.isEmpty() ? d : d + " " + z);
      if (!dt.isValid()) continue;
      int jahr = dt.date().year();
      // Only the locale's own two-digit format is corrected. A year more than 50 years before the
      // current one is moved forward by whole centuries until it is not; the four-digit variant
      // keeps its year as typed.
      if (zweistellig && d == datum) {
        const int heute = QDate::currentDate().year();
        while (jahr < heute - 50) jahr += 100;
      }
      const QTime zeit = dt.time();
      // The first format Qt accepts is final. If TryEncodeDateTime then fails, false comes back
      // without trying the remaining formats.
      return TryEncodeDateTime({jahr, dt.date().month(), dt.date().day(), zeit.hour(),
                                zeit.minute(), zeit.second(), zeit.msec()},
                               t);
    }
  return false;
}

// A comment as one line of a menu entry.
QString MenuText(const std::string& text)
{
  // simplified() turns line breaks and runs of spaces into single blanks. The doubled '&' shows
  // literally instead of marking a menu mnemonic.
  QString s = Q(text).simplified();
  return s.replace('&', "&&");
}

}  // namespace

// Needs ErzeugeAktionen and ErzeugeMenues to have run, since it connects their actions and menus.
void TMAVOForm::VerbindeBefehle()
{
  connect(A_KEinheit, &QAction::triggered, this, [this] { A_KEinheitExecute(); });
  connect(M_MikroWatt, &QAction::triggered, this, [this] { M_MikroWattClick(); });
  connect(A_TeslaGaus, &QAction::triggered, this, [this] { A_TeslaGausExecute(); });
  connect(A_HFumrechnen, &QAction::triggered, this, [this] { A_HFumrechnenExecute(); });
  connect(A_Kanaelesummieren, &QAction::triggered, this, [this] { A_KanaelesummierenExecute(); });
  connect(A_KRename, &QAction::triggered, this, [this] { A_KRenameExecute(); });
  connect(A_KDelete, &QAction::triggered, this, [this] { A_KDeleteExecute(); });
  connect(A_KFarbeaendern, &QAction::triggered, this, [this] { A_KFarbeaendernExecute(); });
  connect(A_Flankenkrit, &QAction::triggered, this, [this] { A_FlankenkritExecute(); });
  connect(A_Comment, &QAction::triggered, this, [this] { A_CommentExecute(); });
  connect(PopupMenuP, &QMenu::aboutToShow, this, [this] { PopupMenuPPopup(); });
  connect(K_loesch, &QAction::triggered, this, [this] { K_loeschClick(); });
  // L removes the offered comment only while the popup is open (the window's key filter on it).
  K_loesch->setShortcutContext(Qt::WidgetShortcut);
  PopupMenuP->installEventFilter(this);
  connect(A_DeleteVisibleComments, &QAction::triggered, this,
          [this] { A_DeleteVisibleCommentsExecute(); });
  connect(A_Ueberschrift, &QAction::triggered, this, [this] { A_UeberschriftExecute(); });
  connect(M_Zeitsetzen, &QAction::triggered, this, [this] { A_SettimeExecute(); });
  connect(A_vonbis, &QAction::triggered, this, [this] { A_vonbisExecute(); });
}

// Shows KeinPlatzText whenever no further channel can be appended.
bool TMAVOForm::KanalPlatzFrei()
{
  if (KannKanalAnhaengen()) return true;
  ZeigeMeldung(this, Q(KeinPlatzText()));
  return false;
}

void TMAVOForm::A_KEinheitExecute()
{
  // A null channel means there is no valid current channel.
  const TKanal* k = Kanal(AktKanal);
  if (!k || !KanalPlatzFrei()) return;
  TEinheitenform form(this);
  // The three example rows start from the channel's minimum, mean and maximum.
  form.Beispiele[0].x = k->Stats.Min;
  form.Beispiele[1].x = k->Stats.Mittel;
  form.Beispiele[2].x = k->Stats.Max;
  // Power density to field strength unless the user says otherwise.
  form.Quadrat = 0;
  form.Linear = 0;
  form.Offset = 0;
  form.sqrtFaktor = 19.4164;
  form.Einheit = "mV/m";
  if (form.Ausfuehren() != QDialog::Accepted) return;
  // On a failed conversion it returns without rebuilding.
  if (!KanalUmrechnen(*this, AktKanal, form.Formel(), form.Einheit.toStdString())) return;
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::M_MikroWattClick()
{
  if (!Kanal(AktKanal) || !KanalPlatzFrei()) return;
  if (!MikroWattUmrechnen(*this, AktKanal)) return;
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::A_TeslaGausExecute()
{
  if (!Kanal(AktKanal)) return;
  const int tag = A_TeslaGaus->data().toInt();
  // The text only changes when the returned tag differs; the tree and graph are rebuilt either
  // way.
  const int neu = TeslaGaussUmschalten(*this, tag);
  if (neu != tag) {
    A_TeslaGaus->setData(neu);
    A_TeslaGaus->setText(Q(TeslaGaussText(neu)));
  }
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::A_HFumrechnenExecute()
{
  if (!Kanal(AktKanal) || !KanalPlatzFrei()) return;
  THFEinheitF dialog(this);
  if (ZeigeModal(dialog) != QDialog::Accepted) return;
  if (!HFUmrechnen(*this, AktKanal, dialog.HFFaktor())) return;
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::A_KanaelesummierenExecute()
{
  // Each of the four results returns, and only an appended channel rebuilds the tree.
  switch (KanaeleSummieren(*this)) {
    case TSummenErgebnis::KeinKanal:
      return;
    case TSummenErgebnis::UngleicheEinheiten:
      ZeigeMeldung(this, T(wnurgleicheEinheitenaddieren));
      return;
    case TSummenErgebnis::KeinPlatz:
      ZeigeMeldung(this, Q(KeinPlatzText()));
      return;
    case TSummenErgebnis::Angehaengt:
      RebuildChannelTree();
      RepaintGraph();
      return;
  }
}

void TMAVOForm::A_KRenameExecute()
{
  TKanal* k = Kanal(AktKanal);
  if (!k) return;
  const QString vorher = Q(k->GetName());
  QString name = vorher;
  // An unchanged answer keeps the stored name ("3D" shows translated).
  if (EingabeDialog(T(wkanalname), T(wkanalname), name) && name != vorher)
    KanalUmbenennen(*this, AktKanal, name.toStdString());
  Geaendert = true;
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::A_KDeleteExecute()
{
  const TKanal* k = Kanal(AktKanal);
  if (!k) return;
  // "%0" in the question is replaced by the channel's name.
  const QString frage = T(wfrkanalloeschen).replace("%0", Q(k->GetName()));
  if (FrageJaNein(this, T(wfrage), frage) != QMessageBox::Yes) return;
  KanalLoeschen(*this, AktKanal);
  RebuildChannelTree();
  RepaintGraph();
}

void TMAVOForm::A_KFarbeaendernExecute()
{
  TKanal* k = Kanal(AktKanal);
  if (!k) return;
  const QColor c = FarbDialog(this, QFarbe(k->Farbe));
  // An invalid colour means the dialog was cancelled. Only k->Farbe changes here; Geaendert is not
  // set.
  if (!c.isValid()) return;
  k->Farbe = RGBFarbe(c.red(), c.green(), c.blue());
  RepaintGraph();
}

void TMAVOForm::A_FlankenkritExecute()
{
  const TKanal* k = Kanal(AktKanal);
  if (!k) return;
  // Snapshotted before the dialog because SetOnKritChange applies every edit live through
  // FlKritFormChange. Cancelling puts back both these criteria and the changed flag.
  const std::vector<TKanalStatParams> sicherung = KriterienSichern(*this);
  const bool warGeaendert = Geaendert;
  TFlKritForm form(this);
  form.setWindowTitle(Q(k->GetName()));
  form.SetKanalIndex(AktKanal);
  form.SetKanalStats(k->Stats.Mittel, k->Stats.StdAbw);
  form.SetKanalEinheit(k->GetEinheit());
  form.SetKrit(k->StatParams.Art);
  form.SetKritValue(k->StatParams.Schwelle);
  form.SetOnKritChange([this](QObject* sender) { FlKritFormChange(sender); });
  // OK without an edit keeps the criteria as they are, unrounded.
  if (form.Ausfuehren() != QDialog::Accepted) {
    // The live edits are undone, and with them their mark.
    KriterienWiederherstellen(*this, sicherung);
    Geaendert = warGeaendert;
  } else if (form.Bearbeitet())
    FlKritFormChange(&form);
  RepaintGraph();
}

void TMAVOForm::FlKritFormChange(QObject* sender)
{
  // A sender that isn't a TFlKritForm changes nothing.
  const auto* form = qobject_cast<const TFlKritForm*>(sender);
  if (!form) return;
  FlankenkritSetzen(*this, form->GetKanalIndex(), form->GetAlle(), form->GetKrit(),
                    form->GetKritValue());
  RepaintGraph();
}

void TMAVOForm::A_CommentExecute()
{
  if (Zeiten.empty()) return;  // no sample to pin a comment to
  // MouseIndex is read only after BegrenzeMouseIndex has run.
  BegrenzeMouseIndex();
  const int32_t p = MouseIndex;
  TMultiinputForm form(this);
  // The comment found at p, if any, is edited in place: its index goes to KommentarSpeichern with
  // the new text.
  const TKommentarStelle stelle = KommentarAn(Kommentare, p);
  form.SetzeZeilen(Zeilen(KommentarEditorZeilen(stelle.Text)));
  form.SetzeBytegrenze(int(MaxKommentarBytes));
  form.setWindowTitle(T(wbittekommentar));
  if (ZeigeModal(form) == QDialog::Accepted)
    KommentarSpeichern(*this, p, stelle.Index, form.MemoText().toStdString());
  RepaintGraph();
}

void TMAVOForm::PopupMenuPPopup()
{
  const int32_t i = NaechsterKommentar(Kommentare, MouseIndex);
  K_loesch->setVisible(i >= 0);
  // Reset first so a position left from an earlier popup is never used.
  K_loesch->setData(-1);
  if (i < 0) return;
  const TDispKommentar& k = Kommentare[size_t(i)];
  // Stores the comment's sample position, not its list index, and K_loeschClick deletes by that
  // position.
  K_loesch->setData(k.Position);
  K_loesch->setText(T(wloeschen) + " " + MenuText(KommentarText(k.Text)));
}

void TMAVOForm::K_loeschClick()
{
  const int32_t p = K_loesch->data().toInt();
  if (p < 0) return;  // no comment was offered
  // The mouse index moves to the deleted comment's position before deletion.
  MouseIndex = p;
  KommentareLoeschen(*this, p);
  RepaintGraph();
}

void TMAVOForm::A_DeleteVisibleCommentsExecute()
{
  SichtbareKommentareLoeschen(*this);
  RepaintGraph();
}

void TMAVOForm::A_UeberschriftExecute()
{
  TMultiinputForm form(this);
  form.SetzeZeilen(Zeilen(TitelZeilen(Titel)));
  form.setWindowTitle(T(wbittekommentar));
  if (ZeigeModal(form) == QDialog::Accepted) {
    // Lines are converted back and joined by TitelAusZeilen; only OK marks the measurement
    // changed.
    Titel = TitelAusZeilen(Zeilen(form.Zeilen()));
    Geaendert = true;
  }
  RepaintGraph();
}

void TMAVOForm::A_SettimeExecute()
{
  // The default QLocale, used both to parse and to build the expected format shown on failure.
  const QLocale l;
  TDateTime t = 0;
  const int32_t i = ZeitSetzen(
      *this, [&l](const std::string& s, TDateTime& z) { return LeseLokaleZeit(l, s, z); }, t);
  // A negative index means the text could not be read; the message shows the locale's short date
  // and time format.
  if (i < 0) {
    const QString format =
        l.dateFormat(QLocale::ShortFormat) + " " + l.timeFormat(QLocale::ShortFormat);
    ZeigeMeldung(this, Q(SprachtextMit(wDatumZeitFormatBitte, {format.toStdString()})));
    return;
  }
  RepaintGraph();
  SetzeBeschriftung(DatumZeitText(t));
}

void TMAVOForm::A_vonbisExecute()
{
  if (Zeiten.empty()) return;
  // Zeiten is non-empty here, so the last index is at least 0.
  const int32_t letzter = static_cast<int32_t>(Zeiten.size() - 1);
  TvonbisF form(this);
  // The view bounds are clamped into the sample range before indexing. For example, a ViewTo past
  // the end shows the last sample's time.
  form.SetVon(Zeiten[size_t(std::clamp(ViewFrom, 0, letzter))]);
  form.SetBis(Zeiten[size_t(std::clamp(ViewTo, 0, letzter))]);
  if (ZeigeModal(form) != QDialog::Accepted) return;
  TDateTime von = 0, bis = 0;
  // GetVon and GetBis can throw EConvertError on unreadable input; the message is shown and the
  // range stays as it was.
  try {
    von = form.GetVon();
    bis = form.GetBis();
  } catch (const EConvertError& e) {
    ZeigeMeldung(this, QString::fromStdString(e.what()));
    return;
  }
  ZeitbereichSetzen(*this, von, bis);
  RepaintGraph();
}
