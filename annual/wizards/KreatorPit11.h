#pragma once

#include "annual/wizards/KreatorF.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kl {

class FormularzDane;

// The wizard "Wprowadzanie danych na podstawie PIT-11, PIT-40A/11A": the
// information slips of the taxpayer or of the spouse, entered in a grid and
// kept in the open set, then summed per income source into the person's
// PIT-36 or PIT-37 (the taxpayer's return of a joint settlement, with the
// spouse's slips in the spouse's columns). Constructing it runs it; it
// returns when its window has closed, at once (showing nothing) without an
// open set or, but in the programs of 2018 and 2019, with a set already sent
// as an e-declaration.
class KL_EXPORT KreatorPit11 : public KreatorF {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install one
    // and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(KreatorPit11 &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    KreatorPit11();
    static void INITCLASS();

    // The function library's modal loop the wizard waits in.
    using Petla = void (*)(QWidget *);
    static Petla petla();

    // Whether the wizard opened its window.
    bool otwarty() const { return m_otwarty; }

    int nDlaKogoIdx = 1;
    // The persons (1, 2) whose slips can be entered; a joint settlement
    // names the taxpayer twice, so that both spouses are offered.
    std::vector<int> aDlaKogo;

    void Start();
    void DlaKogo();
    void NieMaJak();
    void LiczbaFormularzyPodatnika();
    void LiczbaFormularzyMalzonka();
    void DaneFormularzyPodatnika();
    void DaneFormularzyMalzonka();
    void Koniec(int nOsoba, const QString &cIdDanych);

    // The working tables of the summing: a value cell holds a number or no
    // value, a position cell the return's position receiving it or 0.
    using Wartosci = std::vector<std::vector<std::optional<Decimal>>>;
    using Pozycje = std::vector<std::vector<int>>;

private:
    using Blok = std::function<void()>;

    void init();
    void LiczbaFormularzy(int nOsoba, const QString &cKogo, const QString &cId, Blok bObecny, Blok bDalej);
    void DaneFormularzy(int nOsoba, const QString &cKogo, const QString &cId, const QString &cIdLiczby,
                        Blok bObecny, Blok bDalej);
    bool Zapisz(int nOsoba, const QString &cIdDanych, QStringList &aKomunikaty);
    static void zsumuj(Wartosci &aTab, int nZ, int nDo);
    static Pozycje &offset(Pozycje &aTab, int nPrzesuniecie);
    static void wpisz(FormularzDane &oDane, const Pozycje &aWpisujDo, const Wartosci &aWartosci,
                      int nSub = 0);

    bool m_otwarty = false;
};

} // namespace kl
