// The register window's print of the selected e-declaration: its receipt
// when the gateway gave one, else the program's own confirmation of sending.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/DrukujUPO.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"
#include "suite/printer/Drukuj.h"
#include "suite/printer/Wydruk.h"

#include <cstdlib>
#include <vector>

namespace kl {

namespace {

constexpr double KOLUMNA_WARTOSCI = 650;
constexpr double WYSOKOSC_LINII = 75;
constexpr double DOLNA_GRANICA = 80;

// A row: a value on the label's line, or a long text below its label.
struct WierszPotwierdzenia {
    bool dlugi = false;
    QString etykieta;
    QString wartosc;
};

std::vector<WierszPotwierdzenia> wierszePotwierdzenia(const EDeklaracja &ed, const EDeklaracjaWysylka &w)
{
    const auto dataICzas = [](const QDate &data, const QString &czas) {
        return dtoc(data) + QLatin1Char(' ') + czas;
    };
    return {
        {false, QStringLiteral("Nazwa"), ed.cNazwa.trimmed()},
        {false, QStringLiteral("Data i czas utworzenia"), dataICzas(ed.dDataUtworzenia, ed.cCzasUtworzenia)},
        {false, QStringLiteral("Data i czas podpisania"), dataICzas(w.dDataPodpisu, w.cCzasPodpisu)},
        {false, QStringLiteral("Data i czas wysyłki"), dataICzas(w.dDataWysylki, w.cCzasWysylki)},
        {false, QStringLiteral("Wysłano na adres"), w.cGS_URL.trimmed()},
        {false, QStringLiteral("Status"), PlanEDeklaracji::StatusNaTekst(w.nStatus, w.nTypPodpisu)},
        {false, QStringLiteral("Kod rezultatu"), str(Decimal(w.nGS_Status), 3, 0)},
        {false, QStringLiteral("Numer ref."), w.cGS_RefID.trimmed()},
        {true, QStringLiteral("Opis"), w.cGS_Opis.trimmed()},
    };
}

} // namespace

void PlanEDeklaracji::wydrukujPotwierdzenie()
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    const auto wysylka = oWybranaEDeklaracja ? oWybranaEDeklaracja->Wysylka() : nullptr;
    if (wysylka && !wysylka->cGS_UPO.trimmed().isEmpty())
        DRUKUJUPOEDEKLARACJI(*this);
    else
        DRUKUJPOTWIERDZENIEWYSLANIAEDEKLARACJI(*this);
}

void DRUKUJPOTWIERDZENIEWYSLANIAEDEKLARACJI(PlanEDeklaracji &plan)
{
    const std::shared_ptr<EDeklaracja> eDeklaracja = plan.oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> wysylka = eDeklaracja ? eDeklaracja->Wysylka() : nullptr;
    if (!wysylka)
        return;
    // Whatever fails on the way abandons the printout: nothing half drawn is
    // printed or written.
    try {
        WYDRUK wydruk;
        wydruk.Rozpocznij();
        std::vector<WierszPotwierdzenia> wiersze;
        bool zbudowane = false;
        while (wydruk.Aktywny()) {
            if (!wydruk.Poczatek())
                return;
            if (!zbudowane) {
                wiersze = wierszePotwierdzenia(*eDeklaracja, *wysylka);
                zbudowane = true;
            }
            PrzestrzenPrezentacji *ps = wydruk.Przestrzen();
            const double szerokosc = DrukarkaPX();
            size_t i = 0;
            // Lines of the long text already printed, negated while it goes
            // on over a page break.
            int linie = 0;
            while (i < wiersze.size()) {
                wydruk.NastepnaStrona();
                double y = wydruk.Naglowek(QStringLiteral("Potwierdzenie wysłania E-Deklaracji"),
                                           WYSOKOSC_LINII * 1.25);
                y -= 100;
                bool pierwszyNaStronie = true;
                while ((y > DOLNA_GRANICA || pierwszyNaStronie) && i < wiersze.size()) {
                    const WierszPotwierdzenia &w = wiersze[i];
                    // A long text begins where its label and first line fit,
                    // else its first line would fall off the page unprinted.
                    if (w.dlugi && !pierwszyNaStronie && y - 2 * WYSOKOSC_LINII < WYSOKOSC_LINII)
                        break;
                    pierwszyNaStronie = false;
                    DRUKUJTEKST(ps, QPointF(0, y - WYSOKOSC_LINII - 2), KOLUMNA_WARTOSCI - 30,
                                WYSOKOSC_LINII + 5, w.etykieta + QLatin1Char(':'), STYL_ZWYKLY, true);
                    if (!w.dlugi) {
                        DRUKUJTEKST(ps, QPointF(KOLUMNA_WARTOSCI, y - WYSOKOSC_LINII),
                                    szerokosc - KOLUMNA_WARTOSCI, WYSOKOSC_LINII, w.wartosc);
                        y -= WYSOKOSC_LINII;
                        linie = 0;
                        ++i;
                    } else {
                        y -= WYSOKOSC_LINII;
                        const int start = linie;
                        linie = DRUKUJTEKSTCALYODLINII(ps, QPointF(10, y - WYSOKOSC_LINII), szerokosc - 20,
                                                       WYSOKOSC_LINII, w.wartosc, STYL_ZWYKLY, WYSOKOSC_LINII,
                                                       false, -start, WYSOKOSC_LINII);
                        y -= (std::abs(linie) - std::abs(start)) * WYSOKOSC_LINII;
                        if (linie < 0)
                            break; // the page is full: the text goes on on the next one
                        linie = 0;
                        ++i;
                    }
                    y -= 10;
                }
            }
            if (!wydruk.Koniec())
                NIEPOWODZENIE(komunikatNieZapisanoWydruku());
        }
    } catch (...) {
        NIEPOWODZENIE(komunikatBleduWydrukuPotwierdzenia());
    }
}

} // namespace kl
