/*
 * Assembles the forms, replaceable entries and edition data of one tax year, and holds the profile
 * the program runs with. dlaRoku starts from the 2024 model's form table, adjusts it to the year,
 * takes the variants from wariantyRoku and then sets entry points and e-declaration makers while
 * changes are still allowed. The caller freezes the result and passes it to zainstalujProfil,
 * which refuses one that is not frozen. From then on profil() hands out that object and its
 * changing methods throw. Differences that are plain numbers or texts are worked out from m_rok on
 * demand.
 */
#include "annual/profile/YearProfile.h"

#include "annual/compose/OknaSkladu.h"
#include "annual/compose/OknoNowegoZestawu.h"
#include "annual/edeclaration/register/OknoRejestru.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/sections/PodatekWgSkali.h"
#include "annual/engine/sections/SekcjaArt45Ust3c.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/forms/dsf1/Dsf1.h"
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/forms/dsf1/EDeklaracjaDsf1.h"
#include "annual/forms/pit2k/EDeklaracjaPit2K.h"
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pitds/EDeklaracjaPitDS.h"
#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitmit/EDeklaracjaPitMIT.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/wizards/Kreatory.h"
#include "annual/years/2018/Warianty2018.h"
#include "annual/years/2019/Warianty2019.h"
#include "annual/years/2020/Warianty2020.h"
#include "annual/years/2021/Warianty2021.h"
#include "annual/years/2022/Warianty2022.h"
#include "annual/years/2023/Warianty2023.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace kl {

