/*
 * Leads the user through entering information slips for one person: whose they are, how many, the
 * grid, and saving. init works out from the open set who can be offered, builds the first page and
 * waits in the loop. The pages of the taxpayer and of the spouse only pass a person number, ids
 * and blocks to the shared LiczbaFormularzy and DaneFormularzy. Pages hand data on through the
 * answers of earlier steps, so the id under which a step is made must be the one under which it is
 * read later.
 */
#include "annual/wizards/KreatorPit11.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEOBROTOWE.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/wizards/PrzegladarkaPit11.h"
#include "suite/functions/EventLoop.h"

#include <QPushButton>

#include <algorithm>

namespace kl {

namespace {

const QString tytul = QStringLiteral("Wprowadzanie danych na podstawie PIT-11, PIT-40A/11A");
const QString naglowekKreatora = QStringLiteral("PIT-11, PIT-40A/11A");
const QString poleLiczby = QStringLiteral("Liczba formularzy");
// Zapisz reads the grid's rows under this same name, spelled out again in KreatorPit11Zapisz.cpp;
// change both together or the save finds no rows.
const QString polePrzegladarki = QStringLiteral("Przeglądarka formularzy");
// This id and the three below name a step and later serve to fetch its answer: the count ones in
// DaneFormularzy, the data ones in Zapisz.
const QString liczbaPodatnika = QStringLiteral("LiczbaFormularzyPodatnika");
const QString liczbaMalzonka = QStringLiteral("LiczbaFormularzyMalzonka");
const QString danePodatnika = QStringLiteral("DaneFormularzyPodatnika");
const QString daneMalzonka = QStringLiteral("DaneFormularzyMalzonka");

constexpr int NajwiecejFormularzy = 99;

} // namespace

KreatorPit11::Przebieg KreatorPit11::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorPit11>::ustaw(std::move(przebieg));
}

void KreatorPit11::INITCLASS()
{
    KreatorF::INITCLASS();
}

KreatorPit11::KreatorPit11()
{
    INITCLASS();
    init();
}

// Leaves m_otwarty false when it returns early, so a caller can tell that no window was shown.
void KreatorPit11::init()
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z)
        return;
    // A set already sent must not change under its receipt; the programs of
    // 2018 and 2019 open all the same.
    if (profil().rok() >= 2020 && z->JestNumerReferencyjny())
        return;
    nDlaKogoIdx = 1;
    aDlaKogo.clear();
    // Only nSklada 3, where the spouses file separately, makes the second person's own returns
    // count.
    const int osob = z->nSklada == 3 ? 2 : 1;
    // A person counts when a PIT-37 or PIT-36 is in the set. Separate spouses who both have one
    // give {1, 2}, and the spouse alone gives {2}; a joint PIT-37 gives {1}, which the step below
    // turns into {1, 1}.
    for (int i = 1; i <= osob; ++i)
        if (z->lPit37[i] || z->lPit36[i])
            aDlaKogo.push_back(i);
    // The joint return takes both spouses' slips: both are offered.
    if (z->nSklada == 2 && !aDlaKogo.empty())
        aDlaKogo.push_back(aDlaKogo.front());

    Kreator::init(tytul, QSize(545, 450), Value(), naglowekKreatora, true);
    m_otwarty = true;
    Start();
    PrzebiegKreatora<KreatorPit11>::uruchom(*this, petla());
}

KreatorPit11::Petla KreatorPit11::petla()
{
    return &EVENTLOOP;
}

void KreatorPit11::Start()
{
    DlaKogo();
}

// Goes by the number of entries: none ends the wizard, one skips the question, two ask it. In the
// joint case both entries are 1, so the answer has to decide, not the list.
void KreatorPit11::DlaKogo()
{
    if (aDlaKogo.empty()) {
        NieMaJak();
        return;
    }
    if (aDlaKogo.size() == 1) {
        if (aDlaKogo.front() == 1)
            LiczbaFormularzyPodatnika();
        else
            LiczbaFormularzyMalzonka();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("DlaKogo"));
    k.ustawObecny([this] { DlaKogo(); });
    k.dodajLinie(QStringLiteral("Dla kogo chcesz uzupełnić formularze PIT-11, PIT-40A/11A?"));
    k.dodajTakNie(QStringLiteral("&Podatnika"), QStringLiteral("&Małżonka"), 80, 77);
    k.utworz();
    k.ustawDalej([this](bool podatnika) {
        if (podatnika)
            LiczbaFormularzyPodatnika();
        else
            LiczbaFormularzyMalzonka();
    });
}

void KreatorPit11::NieMaJak()
{
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("NieMaJak"));
    k.ustawObecny([this] { NieMaJak(); });
    k.ustawKoniec();
    k.dodajLinie(QStringLiteral(
        "Nie jest potrzebne wypełnianie PIT-11, PIT-40A/11A dla bieżącego zestawienia formularzy."));
    k.utworz();
    // This is the first page, so there is nothing to go back to.
    if (QPushButton *w = aPrzycisk(1))
        w->setEnabled(false);
    k.ustawDalej([this](bool) { destroy(); });
}

