#pragma once

#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

#include <QImage>
#include <QSizeF>

#include <cmath>

namespace kl::test {

// A print output that is neither a printer nor a PDF: it draws on a small
// bitmap of its own (a tenth of a pixel per unit) and counts what the job
// did with it.
class NagrywajaceWyjscie : public WyjscieDruku {
public:
    explicit NagrywajaceWyjscie(QSizeF rozmiar = {2100, 2970})
        : m_obraz(static_cast<int>(std::ceil(rozmiar.width() / 10)),
                  static_cast<int>(std::ceil(rozmiar.height() / 10)), QImage::Format_RGB32),
          m_przestrzen((m_obraz.fill(Qt::white), &m_obraz), 0.1, rozmiar)
    {
    }

    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override { return m_przestrzen; }
    void nowaStrona() override { ++arkusze; }
    bool zakoncz() override
    {
        ++zakonczen;
        m_przestrzen.zakoncz();
        return wynik;
    }
    void Linia(QPointF od, QPointF doPunktu) override
    {
        ++rysunki;
        WyjscieDruku::Linia(od, doPunktu);
    }
    void Prostokat(QPointF lewyDolny, QPointF prawyGorny, int tryb) override
    {
        ++rysunki;
        WyjscieDruku::Prostokat(lewyDolny, prawyGorny, tryb);
    }
    void Tekst(QPointF punkt, const QString &tekst) override
    {
        ++rysunki;
        WyjscieDruku::Tekst(punkt, tekst);
    }

    // New sheets started after the first, drawing calls, ends of the job.
    int arkusze = 0;
    int rysunki = 0;
    int zakonczen = 0;
    // What ending the job answers: false, the output could not be written.
    bool wynik = true;

private:
    QImage m_obraz;
    PrzestrzenPrezentacji m_przestrzen;
};

} // namespace kl::test