namespace {

using P = PoInicjalizacji;

// A main return's e-declaration classes are those of PIT-28, PIT-36,
// PIT-36L, PIT-37, PIT-38, PIT-39 and DSF-1.
FormularzRoku wpis(const char *id, int typ, P po, const char *klasa, bool glowna = false)
{
    // Only the ids and flags are set here; inicjalizuj, oblicz and uruchom stay empty until
    // dlaRoku fills them for the forms it has code for.
    FormularzRoku f;
    f.cFormularz = QString::fromLatin1(id);
    f.typFormularza = typ;
    f.po = po;
    f.klasaEDeklaracji = QString::fromLatin1(klasa);
    f.glownaEDeklaracja = glowna;
    return f;
}

// The model year's forms in the order the value store tests their ids.
std::vector<FormularzRoku> formularzeModelu()
{
    return {
        wpis("PIT28", 8, P::Nic, "EDeklaracjaPit28", true),
        wpis("PIT28B", 10, P::Numer, "EDeklaracjaPit28B"),
        wpis("PIT2K", 7, P::BezOsoby, "EDeklaracjaPit2K"),
        wpis("PIT36", 1, P::Nic, "EDeklaracjaPit36", true),
        wpis("PIT36L", 12, P::Nic, "EDeklaracjaPit36L", true),
        wpis("PIT37", 2, P::Nic, "EDeklaracjaPit37", true),
        wpis("PIT38", 13, P::Nic, "EDeklaracjaPit38", true),
        wpis("PIT39", 18, P::Nic, "EDeklaracjaPit39", true),
        wpis("PITB", 6, P::NumerIRodzic, "EDeklaracjaPitB"),
        wpis("PITBR", 20, P::NumerIRodzic, "EDeklaracjaPitBR"),
        wpis("PITMIT", 22, P::NumerIRodzic, "EDeklaracjaPitMIT"),
        wpis("PITDS", 21, P::NumerIRodzic, "EDeklaracjaPitDS"),
        wpis("PITD", 3, P::BezOsoby, "EDeklaracjaPitD"),
        wpis("PITM", 5, P::Nic, "EDeklaracjaPitM"),
        wpis("PITO", 4, P::NumerIRodzic, "EDeklaracjaPitO3x"),
        wpis("PITIP", 24, P::NumerIRodzic, "EDeklaracjaPitIp"),
        wpis("PITZG", 16, P::NumerBezInfo, "EDeklaracjaPitZG"),
        wpis("PITZ", 11, P::TylkoRodzic, "EDeklaracjaPitZ"),
        wpis("ORDZU", 19, P::RodzicPrzed, "EDeklaracjaOrdZU"),
        wpis("DSF1", 23, P::Nic, "EDeklaracjaDsf1", true),
    };
}

// Puts the new entries, in their given order, right behind the form with id po. The place matters
// because the table's order is the order in which ids are compared.
void wstawPo(std::vector<FormularzRoku> &f, const char *po, std::vector<FormularzRoku> nowe)
{
    auto it = f.begin();
    while (it != f.end() && it->cFormularz != QLatin1String(po))
        ++it;
    // Without a match the iterator is already at the end and must not be advanced; the new entries
    // are then appended.
    if (it != f.end())
        ++it;
    f.insert(it, nowe.begin(), nowe.end());
}

// An id that is not in the table leaves it unchanged.
void usun(std::vector<FormularzRoku> &f, const char *id)
{
    std::erase_if(f, [id](const FormularzRoku &w) { return w.cFormularz == QLatin1String(id); });
}

// The year given is the one whose folder holds the code, not the year of the profile being built.
// Callers name T where a plain function is passed, so that it is stored as the std::function type
// of the field instead of as a function pointer.
template <typename T> Wariant<T> z(int rok, T wpis)
{
    return Wariant<T>{rok, std::move(wpis)};
}

// The model's entries, then each year's borrowed or own variants by name.
WariantyRoku wariantyRoku(int rok)
{
    // Each field first gets the model's entry, so a year that no condition below mentions keeps
    // it. For 2018 the result is its own scale, StworzFormularze and person block, the TSubData of
    // 2019, the two art. 45 functions of 2020, the ZnajdzFormularz of 2022, and the model's Oblicz
    // and NUMERSTRONY.
    WariantyRoku w;
    w.stworzFormularze = z<std::function<void(FormularzZestawienie &)>>(2024, rok2024::StworzFormularze);
    w.znajdzFormularz = z<decltype(w.znajdzFormularz.wpis)>(2024, rok2024::ZnajdzFormularz);
    w.blokOsoby = z(2024, rok2024::BlokOsoby());
    w.tSubData = z<decltype(w.tSubData.wpis)>(2024, rok2024::TSubData);
    w.oblicz = z<decltype(w.oblicz.wpis)>(2024, rok2024::Oblicz);
    w.numerStrony = z<decltype(w.numerStrony.wpis)>(2024, rok2024::NUMERSTRONY);
    w.podatekWgSkali = z<decltype(w.podatekWgSkali.wpis)>(2024, rok2024::OBLICZPODATEKWGSKALI);
    w.art45DwieLinie = z<decltype(w.art45DwieLinie.wpis)>(
        2024, rok2024::FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE);
    w.art45DwieLiniePola = z<decltype(w.art45DwieLiniePola.wpis)>(
        2024, rok2024::FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE);
    // The test is for one year only: 2018 keeps the model's page numbering, although it is older.
    if (rok == 2019)
        w.numerStrony = z<decltype(w.numerStrony.wpis)>(2019, rok2019::NUMERSTRONY);
    // The scales before the 2022 reform, with their sliding reducing amounts.
    if (rok == 2020 || rok == 2021)
        w.podatekWgSkali = z<decltype(w.podatekWgSkali.wpis)>(2021, rok2021::OBLICZPODATEKWGSKALI);
    if (rok == 2019)
        w.podatekWgSkali = z<decltype(w.podatekWgSkali.wpis)>(2019, rok2019::OBLICZPODATEKWGSKALI);
    if (rok == 2018)
        w.podatekWgSkali = z<decltype(w.podatekWgSkali.wpis)>(2018, rok2018::OBLICZPODATEKWGSKALI);
    if (rok <= 2020) {
        w.art45DwieLinie = z<decltype(w.art45DwieLinie.wpis)>(
            2020, rok2020::FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE);
        w.art45DwieLiniePola = z<decltype(w.art45DwieLiniePola.wpis)>(
            2020, rok2020::FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE);
    }
    if (rok == 2019)
        w.oblicz = z<decltype(w.oblicz.wpis)>(2019, rok2019::Oblicz);
    if (rok == 2023)
        w.znajdzFormularz = z<decltype(w.znajdzFormularz.wpis)>(2023, rok2023::ZnajdzFormularz);
    if (rok <= 2022)
        w.znajdzFormularz = z<decltype(w.znajdzFormularz.wpis)>(2022, rok2022::ZnajdzFormularz);
    // These are the years whose form table also gains PITWZR and PITWZ in dlaRoku. 2019 lies
    // outside this range and the 2018 test, so it keeps the model's StworzFormularze and person
    // block.
    if (rok >= 2020 && rok <= 2022) {
        w.stworzFormularze = z<decltype(w.stworzFormularze.wpis)>(2022, rok2022::StworzFormularze);
        w.blokOsoby = z(2022, rok2022::BlokOsoby());
    }
    if (rok <= 2019)
        w.tSubData = z<decltype(w.tSubData.wpis)>(2019, rok2019::TSubData);
    if (rok == 2018) {
        w.stworzFormularze = z<decltype(w.stworzFormularze.wpis)>(2018, rok2018::StworzFormularze);
        w.blokOsoby = z(2018, rok2018::BlokOsoby());
    }
    return w;
}

// A static inside a function is built on the first call, in a thread-safe way, so the lock is
// ready even if it is needed during static initialisation.
std::mutex &zamekProfilu()
{
    static std::mutex m;
    return m;
}

// Gives a reference to the one shared slot, empty until something is installed. Hold
// zamekProfilu() for as long as the reference is read or written.
std::shared_ptr<const YearProfile> &zainstalowany()
{
    static std::shared_ptr<const YearProfile> p;
    return p;
}

} // namespace

