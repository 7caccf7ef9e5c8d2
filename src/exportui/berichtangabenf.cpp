/*
 * A dialog for editing the consultant's remembered report details and logo. The constructor fills
 * the fields from GemerkteAngaben and sets logo_ to the stored path. LogoWaehlen checks a chosen
 * file before holding it in logo_, and LogoZeigen redraws the preview, caption and remove button
 * from logo_. On OK, Speichern copies a newly chosen logo into LogoOrdner, using the bytes that
 * were read while checking it. It then stores the details and only after that deletes the previous
 * copy. Any failure shows a message and keeps the dialog open.
 */
#include "berichtangabenf.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "berichtgedaechtnis.h"
#include "bildexportf.h"
#include "bilddatei.h"
#include "gedaechtnis.h"
#include "logo.h"
#include "malen.h"
#include "modal.h"
#include "sprache.h"

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

// The report's logo box, 40 × 20 mm, at about 100 dpi.
constexpr int VorschauBreite = 160, VorschauHoehe = 80;

// The text is trimmed, so spaces around an entry are not stored.
std::string Text(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

// Only copies in our own folder are ever removed: a path from a hand-edited settings file may
// point anywhere.
bool InLogoOrdner(const QString& pfad)
{
  // The file's folder is compared with the folder of a made-up name inside LogoOrdner, so both
  // sides go through the same QFileInfo path handling. "<LogoOrdner>/a.png" matches, while
  // "<LogoOrdner>/sub/a.png" does not. An empty path never matches.
  return !pfad.isEmpty() &&
         QFileInfo(pfad).absolutePath() == QFileInfo(LogoOrdner() + "/x").absolutePath();
}

}  // namespace

TBerichtAngabenF::TBerichtAngabenF(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(T(wBerichtangaben));
  const TBerichtAngaben a = GemerkteAngaben();
  auto* spalte = new QVBoxLayout(this);
  auto* hinweis = new QLabel(T(wBerichtangabenHinweis), this);
  hinweis->setWordWrap(true);
  spalte->addWidget(hinweis);

  auto* form = new QFormLayout;
  const auto zeile = [&](TWord w, const std::string& wert) {
    auto* e = new QLineEdit(Q(wert), this);
    form->addRow(T(w), e);
    return e;
  };
  NameE = zeile(wAngabeName, a.Name);
  FirmaE = zeile(wAngabeFirma, a.Firma);
  AdresseE = new QPlainTextEdit(Q(a.Adresse), this);
  AdresseE->setTabChangesFocus(true);
  // The height is fixed at four line spacings plus 12 pixels, so the field shows about four lines
  // of address and does not grow with the form.
  AdresseE->setFixedHeight(AdresseE->fontMetrics().lineSpacing() * 4 + 12);
  form->addRow(T(wAngabeAdresse), AdresseE);
  TelefonE = zeile(wAngabeTelefon, a.Telefon);
  EMailE = zeile(wAngabeEMail, a.EMail);

  LogoBild = new QLabel(this);
  // Framed, so that an empty box reads as the logo's place in the heading.
  LogoBild->setFrameShape(QFrame::StyledPanel);
  // The frame width is added on both sides, so the area inside the frame stays exactly 160 × 80.
  LogoBild->setFixedSize(VorschauBreite + 2 * LogoBild->frameWidth(),
                         VorschauHoehe + 2 * LogoBild->frameWidth());
  LogoText = new QLabel(this);
  LogoText->setWordWrap(true);
  LogoWaehlenB = new QPushButton(T(wLogoWaehlen) + "...", this);
  LogoEntfernenB = new QPushButton(T(wLogoEntfernen), this);
  auto* knoepfe = new QVBoxLayout;
  knoepfe->addWidget(LogoText);
  auto* reihe = new QHBoxLayout;
  reihe->addWidget(LogoWaehlenB);
  reihe->addWidget(LogoEntfernenB);
  reihe->addStretch();
  knoepfe->addLayout(reihe);
  knoepfe->addStretch();
  auto* logoZeile = new QHBoxLayout;
  logoZeile->addWidget(LogoBild);
  logoZeile->addLayout(knoepfe, 1);
  form->addRow(T(wLogo), logoZeile);
  spalte->addLayout(form);

  Knoepfe = OkAbbrechen(this);
  spalte->addWidget(Knoepfe);
  connect(LogoWaehlenB, &QPushButton::clicked, this, [this] { LogoWaehlen(); });
  connect(LogoEntfernenB, &QPushButton::clicked, this, [this] {
    // Removing only clears the held path. Nothing on disk changes until OK, when Speichern may
    // delete the old copy.
    logo_.clear();
    LogoZeigen();
  });
  // logo_ is set before LogoZeigen, which reads it for the preview, the caption and whether
  // removing is enabled.
  logo_ = Q(a.Logo);
  LogoZeigen();
  resize(520, sizeHint().height());
}

