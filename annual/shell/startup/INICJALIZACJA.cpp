/*
 * Brings the program-wide state up in a fixed order and derives its folders from KatalogProgramu.
 * DEFINICJE resets the variables and derives the folders; REJESTRUJ may then move KatalogProgramu,
 * so they are derived again before the services start and the working folders are made. The
 * results live in zmienneProgramu() and do not follow KatalogProgramu by themselves: after a
 * change to it ODSWIEZSCIEZKI must run again.
 */
#include "annual/shell/startup/INICJALIZACJA.h"

#include "annual/engine/FormularzWydruk.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/RDZEN.h"
#include "annual/shell/startup/REJESTRUJ.h"
#include "annual/shell/startup/SYSTEMPOMOCY.h"
#include "annual/shell/startup/UslugiStartowe.h"
#include "annual/shell/startup/ZmienneProgramu.h"
#include "suite/application/APLIKACJA.h"
#include "suite/application/NazwyOkresow.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPen>

namespace kl {

namespace {

// The core set's picture of a true mark (a tick), 16 units square, at the
// given scale.
QImage obrazZnacznika(double skala, bool tak)
{
    // At the 0.75 used below this gives 12 pixels; the painter is scaled too, so the points stay
    // in the 16-unit square.
    const int bok = qMax(1, qRound(16 * skala));
    QImage obraz(bok, bok, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and for a false mark this fill is the whole picture.
    obraz.fill(Qt::transparent);
    if (tak) {
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(skala, skala);
        p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
    return obraz;
}

void utworzFolder(const QString &sciezka)
{
    // Makes one level only and ignores failure, so a parent folder has to be made first.
    QDir().mkdir(sciezka);
}

QString folderRdzeniaRoku()
{
    return KatalogProgramu() + QStringLiteral("/Rdzen/KL") + profil().rokTekst();
}

} // namespace

void ODSWIEZSCIEZKI()
{
    ZmienneProgramu &z = zmienneProgramu();
    QString podfolder;
    // Takes the part of the data folder past the old root: root /p/Dane/ and data /p/Dane/f1/ give
    // f1/. Only the lengths are compared, so the data folder must lie under the root.
    if (!z.KatalogKorzenia.isEmpty() && !z.KatalogDanych.isEmpty() &&
        z.KatalogDanych.size() > z.KatalogKorzenia.size())
        podfolder = z.KatalogDanych.mid(z.KatalogKorzenia.size());

    const QString &program = KatalogProgramu();
    z.KatalogBiura = program + QStringLiteral("/Biuro");
    z.KatalogKorzenia = program + QStringLiteral("/Dane/");
    const QString wspolny = program + QStringLiteral("/Rdzen/KL");
    // The folder without a year wins when it exists; otherwise the one with the year, such as
    // KL2024, is taken, whether it exists or not.
    z.KatalogRdzenia =
        QFileInfo(wspolny).isDir() ? wspolny + QLatin1Char('/') : folderRdzeniaRoku() + QLatin1Char('/');
    z.KatalogDanych = z.KatalogKorzenia + podfolder;

    Diagnostyka &d = DIAGNOSTYKA();
    if (d.wlaczona()) {
        d.trace(QStringLiteral("odswiezSciezki"));
        d.trace(QStringLiteral("  KatalogProgramu : ") + program);
        d.trace(QStringLiteral("  KatalogRdzenia  : ") + z.KatalogRdzenia);
        d.trace(QStringLiteral("  KatalogKorzenia : ") + z.KatalogKorzenia);
    }
}

void DEFINICJE()
{
    ZmienneProgramu &z = zmienneProgramu();
    z.Miesiace = nazwyMiesiecy();
    z.KWARTALY = nazwyKwartalow();
    z.POLOWY_ROKU = nazwyPolowRoku();
    z.LICZBY_RZYMSKIE = liczbyRzymskie();
    KatalogProgramu() = CURDIREX();
    z.KatalogBiura.clear();
    z.BiuroNaLokalnejKopiiDanych = false;
    // Emptied before the folders are derived, so that ODSWIEZSCIEZKI finds no old subfolder and
    // the data folder starts as the root.
    z.KatalogKorzenia.clear();
    z.KatalogRdzenia.clear();
    z.KatalogDanych.clear();
    POKAZUJ_INFORMACJE() = true;
    ODSWIEZSCIEZKI();
    // The application hook made Opcje; should it not have run, the program
    // still gets one rather than loading options into nothing.
    if (!Opcje())
        Opcje() = std::make_shared<OPCJERDZENIA>();
    z.oSqlManager = Value();
    z.MiesiacKsiegowy = 1;
    z.RokKsiegowy = profil().rok();
    z.Ryczalt = false;
    z.WVat = true;
    z.aWVat.clear();
    z.RejestryNVat = false;
    z.Vat_Kw.fill(false);
    z.Vat_UE_Kw.fill(false);
    z.Ryczalt_KW.fill(false);
    z.MagDrukUstawieniaGlowne = Value();
    z.cDomyslnyMagazyn.clear();
    z.cDomyslnyMagazynNazwa.clear();
    z.nDomyslnyMagazynTyp = 0;
    setOFirma(std::make_shared<Firma>());
    setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
    z.obrazTak = obrazZnacznika(0.75, true);
    z.obrazNie = obrazZnacznika(0.75, false);
}

void INICJALIZACJA()
{
    const std::shared_ptr<APLIKACJA> &app = oApp();
    // Switched on first, because DEFINICJE already traces the folders it derives.
    if (app && app->parametr(QStringLiteral("-d")))
        DIAGNOSTYKA().wlacz(true);
    if (app)
        app->SprawdzWymagania();

    DEFINICJE();
    REJESTRUJ();
    ODSWIEZSCIEZKI();

    RDZEN();
    {
        SYSTEMPOMOCY pomoc(KatalogProgramu());
        pomoc.start();
    }
    DRUKARKAINIT();
    zmienneProgramu().IgnorujOgraniczeniaDrukarki = true;
    DRUKARKASTWORZ();
    // The print space is made on the printer by each print job.
    PrzestrzenDruku() = nullptr;

    const QString &program = KatalogProgramu();
    utworzFolder(program + QStringLiteral("/Raporty"));
    utworzFolder(program + QStringLiteral("/Rdzen"));
    // The year's folder itself is not made here; only an existing one gets its Ustawienia
    // subfolder.
    if (QFileInfo(folderRdzeniaRoku()).isDir())
        utworzFolder(folderRdzeniaRoku() + QStringLiteral("/Ustawienia"));
    if (QFileInfo(program + QStringLiteral("/Rdzen/KL")).isDir())
        utworzFolder(program + QStringLiteral("/Rdzen/KL/Ustawienia"));

    XQLENGINE();
    XDLENGINE();
}

} // namespace kl