YearProfile::YearProfile(int rok, int wersja, bool zglaszaNieznany, std::vector<FormularzRoku> formularze,
                         WariantyRoku warianty)
    : m_rok(rok), m_wersjaStrumienia(wersja), m_zglaszaNieznany(zglaszaNieznany),
      m_formularze(std::move(formularze)), m_warianty(std::move(warianty))
{
}

// dlaRoku accepts only the years in this list. A year added here also needs its own case in
// dlaRoku's switch, or it falls to the default branch and gets stream version 21.
const std::vector<int> &YearProfile::znaneLata()
{
    static const std::vector<int> lata{2018, 2019, 2020, 2021, 2022, 2023, 2024};
    return lata;
}

bool YearProfile::jestZnanyRok(int rok)
{
    const auto &l = znaneLata();
    return std::find(l.begin(), l.end(), rok) != l.end();
}

// The form table is completed before the constructor takes it over; after that, entries are
// reached through zmienFormularz, which throws for an id the year lacks. A block below may
// therefore ask only for forms that the year has kept.
std::shared_ptr<YearProfile> YearProfile::dlaRoku(int rok)
{
    if (!jestZnanyRok(rok))
        return nullptr;
    std::vector<FormularzRoku> f = formularzeModelu();
    // The starting values are those of 2024, which is why its case changes nothing.
    int wersja = 25;
    bool zglasza = true;
    switch (rok) {
    case 2024:
        break;
    case 2023:
        wersja = 24;
        break;
    case 2022:
        wersja = 22;
        break;
    default:
        // 2019, 2020 and 2021 share version 21.
        wersja = rok == 2018 ? 18 : 21;
        break;
    }
    if (rok >= 2020 && rok <= 2022)
        wstawPo(f, "PIT28B",
                {wpis("PITWZR", 25, P::NumerIRodzic, "EDeklaracjaPitWZR"),
                 wpis("PITWZ", 26, P::NumerIRodzic, "EDeklaracjaPitWZ")});
    if (rok <= 2019)
        zglasza = false;
    // PIT28A lands between PIT28 and PIT28B, with no e-declaration class. Removing DSF1 is
    // compatible with the DSF-1 block further down because that block runs only from 2023.
    if (rok == 2018) {
        wstawPo(f, "PIT28", {wpis("PIT28A", 9, P::Numer, "")});
        usun(f, "DSF1");
        usun(f, "PITIP");
    }
    // The constructor is private, so std::make_shared could not call it. The table is moved from
    // here on, and f must not be used again.
    auto profil =
        std::shared_ptr<YearProfile>(new YearProfile(rok, wersja, zglasza, std::move(f), wariantyRoku(rok)));
    profil->m_okna.OknoNowegoZestawu = [](bool skonfiguruj, bool otworz) {
        OknoNowegoZestawu(skonfiguruj, otworz);
    };
    zainstalujOknaSkladu(profil->m_okna);
    zainstalujKreatory(profil->m_okna);
    zainstalujPlanEDeklaracji(profil->m_okna);
    // The DSF-1 of the second edition: the 2024 form, which the 2023
    // program runs unchanged but for the levy year.
    if (rok >= 2023) {
        // The reference stays valid while the fields are set, because no method adds or removes
        // forms after construction.
        FormularzRoku &dsf1 = profil->zmienFormularz(QStringLiteral("DSF1"));
        dsf1.inicjalizuj = INICJALIZUJFORMULARZDANEDSF1;
        dsf1.oblicz = OBLICZFORMULARZDANEDSF1;
        dsf1.uruchom = [](const ValueList &a) {
            return rok2024::URUCHOMDSF1(a.empty() ? 0 : int(a.front().number().toInt64()));
        };
        // The cast to the base class gives the lambda the return type that FabrykaEDeklaracji asks
        // for. The key has to match the class name given to DSF1 in formularzeModelu, letter for
        // letter, since makers are found by comparing names.
        profil->ustawEDeklaracje(QStringLiteral("EDeklaracjaDsf1"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaDsf1>(&fd));
        });
    }
    // PIT-37 (30), whose model is the 2024 program's.
    if (rok == 2024) {
        // Other years keep their PIT37 entry in the table, but its functions and its e-declaration
        // maker are not set here.
        FormularzRoku &pit37 = profil->zmienFormularz(QStringLiteral("PIT37"));
        pit37.inicjalizuj = INICJALIZUJFORMULARZDANEPIT37;
        pit37.oblicz = [](FormularzDane &fd, int pozycja, int subPole, bool reguly) {
            OBLICZFORMULARZDANEPIT37(fd, pozycja, subPole, reguly);
        };
        pit37.uruchom = [](const ValueList &a) {
            return rok2024::URUCHOMPIT37(a.empty() ? 0 : int(a.front().number().toInt64()));
        };
        profil->ustawEDeklaracje(QStringLiteral("EDeklaracjaPit37"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPit37>(&fd));
        });
    }
    // PIT/DS: the model's store, rules and e-declaration serve every year,
    // the older editions' differences being data of their own.
    {
        // For 2018 and 2019 the store and the rules are set but uruchom remains empty.
        FormularzRoku &pitds = profil->zmienFormularz(QStringLiteral("PITDS"));
        pitds.inicjalizuj = INICJALIZUJFORMULARZDANEPITDS;
        pitds.oblicz = [](FormularzDane &fd, int pozycja, int subPole, bool reguly) {
            OBLICZFORMULARZDANEPITDS(fd, pozycja, subPole, reguly);
        };
        // The 2019 and 2018 programs open it with openers of their own.
        if (rok >= 2020)
            pitds.uruchom = [](const ValueList &a) {
                // A missing or non-numeric argument counts as 0, so a list holding only 2 opens
                // the form with 2, 0, 0.
                const auto liczba = [&a](size_t i) {
                    return i < a.size() && a[i].isNumber() ? int(a[i].number().toInt64()) : 0;
                };
                return rok2024::URUCHOMPITDS(liczba(0), liczba(1), liczba(2));
            };
        profil->ustawEDeklaracje(QStringLiteral("EDeklaracjaPitDS"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPitDS>(&fd));
        });
    }
    // PIT-2K: the model's store, rules and e-declaration serve every year,
    // the older editions' differences being data of their own.
    {
        // The opener drops its arguments: the form belongs to the whole set, so there is no person
        // or attachment number to pass on.
        FormularzRoku &pit2k = profil->zmienFormularz(QStringLiteral("PIT2K"));
        pit2k.inicjalizuj = INICJALIZUJFORMULARZDANEPIT2K;
        pit2k.oblicz = [](FormularzDane &fd, int pozycja, int subPole, bool reguly) {
            OBLICZFORMULARZDANEPIT2K(fd, pozycja, subPole, reguly);
        };
        // The 2019 and 2018 programs open it with openers of their own.
        if (rok >= 2020)
            pit2k.uruchom = [](const ValueList &) { return rok2024::URUCHOMPIT2K(); };
        profil->ustawEDeklaracje(QStringLiteral("EDeklaracjaPit2K"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPit2K>(&fd));
        });
    }
    // PIT/MIT: the model's store and rules serve every year, the older
    // editions' differences being data of their own; the 2019 and 2018
    // programs open it with openers of their own, and the 2018 one writes
    // its e-declaration with a writer of its own.
    {
        FormularzRoku &pitmit = profil->zmienFormularz(QStringLiteral("PITMIT"));
        pitmit.inicjalizuj = INICJALIZUJFORMULARZDANEPITMIT;
        pitmit.oblicz = [](FormularzDane &fd, int pozycja, int subPole, bool automatycznie) {
            OBLICZFORMULARZDANEPITMIT(fd, pozycja, subPole, automatycznie);
        };
        if (rok >= 2020)
            pitmit.uruchom = [](const ValueList &a) {
                const auto liczba = [&a](size_t i) {
                    return i < a.size() && a[i].isNumber() ? int(a[i].number().toInt64()) : 0;
                };
                return rok2024::URUCHOMPITMIT(liczba(0), liczba(1), liczba(2));
            };
        // For 2018 no maker is registered, so fabrykaEDeklaracji returns null for this class until
        // one is added with ustawEDeklaracje.
        if (rok >= 2019)
            profil->ustawEDeklaracje(QStringLiteral("EDeklaracjaPitMIT"), [](FormularzDane &fd) {
                return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPitMIT>(&fd));
            });
    }
    // Still unfrozen, so the caller can add what is not set here, such as the import entries,
    // before calling zamroz.
    return profil;
}

