/*
 * Runs a print job laid out by the caller: Rozpocznij stores the page wanted, Poczatek gets an
 * output and fits the page into it, NastepnaStrona comes before each page and Koniec finishes the
 * output. The output is shared with oDruk, and biezacy() points to the printout running, from
 * which the free functions at the end answer. A job left without Koniec goes through porzuc, which
 * drops the output unfinished.
 */
#include "suite/printer/Wydruk.h"

#include "suite/printer/DrukarkaSystemowa.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/Drukuj.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

#include <QPrinter>

#include <algorithm>

namespace kl {

namespace {

const WYDRUK *&biezacy()
{
    static const WYDRUK *w = nullptr;
    return w;
}

} // namespace

WYDRUK::WYDRUK() = default;

WYDRUK::~WYDRUK()
{
    porzuc();
}

WYDRUK &WYDRUK::Rozpocznij(int orientacja, double szerokosc, double wysokosc, bool pomijajWybor)
{
    porzuc();
    m_orientacja = orientacja == 2 ? 2 : 1;
    // A size counts only when both sides are positive; otherwise both become 0, which Poczatek
    // reads as the whole printable area.
    m_szerokosc = szerokosc > 0 && wysokosc > 0 ? szerokosc : 0;
    m_wysokosc = szerokosc > 0 && wysokosc > 0 ? wysokosc : 0;
    m_pomijajWybor = pomijajWybor;
    m_aktywny = true;
    return *this;
}

bool WYDRUK::Poczatek()
{
    if (!m_aktywny)
        return false;
    if (!m_wyjscie) {
        DRUKARKAUSTALORIENTACJEPREFEROWANA(m_orientacja);
        // The choice is skipped only when an output already stands in oDruk.
        const bool jest = m_pomijajWybor && oDruk();
        if (!jest && !WYBORDRUKARKI()) {
            m_aktywny = false;
            return false;
        }
        m_wyjscie = oDruk();
        if (!m_wyjscie) {
            m_aktywny = false;
            return false;
        }
        PrzestrzenPrezentacji &ps = m_wyjscie->przestrzen();
        const QSizeF obszar = ps.rozmiar();
        if (m_szerokosc > 0) {
            // The smaller ratio keeps the proportions: a page of 1000 x 1000 on an area of 2100 x
            // 2970 gets scale 2.1, a viewport of 2100 x 2100 and a bottom offset of 870.
            const double skala = std::min(obszar.width() / m_szerokosc, obszar.height() / m_wysokosc);
            const QSizeF widok(m_szerokosc * skala, m_wysokosc * skala);
            // Centred across, against the top edge: the viewport's "top" is
            // its offset from the bottom, y being upward.
            ps.ustawRozmiarStrony(QSizeF(m_szerokosc, m_wysokosc));
            ps.ustawViewport(QRectF(
                QPointF((obszar.width() - widok.width()) / 2, obszar.height() - widok.height()), widok));
            m_szerokoscStrony = m_szerokosc;
            m_wysokoscStrony = m_wysokosc;
        } else {
            ps.ustawRozmiarStrony(obszar);
            ps.ustawViewport(QRectF(QPointF(0, 0), obszar));
            m_szerokoscStrony = obszar.width();
            m_wysokoscStrony = obszar.height();
        }
    }
    m_strony = 0;
    biezacy() = this;
    return true;
}

void WYDRUK::NastepnaStrona()
{
    if (!m_wyjscie)
        return;
    // The output's first sheet is there from the start.
    if (m_strony > 0)
        DRUKARKASTWORZNASTEPNASTRONE();
    ++m_strony;
}

bool WYDRUK::Koniec()
{
    if (!m_wyjscie) {
        m_aktywny = false;
        return false;
    }
    m_aktywny = false;
    if (biezacy() == this)
        biezacy() = nullptr;
    // Moving the output out first leaves Przestrzen() null and makes a second Koniec return false.
    const std::shared_ptr<WyjscieDruku> wyjscie = std::move(m_wyjscie);
    if (oDruk() == wyjscie)
        oDruk().reset();
    return wyjscie->zakoncz();
}

double WYDRUK::Naglowek(const QString &tytul, double wysokosc)
{
    // With a page 2970 high and a box of 80 the lower edge is at 2790.
    const double dol = m_wysokoscStrony - 100 - wysokosc;
    DRUKUJTEKST(Przestrzen(), QPointF(0, dol), m_szerokoscStrony, wysokosc, tytul, STYL_WYROZNIONY);
    return dol;
}

PrzestrzenPrezentacji *WYDRUK::Przestrzen() const
{
    return m_wyjscie ? &m_wyjscie->przestrzen() : nullptr;
}

void WYDRUK::porzuc()
{
    if (biezacy() == this)
        biezacy() = nullptr;
    m_aktywny = false;
    if (!m_wyjscie)
        return;
    // A printer job is aborted rather than ended, so that no half page comes
    // out; a PDF never written is never renamed onto its name.
    if (auto *drukarka = dynamic_cast<DrukarkaSystemowa *>(m_wyjscie.get()))
        drukarka->drukarka().abort();
    // oDruk may hold another output by now, which must stay.
    if (oDruk() == m_wyjscie)
        oDruk().reset();
    m_wyjscie.reset();
}

PrzestrzenPrezentacji *PrzestrzenWydruku()
{
    return biezacy() ? biezacy()->Przestrzen() : nullptr;
}

double DrukarkaPX()
{
    return biezacy() ? biezacy()->SzerokoscStrony() : 0;
}

double DrukarkaPY()
{
    return biezacy() ? biezacy()->WysokoscStrony() : 0;
}

} // namespace kl
