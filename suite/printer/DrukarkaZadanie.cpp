/*
 * Carries a print job from the choice of output to its end over two pieces of shared state: the
 * settings in stanDrukarki() and the current output in oDruk(). WYBORDRUKARKI reads the proposed
 * name and orientation while it builds the output, so both have to be set before it. Measuring,
 * paging and the drawing surface then work on oDruk(), and give zeros, nothing or null when it is
 * empty. DRUKZAKONCZ ends the output and empties oDruk().
 */
#include "suite/printer/DrukarkaZadanie.h"

#include "suite/printer/DrukarkaSystemowa.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "suite/printer/WyjsciePDF.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace kl {

namespace {

std::optional<WyborDrukarki> oknoWyboru(const StanDrukarki &s)
{
    // This printer only serves the dialog. WYBORDRUKARKI builds the job's printer anew, so a
    // dialog setting takes effect only if WyborDrukarki carries it.
    QPrinter drukarka(QPrinter::HighResolution);
    if (s.DrukarkaOstatniaObiekt && !s.DrukarkaOstatniaObiekt->pdf)
        drukarka.setPrinterName(s.DrukarkaOstatniaObiekt->drukarka);
    drukarka.setPageOrientation(s.orientacja == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    drukarka.setDocName(s.NazwaWydruku);
    const QString katalog = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    drukarka.setOutputFileName(QString());
    QPrintDialog okno(&drukarka);
    okno.setWindowTitle(QStringLiteral("Wydruk"));
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    WyborDrukarki w;
    w.pdf = drukarka.outputFormat() == QPrinter::PdfFormat;
    w.drukarka = drukarka.printerName();
    w.plik = drukarka.outputFileName();
    // A PDF choice without a file name goes to the documents folder: the job name "Raport" gives
    // Raport.pdf there.
    if (w.pdf && w.plik.isEmpty())
        w.plik = QDir(katalog).filePath(s.NazwaWydruku + QStringLiteral(".pdf"));
    w.mono = drukarka.colorMode() == QPrinter::GrayScale;
    return w;
}

} // namespace

StanDrukarki &stanDrukarki()
{
    static StanDrukarki s;
    return s;
}

void ZRESETUJDOWYBORUDRUKARKI()
{
    stanDrukarki().DrukarkaOstatniaObiekt.reset();
}

void DRUKARKAUSTALORIENTACJEPREFEROWANA(int orientacja)
{
    stanDrukarki().orientacja = orientacja;
}

void PROPONOWANANAZWAWYDRUKU(const QString &nazwa)
{
    stanDrukarki().NazwaWydruku = nazwa;
}

bool WYBORDRUKARKI()
{
    StanDrukarki &s = stanDrukarki();
    // Giving up returns before anything is changed, so the previous choice and output stay as they
    // were.
    const std::optional<WyborDrukarki> w = s.wybor ? s.wybor(s) : oknoWyboru(s);
    if (!w)
        return false;
    // The stored copy shares wyjscie, so a chooser's own output stays alive after the job until
    // the next choice or a reset.
    s.DrukarkaOstatniaObiekt = w;
    s.lDrukPDF = w->pdf;
    s.DrukarkaZacieniowanie = w->zacieniowanie;
    s.DrukarkaMono = w->mono;
    if (w->wyjscie) {
        oDruk() = w->wyjscie;
    } else if (w->pdf) {
        oDruk() = std::make_shared<WyjsciePDF>(w->plik, s.NazwaWydruku);
    } else {
        auto drukarka = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!w->drukarka.isEmpty())
            drukarka->setPrinterName(w->drukarka);
        drukarka->setDocName(s.NazwaWydruku);
        drukarka->setPageOrientation(s.orientacja == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (w->mono)
            drukarka->setColorMode(QPrinter::GrayScale);
        oDruk() = std::make_shared<DrukarkaSystemowa>(std::move(drukarka));
    }
    return true;
}

std::array<double, 6> DRUKARKAPAPERSIZE()
{
    std::array<double, 6> pole{};
    const auto &wyjscie = oDruk();
    if (!wyjscie)
        return pole;
    const QSizeF r = wyjscie->przestrzen().rozmiar();
    pole[0] = r.width();
    pole[1] = r.height();
    pole[4] = r.width();
    pole[5] = r.height();
    return pole;
}

void PRZYGOTUJPOLEWYDRUKU(std::array<double, 6> &pole, int, double w, double h)
{
    // Only the side that is too long shrinks. An area of 1900 x 2700 for a 210 x 297 sheet has the
    // ratio 0.704 against 0.707, so the width stays and the height drops to about 2687. A size
    // that is not positive leaves the area alone, which also avoids dividing by zero.
    if (w <= 0 || h <= 0 || pole[4] <= 0 || pole[5] <= 0)
        return;
    // The sheet keeps its proportions within the area.
    if (pole[4] / pole[5] > w / h)
        pole[4] = pole[5] * w / h;
    else
        pole[5] = pole[4] * h / w;
}

bool DRUKROZPOCZNIJ()
{
    return oDruk() != nullptr;
}

PrzestrzenPrezentacji *przestrzenDruku()
{
    const auto &wyjscie = oDruk();
    return wyjscie ? &wyjscie->przestrzen() : nullptr;
}

void DRUKARKAPOCZATEK(PrzestrzenPrezentacji *)
{
    stanDrukarki().strona = true;
}

void DRUKARKAWZNOW(PrzestrzenPrezentacji *) {}

int DRUKARKANASTEPNASTRONA(PrzestrzenPrezentacji *, int n, bool)
{
    const StanDrukarki &s = stanDrukarki();
    return s.strony ? s.strony(n) : 1;
}

void DRUKARKASTWORZNASTEPNASTRONE()
{
    if (const auto &wyjscie = oDruk())
        wyjscie->nowaStrona();
}

void DRUKARKAKONIEC(PrzestrzenPrezentacji *)
{
    stanDrukarki().strona = false;
}

bool DRUKZAKONCZ()
{
    // oDruk is emptied before the output is ended, while the local pointer keeps the output alive
    // until zakoncz() returns. Without a job the answer is false.
    std::shared_ptr<WyjscieDruku> wyjscie = std::move(oDruk());
    oDruk().reset();
    return wyjscie && wyjscie->zakoncz();
}

} // namespace kl