// The pointer leads into the profile's own table and is good only while the profile lives; null
// means the year has no such form.
const FormularzRoku *YearProfile::formularz(const QString &cFormularz) const
{
    for (const FormularzRoku &f : m_formularze)
        if (f.cFormularz == cFormularz)
            return &f;
    return nullptr;
}

// The frozen state is tested first, so a frozen profile throws logic_error even for an unknown id.
// It is tested only when the reference is handed out: finish all writing through it before zamroz.
FormularzRoku &YearProfile::zmienFormularz(const QString &cFormularz)
{
    sprawdzNiezamrozony();
    for (FormularzRoku &f : m_formularze)
        if (f.cFormularz == cFormularz)
            return f;
    throw std::invalid_argument("form id unknown to the year: " + cFormularz.toStdString());
}

// A name registered with an empty function counts as having no maker. The pointer leads into a
// vector that ustawEDeklaracje may reallocate, so it is stable only once the profile is frozen.
const FabrykaEDeklaracji *YearProfile::fabrykaEDeklaracji(const QString &klasa) const
{
    for (const auto &[nazwa, fabryka] : m_eDeklaracje)
        if (nazwa == klasa && fabryka)
            return &fabryka;
    return nullptr;
}

// A second call for the same class replaces the maker in place, so a name occurs once and the
// later registration wins.
void YearProfile::ustawEDeklaracje(const QString &klasa, FabrykaEDeklaracji fabryka)
{
    sprawdzNiezamrozony();
    for (auto &[nazwa, f] : m_eDeklaracje)
        if (nazwa == klasa) {
            f = std::move(fabryka);
            return;
        }
    m_eDeklaracje.emplace_back(klasa, std::move(fabryka));
}