// Common body of the two count pages. nOsoba (1 or 2) picks the person's slips in the set, bObecny
// builds this same page again and bDalej opens the grid page.
void KreatorPit11::LiczbaFormularzy(int nOsoba, const QString &cKogo, const QString &cId, Blok bObecny,
                                    Blok bDalej)
{
    KrokKreatora &k = oKrok();
    k.ustawID(cId);
    k.ustawObecny(std::move(bObecny));
    k.dodajLinie(QStringLiteral("Proszę podać liczbę formularzy PIT-11, PIT-40A/11A dla ") + cKogo +
                 QStringLiteral(":"));
    auto *liczba = new POLEOBROTOWE(drawingArea(), QPoint(350, currentSize().height() - 110), QSize(150, 20));
    liczba->setObjectName(QStringLiteral("LiczbaFormularzy"));
    liczba->create();
    // At least one slip to start with; none can be chosen to drop them all.
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    const int zapisane = z ? int(z->aPit11[nOsoba].size()) : 0;
    liczba->setMaximum(NajwiecejFormularzy);
    // With no stored slips the field shows 1, with three it shows 3.
    liczba->ustawDana(std::max(1, zapisane));
    k.dodajDoPol(poleLiczby, liczba);
    k.utworz();
    k.ustawDalej([bDalej = std::move(bDalej)](bool) { bDalej(); });
    liczba->setFocus(Qt::OtherFocusReason);
}

void KreatorPit11::LiczbaFormularzyPodatnika()
{
    LiczbaFormularzy(
        1, QStringLiteral("podatnika"), liczbaPodatnika, [this] { LiczbaFormularzyPodatnika(); },
        [this] { DaneFormularzyPodatnika(); });
}

void KreatorPit11::LiczbaFormularzyMalzonka()
{
    LiczbaFormularzy(
        2, QStringLiteral("małżonka"), liczbaMalzonka, [this] { LiczbaFormularzyMalzonka(); },
        [this] { DaneFormularzyMalzonka(); });
}

// Common body of the two grid pages. The count page of the same person must have come before,
// since its answer is fetched through cIdLiczby.
void KreatorPit11::DaneFormularzy(int nOsoba, const QString &cKogo, const QString &cId,
                                  const QString &cIdLiczby, Blok bObecny, Blok bDalej)
{
    KrokKreatora &k = oKrok();
    k.ustawID(cId);
    k.ustawObecny(std::move(bObecny));
    k.dodajLinie(QStringLiteral("Wypełnij wszystkie formularze ") + cKogo + QStringLiteral(":"));
    show();
    auto *przegladarka = new PrzegladarkaPit11(drawingArea(), QPoint(10, 360 - 300), QSize(530, 300));
    przegladarka->create();
    const Value liczba = k.dozor(cIdLiczby, poleLiczby);
    // The number of rows follows the count just entered, which may differ from the number of slips
    // stored in the set.
    przegladarka->ustawIlosc(int(liczba.number().toInt64()));
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    // The grid starts from the slips already kept in the set, or from an empty list when no set is
    // open.
    przegladarka->UstawDana(z ? z->aPit11[nOsoba] : ValueList());
    k.dodajDoPol(polePrzegladarki, przegladarka);
    k.utworz();
    k.ustawDalej([bDalej = std::move(bDalej)](bool) { bDalej(); });
    przegladarka->setFocus(Qt::OtherFocusReason);
}

void KreatorPit11::DaneFormularzyPodatnika()
{
    DaneFormularzy(
        1, QStringLiteral("podatnika"), danePodatnika, liczbaPodatnika, [this] { DaneFormularzyPodatnika(); },
        [this] { Koniec(1, danePodatnika); });
}

// The spouse's slips go on as person 2 even in a joint settlement; Zapisz then finds the
// taxpayer's return and shifts to the spouse's columns.
void KreatorPit11::DaneFormularzyMalzonka()
{
    DaneFormularzy(
        2, QStringLiteral("małżonka"), daneMalzonka, liczbaMalzonka, [this] { DaneFormularzyMalzonka(); },
        [this] { Koniec(2, daneMalzonka); });
}

// Saves while the page is being built, since the outcome decides its text and its buttons.
void KreatorPit11::Koniec(int nOsoba, const QString &cIdDanych)
{
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("Koniec"));
    k.ustawKoniec();
    QStringList komunikaty;
    // On false neither the slips nor the return have been changed, because Zapisz makes its checks
    // before it writes; button 1 then stays usable.
    const bool zapisano = Zapisz(nOsoba, cIdDanych, komunikaty);
    k.dodajLinie(zapisano ? QStringLiteral("Pomyślnie wpisano dane do zestawienia formularzy.")
                          : QStringLiteral("Nie udało się wprowadzić danych do zestawienia formularzy."));
    if (!komunikaty.isEmpty()) {
        k.dodajLinie(QString());
        for (const QString &m : std::as_const(komunikaty))
            k.dodajLinie(m);
    }
    k.utworz();
    // The set is written: there is no way back to the grid.
    if (zapisano)
        if (QPushButton *w = aPrzycisk(1))
            w->setEnabled(false);
    k.ustawDalej([this](bool) { destroy(); });
}

} // namespace kl
