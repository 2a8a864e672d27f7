#include "suite/printer/WyjsciePDF.h"

#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace kl {

namespace {
constexpr int ROZDZIELCZOSC = 1200;
constexpr double PIKSELI_NA_DZIESIATA_MM = ROZDZIELCZOSC / 254.0;
} // namespace

struct WyjsciePDF::Dane {
    QSaveFile plik;
    std::unique_ptr<QPdfWriter> pisarz;
    std::unique_ptr<PrzestrzenPrezentacji> przestrzen;
    bool zakonczony = false;
    bool otwarty = false;
};

WyjsciePDF::WyjsciePDF(const QString &plik, const QString &tytul) : d(std::make_unique<Dane>()), m_plik(plik)
{
    d->plik.setFileName(plik);
    d->otwarty = d->plik.open(QIODevice::WriteOnly);
    d->pisarz = std::make_unique<QPdfWriter>(&d->plik);
    d->pisarz->setResolution(ROZDZIELCZOSC);
    d->pisarz->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    d->pisarz->setTitle(tytul);
    d->przestrzen =
        std::make_unique<PrzestrzenPrezentacji>(d->pisarz.get(), PIKSELI_NA_DZIESIATA_MM, QSizeF(2100, 2970));
}

WyjsciePDF::~WyjsciePDF()
{
    if (!d->zakonczony) {
        d->przestrzen->zakoncz();
        d->plik.cancelWriting();
    }
}

PrzestrzenPrezentacji &WyjsciePDF::przestrzen()
{
    return *d->przestrzen;
}

void WyjsciePDF::nowaStrona()
{
    // The writer's first sheet exists once drawing has begun.
    d->przestrzen->malarz();
    d->pisarz->newPage();
}

bool WyjsciePDF::zakoncz()
{
    if (d->zakonczony)
        return false;
    d->zakonczony = true;
    // A document with no drawing still gets its one empty sheet; a writer
    // begun once is never begun again, which would start a second document.
    if (!d->przestrzen->rozpoczeta())
        d->przestrzen->malarz();
    d->przestrzen->zakoncz();
    return d->otwarty && d->plik.commit();
}

} // namespace kl