ImportowanieRoku &YearProfile::zmienImportowanie()
{
    sprawdzNiezamrozony();
    return m_importowanie;
}

OknaRoku &YearProfile::zmienOkna()
{
    sprawdzNiezamrozony();
    return m_okna;
}

// The flag is a plain bool without a lock, so freezing has to happen before other threads use the
// profile. No method clears it again.
void YearProfile::sprawdzNiezamrozony() const
{
    if (m_zamrozony)
        throw std::logic_error("the year profile is frozen");
}

// The fixed 14400 is 12% of 120000, so the two brackets meet at the threshold. A base of 150000
// gives 14400 + 32% of 30000 = 24000, less 3600 = 20400.
std::optional<SkalaPodatku> YearProfile::skalaPodatku() const
{
    // The 2022 reform's scale, unchanged through 2024.
    if (m_rok >= 2022 && m_rok <= 2024)
        return SkalaPodatku{Decimal(120000), Decimal(12), Decimal(32), Decimal(14400), Decimal(3600)};
    return std::nullopt;
}

PozycjeSumatorow YearProfile::pozycjeSumatorow() const
{
    PozycjeSumatorow p;
    if (m_rok <= 2022)
        p.ordynacja = QStringLiteral("z 2012 r., poz. 749 z późn. zm.)");
    // Each case overwrites only what departs from the defaults in PozycjeSumatorow. 2021 keeps 411
    // and 413 for the PIT-36 and changes just the PIT-36L, to 131 and 132; 2023 and 2024 keep all
    // defaults.
    switch (m_rok) {
    case 2022:
        p.pitx1Pit36 = 431;
        p.pitx1Pit36L = 139;
        p.pitx2Pit36 = 433;
        p.pitx2Pit36L = 140;
        break;
    case 2021:
        p.pitx1Pit36L = 131;
        p.pitx2Pit36L = 132;
        break;
    case 2020:
    case 2019:
        p.pitx1Pit36 = 385;
        p.pitx1Pit36L = 131;
        p.pitx2Pit36 = m_rok == 2020 ? 387 : 355;
        p.pitx2Pit36L = m_rok == 2020 ? 132 : 115;
        break;
    case 2018:
        p.pitx1Pit36 = 330;
        p.pitx1Pit36L = 110;
        p.pitx1Pit38 = 33;
        p.pitx2Pit36 = 332;
        p.pitx2Pit36L = 111;
        p.pitx2Pit38 = 34;
        p.pitx2_98Pit38 = 31;
        break;
    default:
        break;
    }
    return p;
}