void TBerichtAngabenF::LogoZeigen()
{
  QString meldung;
  // A failed load fills meldung, and the caption then shows that message instead of the file name.
  const TLogo logo = LadeLogo(logo_, meldung);
  // The image is sized in device pixels, and its ratio is set so the painter works in logical
  // units. A ratio of 2 gives 320 × 160 pixels drawn as 160 × 80.
  QImage bild(VorschauBreite * devicePixelRatio(), VorschauHoehe * devicePixelRatio(),
              QImage::Format_ARGB32_Premultiplied);
  bild.setDevicePixelRatio(devicePixelRatio());
  // The transparent fill leaves the framed box empty when no logo loads.
  bild.fill(Qt::transparent);
  if (!logo.Leer()) {
    QPainter p(&bild);
    MaleLogo(p, logo, QRectF(0, 0, VorschauBreite, VorschauHoehe));
  }
  LogoBild->setPixmap(QPixmap::fromImage(bild));
  // A remembered copy that has gone says so here, not only in the next report.
  LogoText->setText(logo_.isEmpty() ? T(wKeinLogo)
                    : meldung.isEmpty() ? QFileInfo(logo_).fileName()
                                        : meldung);
  LogoEntfernenB->setEnabled(!logo_.isEmpty());
}

void TBerichtAngabenF::LogoWaehlen()
{
  const QString pfad = OeffnenDialog(this, T(wLogo),
                                     QStringLiteral("PNG, JPEG, SVG (*.png *.jpg *.jpeg *.svg *.svgz)"),
                                     StartOrt(QStringLiteral("Logo"), QDir::homePath()));
  // A cancelled chooser leaves the held logo unchanged.
  if (pfad.isEmpty()) return;
  OrtMerken(QStringLiteral("Logo"), pfad);
  QString meldung;
  // The loaded logo is discarded: this call only checks the file, with wLogoAbgelehnt passed for
  // the wording of a refusal.
  LadeLogo(pfad, meldung, wLogoAbgelehnt);
  if (!meldung.isEmpty()) {
    ZeigeMeldung(this, meldung);
    return;
  }
  logo_ = pfad;
  LogoZeigen();
}

bool TBerichtAngabenF::Speichern()
{
  // Starting from the remembered record keeps the fields this dialog does not show, the report's
  // own ones, as they were stored.
  TBerichtAngaben a = GemerkteAngaben();
  const QString alt = Q(a.Logo);
  a.Name = Text(NameE);
  a.Firma = Text(FirmaE);
  a.Adresse = AdresseE->toPlainText().trimmed().toStdString();
  a.Telefon = Text(TelefonE);
  a.EMail = Text(EMailE);
  QString logo = logo_;
  // A copy is made only for a logo that differs from the stored path, so the remembered copy is
  // never copied onto itself.
  if (!logo.isEmpty() && logo != alt) {
    const QString ordner = LogoOrdner();
    // The bytes that were checked are the bytes copied: the file may change meanwhile.
    QString meldung;
    QByteArray daten;
    LadeLogo(logo, meldung, wLogoAbgelehnt, &daten);
    if (!meldung.isEmpty()) {
      ZeigeMeldung(this, meldung);
      return false;
    }
    if (!QDir().mkpath(ordner)) {
      ZeigeMeldung(this, Q(SprachtextMit(wLogoNichtKopiert, {ordner.toStdString(), ""})));
      return false;
    }
    const QString kopie = QDir(ordner).filePath(QFileInfo(logo).fileName());
    const TSchreibErgebnis erg = SchreibeDatei(kopie, daten);
    if (!erg.Geschrieben) {
      ZeigeMeldung(this, Q(SprachtextMit(wLogoNichtKopiert,
                                         {ordner.toStdString(), erg.Meldung.toStdString()})));
      return false;
    }
    logo = kopie;
  }
  // logo is now empty, the unchanged stored path, or the new copy.
  a.Logo = logo.toStdString();
  AngabenMerken(a);
  // The old copy is deleted only after the new details are stored, and only if it lies in the logo
  // folder. A new logo with the same file name is written to the old copy's path, so alt equals
  // logo and nothing is deleted.
  if (alt != logo && InLogoOrdner(alt)) QFile::remove(alt);
  // logo_ now holds the copy's path, so Logo() reports what was stored.
  logo_ = logo;
  return true;
}

void TBerichtAngabenF::accept()
{
  // When Speichern fails, the dialog stays open with its entries.
  if (Speichern()) QDialog::accept();
}

bool BerichtAngabenBearbeiten(QWidget* owner)
{
  TBerichtAngabenF dialog(owner);
  // This is true only when OK was pressed and Speichern succeeded.
  return ZeigeModal(dialog) == QDialog::Accepted;
}
