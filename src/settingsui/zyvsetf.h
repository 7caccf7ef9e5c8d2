#pragma once
// ZYVset: the wizard that writes CONFIG.ZYV (settings, timers, clock) and keeps the presets.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "datumzeit.h"
#include "einstellungen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

class TZYVSetF : public QWidget {
  Q_OBJECT
 public:
  // Builds the Timer tab and one tab per settings page (the internal page with Expertenmodus),
  // each preset chooser showing the first preset of its page.
  explicit TZYVSetF(QWidget* parent = nullptr);
  ~TZYVSetF() override;

  // The "settime" option: OK is pressed once shortly after showing, writing to `pfad`.
  void SetzeSettime(const QString& pfad);
  QString Settime() const { return settime_; }
  // Shows the window and brings it to the front.
  void Zeige();

  // Seams for tests; each defaults to the real dialog or clock.
  std::function<QString()> SpeichernDialog;         // the save dialog; empty when cancelled
  std::function<bool(QString& name)> NamensDialog;  // the preset name; false when cancelled
  std::function<void(const QString&)> Fehlermeldung;
  std::function<TDateTime()> Uhr;
  QString Programmpfad;  // decides whether the program runs from the memory card

  // Own operations.
  void BaueEinstellung(QWidget* panel, int i);
  void FuelleVoreinstcombo(QComboBox* combo, TEinstSeite k);
  void WendeVoreinstellungAn(QComboBox* combo);
  void LoescheVoreinstellung(QPushButton* button);
  void SpeichereAlsVoreinstellung();
  int32_t LeseEinstellung(int i) const;
  void SetzeEinstellung(int i, int32_t wert);
  void ZeigeZeit(QDateEdit* datum, QSpinBox* std, QSpinBox* min, QSpinBox* sek, TDateTime t);
  TDateTime LeseZeit(const QDateEdit* datum, const QSpinBox* std, const QSpinBox* min,
                     const QSpinBox* sek) const;
  // The preset chooser of a page; nullptr where there is none.
  QComboBox*& Voreinstcombo(TEinstSeite k) { return Voreinstcombos[k + 1]; }

  // Handlers.
  void Timer1Timer();
  void Timer2Timer();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void NotebookPageChanged();
  void manuellbuttonChange();
  void Einschalt_ZeitChange();
  void Ausschalt_zeitChange();
  void Ausschalt_Change();
  void Einschalt_DatumChange();

  // State.
  std::array<QWidget*, EinstAnzahl> Einstellcontrols{};
  std::array<QComboBox*, 4> Voreinstcombos{};  // by page, esAll..esIntern
  std::vector<TEinstSeite> Seitenarten;        // the page of each tab; esNix: the Timer tab
  bool VoreinstGeaendert = false;

  // Components.
  QTabWidget* PageControl;
  QWidget* TimerSheet;
  QGroupBox *ZeitBox, *EinschaltBox, *AusschaltBox;
  QRadioButton *vomPCButton, *manuellbutton;
  QDateEdit* Zeit_Datum;
  QSpinBox *Zeit_Std, *Zeit_Min, *Zeit_Sek;
  QRadioButton *Einschalt_Schalter, *Einschalt_Zeit;
  QDateEdit* Einschalt_Datum;
  QSpinBox *Einschalt_Std, *Einschalt_Min, *Einschalt_Sek;
  QRadioButton *Ausschalt_Normal, *Ausschalt_24h, *Ausschalt_36h, *Ausschalt_nh, *Ausschalt_nd,
      *Ausschalt_zeit;
  QSpinBox *Ausschalt_nh_edit, *Ausschalt_nd_edit;
  QLabel *Ausschalt_nh_lb, *Ausschalt_nd_lb;
  QDateEdit* Ausschalt_Datum;
  QSpinBox *Ausschalt_Std, *Ausschalt_Min, *Ausschalt_Sek;
  QWidget* TastenPanel;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
  QTimer *Timer1, *Timer2;

 protected:
  void showEvent(QShowEvent* e) override;    // FormShow
  void closeEvent(QCloseEvent* e) override;  // FormCloseQuery
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BaueTimerSheet();
  void BaueSeite(TEinstSeite k);
  void SetzeTexte();
  void EinstellungGeaendert(int i);
  // Index in Voreinstellungen of the preset at position `pos` among those of page `k`; -1.
  int VoreinstIndex(TEinstSeite k, int pos) const;

  QString settime_;
  bool setzt_ = false;  // controls are being set by the program, not by the user
};