// Each switch has its own year limit, so a year gets a mixture. 2019, for instance, keeps the
// brackets, prints 1%, has neither row range and takes grosze, yet leaves the title height at 56.
WydanieSekcji YearProfile::wydanieSekcji() const
{
    WydanieSekcji w;
    w.nawiasyPustejUwagi = m_rok <= 2021;
    if (m_rok == 2018)
        w.peselBezCyfr = QStringLiteral("Wprowadzonony numer PESEL jest nieprawidłowy.");
    w.krotkaIdentyfikacjaPitO = m_rok >= 2023;
    if (m_rok <= 2021)
        w.procentOPP = QStringLiteral("1%");
    w.zakresZaliczek = m_rok >= 2020;
    w.zaliczkiZGroszami = m_rok == 2019;
    w.zakresRamkiMiesiecy = m_rok >= 2021;
    if (m_rok == 2018)
        w.wysokoscTytuluKDR = 60;
    w.kdrMalzenstwaWgFormularza = m_rok >= 2023;
    return w;
}

bool YearProfile::malySumatorPIT36(int kod) const
{
    // Code 3 is small in every year, code 4 up to 2021, codes 5 and 6 up to 2020.
    if (kod == 3 || (kod == 4 && m_rok <= 2021) || ((kod == 5 || kod == 6) && m_rok <= 2020))
        return true;
    // Only the upper end moves with the year: code 55 is false for 2019 and true for 2020. Codes 7
    // to 9 are below the range and give false.
    return kod >= 10 && kod <= (m_rok <= 2019 ? 50 : 62);
}

QString YearProfile::notatkaSumatoraPIT36() const
{
    return m_rok == 2018
               ? QStringLiteral(
                     "z objaśnieniami formularza PIT-36, sekcje D i H (dostępne poprzez menu Pomoc)")
               : QStringLiteral("z objaśnieniami formularza PIT-36, sekcje E i I");
}

// Null is accepted and empties the slot, so the next profil() call builds the model year again.
// Keep the returned pointer while references taken earlier from profil() are in use: it may be the
// last owner of the object they refer to.
std::shared_ptr<const YearProfile> zainstalujProfil(std::shared_ptr<const YearProfile> nowy)
{
    if (nowy && !nowy->zamrozony())
        throw std::logic_error("a year profile is installed only frozen");
    std::lock_guard lock(zamekProfilu());
    // Taking the old profile out and putting the new one in happen under one lock; otherwise
    // another thread could find the slot empty and install the model in between.
    std::shared_ptr<const YearProfile> poprzedni = std::move(zainstalowany());
    zainstalowany() = std::move(nowy);
    return poprzedni;
}

const YearProfile &profil()
{
    std::lock_guard lock(zamekProfilu());
    // Building under the lock keeps two first callers from each making a model. The mutex is not
    // recursive, so nothing that dlaRoku runs may call profil() itself.
    if (!zainstalowany()) {
        auto model = YearProfile::dlaRoku(2024);
        model->zamroz();
        zainstalowany() = std::move(model);
    }
    // The lock ends here but the reference lives on; it is valid only while the slot or another
    // shared_ptr still owns that profile.
    return *zainstalowany();
}

} // namespace kl
