/*
 * Detaches the form now shown from the open set, from question to rebuilt menu. init() splits on
 * the form's code: a main return goes through the kGlowne table, an attachment through the switch.
 * Where another return is to be shown, it is opened first through kZwroty, and only then is the
 * old form removed, by the pointer taken at the start. Attachments whose figures feed a return are
 * followed by uzupelnij(), which recomputes it. odlaczZalezne() clears what hangs on a departing
 * return and has to run before that return leaves the set.
 */
#include "annual/compose/OdlaczFormularz.h"

#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/Dialogs.h"

#include <algorithm>
#include <array>
#include <set>

namespace kl {

namespace {

using Z = FormularzZestawienie;

// Ties a return's tag to its flag pair in the set and to its opener. The flags are indexed by
// person from 1 while the opener counts persons from 0, so callers shift by one between the two.
struct Zwrot {
    const char *tag;
    Para<bool> Z::*flaga;
    bool (*uruchom)(int);
};

const Zwrot kZwroty[] = {
    {"PIT36", &Z::lPit36, URUCHOMPIT36}, {"PIT37", &Z::lPit37, URUCHOMPIT37},
    {"PIT28", &Z::lPit28, URUCHOMPIT28}, {"PIT36L", &Z::lPit36L, URUCHOMPIT36L},
    {"PIT38", &Z::lPit38, URUCHOMPIT38}, {"PIT39", &Z::lPit39, URUCHOMPIT39},
};

// An unknown tag falls back to the first row, PIT36, without any sign of it, so a tag used in
// kGlowne needs its own row in kZwroty.
const Zwrot &zwrot(const QString &tag)
{
    for (const Zwrot &z : kZwroty)
        if (tag == QLatin1String(z.tag))
            return z;
    return kZwroty[0];
}

// indeks counts persons from 1: 1 for the taxpayer, 2 for the spouse.
bool ma(const Z &z, const QString &tag, int indeks)
{
    return (z.*(zwrot(tag).flaga))[indeks];
}

// osoba counts from 0. The opener's result is dropped here, which is why uzupelnij() checks that
// the wanted return is really the active one.
void otworz(const QString &tag, int osoba)
{
    zwrot(tag).uruchom(osoba);
}

// The returns' own refills recompute the shown return and copy it into its
// pages; a return that is not the one shown (its opener failed) is left.
void uzupelnij(const QString &tag)
{
    const std::shared_ptr<FormularzDane> &fd = oAktywnyFormularzDane();
    if (fd && fd->cFormularz == tag)
        fd->UaktualnijFormularz();
}

// A main return: its code, its name and the returns that may take its place,
// in the order they are tried.
struct Glowny {
    int kod;
    const char *nazwa;
    // Five entries, each of the other main returns once. The fifth is taken without a test when
    // the first four are not held.
    std::array<const char *, 5> kolejnosc;
};

const Glowny kGlowne[] = {
    {1, "PIT-36", {"PIT36L", "PIT37", "PIT28", "PIT38", "PIT39"}},
    {2, "PIT-37", {"PIT36L", "PIT36", "PIT28", "PIT38", "PIT39"}},
    {8, "PIT-28", {"PIT36L", "PIT37", "PIT36", "PIT38", "PIT39"}},
    {12, "PIT-36L", {"PIT36", "PIT37", "PIT28", "PIT38", "PIT39"}},
    {13, "PIT-38", {"PIT36", "PIT36L", "PIT37", "PIT28", "PIT39"}},
    {18, "PIT-39", {"PIT36", "PIT36L", "PIT37", "PIT28", "PIT38"}},
};

// Null means the code is not a main return, which sends init() on to its switch.
const Glowny *glowny(int kod)
{
    for (const Glowny &g : kGlowne)
        if (g.kod == kod)
            return &g;
    return nullptr;
}

QString niemozna(const QString &nazwa)
{
    return QStringLiteral("Nie można odłączyć formularza ") + nazwa;
}

bool pytaj(const QString &nazwa)
{
    return PYTANIE(QStringLiteral("Czy jesteś pewien, że chcesz odłączyć ") + nazwa + QLatin1Char('?'));
}

// The taxpayer's return that PIT/D and PIT-2K hang on.
QString zwrotPitD(const Z &z)
{
    // PIT28 is the remainder and is not checked against its flag.
    return z.lPit36[1]   ? QStringLiteral("PIT36")
           : z.lPit37[1] ? QStringLiteral("PIT37")
                         : QStringLiteral("PIT28");
}

// The taxpayer's return shown for a detached PIT/ZG; none when there is none.
QString zwrotPitZG(const Z &z)
{
    if (z.lPit36[1])
        return QStringLiteral("PIT36");
    if (z.lPit37[1])
        return QStringLiteral("PIT37");
    // In a joint set (nSklada 2) the PIT-36L is passed over and the search goes on to the PIT-28.
    if (z.lPit36L[1] && z.nSklada != 2)
        return QStringLiteral("PIT36L");
    if (z.lPit28[1])
        return QStringLiteral("PIT28");
    return {};
}

// An absent number counts as 0 and gives PIT36; any other number gives PIT36L.
QString zwrot36(const std::optional<int> &doKtorego)
{
    return doKtorego.value_or(0) == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
}

// The profile answers null for a form its year does not have.
bool rokMa(const char *tag)
{
    return profil().formularz(QString::fromLatin1(tag)) != nullptr;
}

bool wyslanaLubZUPO(const EDeklaracja &ed)
{
    const auto w = ed.Wysylka();
    return w && (w->CzyWyslana() || w->MaUPO());
}

} // namespace

OdlaczFormularz::OdlaczFormularz()
{
    init();
}

void OdlaczFormularz::init()
{
    StanFormularzy &s = stanFormularzy();
    // KtoSklada counts from 0, n from 1 as the flags do.
    const int n = s.KtoSklada + 1;
    // A copy, not a reference: opening the next return changes the active form, and this pointer
    // must go on naming the form to detach and keep it alive.
    const std::shared_ptr<FormularzDane> fd = oAktywnyFormularzDane();
    if (!fd || !fd->Zestawienie())
        return;
    Z &z = *fd->Zestawienie();
    // Without a form type the code is 0, which matches no row and no case, so only the menu is
    // rebuilt.
    const int kod = s.TypFormularza.value_or(0);

    if (const Glowny *g = glowny(kod)) {
        // A joint set keeps its flags under person 1. With KtoSklada 1, n is 2, but kto becomes 1
        // when nSklada is 2.
        const int kto = z.nSklada == 2 ? 1 : n;
        const bool inny = std::any_of(g->kolejnosc.begin(), g->kolejnosc.end(), [&](const char *t) {
            // The range test comes first because kto is used as an index; a person outside 1 to 2
            // finds no replacement and is refused.
            return kto >= 1 && kto <= 2 && ma(z, QString::fromLatin1(t), kto);
        });
        // The 2018 program keeps every PIT-28.
        if (!inny || (kod == 8 && !profil().odlaczaPit28())) {
            NIEPOWODZENIE(niemozna(QString::fromLatin1(g->nazwa)));
            return;
        }
        if (pytaj(QString::fromLatin1(g->nazwa))) {
            // The joint return is opened as person 0, so that k + 1 below is the same index 1 that
            // was tested above.
            if (z.nSklada == 2)
                s.KtoSklada = 0;
            const int k = s.KtoSklada;
            // Starting from the fifth entry is sound because inny has shown that one of the five
            // is held. For a PIT-37 beside a PIT-28 alone, PIT36L and PIT36 fail and i = 2 gives
            // PIT28.
            QString nastepny = QString::fromLatin1(g->kolejnosc[4]);
            for (int i = 0; i < 4; ++i)
                if (ma(z, QString::fromLatin1(g->kolejnosc[size_t(i)]), k + 1)) {
                    nastepny = QString::fromLatin1(g->kolejnosc[size_t(i)]);
                    break;
                }
            otworz(nastepny, k);
            odlaczZalezne(z, *fd);
            z.OdlaczFormularzWskazany(fd);
        }
        // Reached after a "no" as well; only the refusal above leaves without rebuilding the menu.
        oSerializator().stworzMenu();
        return;
    }

    const int k = s.KtoSklada;
    switch (kod) {
    case 3: // PIT/D
        if (pytaj(QStringLiteral("PIT/D"))) {
            // The PIT/D belongs to the taxpayer's side, so the return is opened for person 0
            // whoever is active. The PIT-2K is detached with it.
            otworz(zwrotPitD(z), 0);
            z.OdlaczFormularz(std::nullopt, QStringLiteral("PITD"));
            z.OdlaczFormularz(std::nullopt, QStringLiteral("PIT2K"));
            uzupelnij(zwrotPitD(z));
        }
        break;
    case 7: // PIT-2K
        if (pytaj(QStringLiteral("PIT-2K"))) {
            otworz(zwrotPitD(z), 0);
            z.OdlaczFormularzWskazany(fd);
        }
        break;
    case 4: // PIT/O
        if (pytaj(QStringLiteral("PIT/O"))) {
            // The parent is read from the form itself. PIT36L counts only where the year's profile
            // lets a PIT/O hang on it; a parent that matches nothing, or none at all, ends as
            // PIT28.
            const QString r = fd->cZalacznikDo.value_or(QString());
            const QString tag = r == QLatin1String("PIT36L") && profil().pitODlaPit36L()
                                    ? QStringLiteral("PIT36L")
                                : r == QLatin1String("PIT36") ? QStringLiteral("PIT36")
                                : r == QLatin1String("PIT37") ? QStringLiteral("PIT37")
                                                              : QStringLiteral("PIT28");
            otworz(tag, k);
            z.OdlaczFormularzWskazany(fd);
            uzupelnij(tag);
        }
        break;
    case 24: // PIT/IP
        // The year is tested before the question, so nobody is asked about a form that the year
        // lacks.
        if (rokMa("PITIP") && pytaj(QStringLiteral("PIT/IP"))) {
            const QString r = fd->cZalacznikDo.value_or(QString());
            // With any other parent the tag stays empty: the form is still detached, but no return
            // is opened or refilled.
            const QString tag = r == QLatin1String("PIT36L")  ? QStringLiteral("PIT36L")
                                : r == QLatin1String("PIT36") ? QStringLiteral("PIT36")
                                                              : QString();
            if (!tag.isEmpty())
                otworz(tag, k);
            z.OdlaczFormularzWskazany(fd);
            if (!tag.isEmpty())
                uzupelnij(tag);
        }
        break;
    case 5: // PIT/M
        if (pytaj(QStringLiteral("PIT/M"))) {
            // In a joint set the PIT-36 is opened for person 0, even when the PIT/M was shown for
            // the spouse.
            otworz(QStringLiteral("PIT36"), z.nSklada == 2 ? 0 : k);
            z.OdlaczFormularzWskazany(fd);
            uzupelnij(QStringLiteral("PIT36"));
        }
        break;
    case 6: // PIT/B
        if (pytaj(QStringLiteral("PIT/B"))) {
            // Person, return and copy number are taken before anything is opened or detached, so
            // later changes to the shared state cannot shift them.
            const int osoba = k;
            const int doKtorego = s.DoKtoregoSkladaB.value_or(0);
            const int kopia = s.KtorySkladaB[osoba == 1 ? 1 : 0];
            otworz(zwrot36(doKtorego), osoba);
            z.OdlaczFormularzWskazany(fd);
            // Counted after detaching, under a person index from 1. With three copies and the last
            // one (kopia 2) detached, zostalo is 2 and the clamp gives copy 1. With none left the
            // return stays on screen.
            const int zostalo = (doKtorego == 0 ? z.nPit36PitB : z.nPit36LPitB)[osoba + 1];
            // The kept number may lie one past the copies left, and the
            // opener would answer it with a new blank copy: the last one left
            // is shown instead.
            if (zostalo > 0)
                URUCHOMPITB(osoba, doKtorego, std::clamp(kopia, 0, zostalo - 1));
        }
        break;
    case 26: // PIT/WZ of the programs 2020 to 2022, handled as a PIT/B
        if (rokMa("PITWZ") && pytaj(QStringLiteral("PIT/WZ"))) {
            const int osoba = k;
            const int doKtorego = s.DoKtoregoSkladaWZ.value_or(0);
            const int kopia = s.KtorySkladaWZ[osoba == 1 ? 1 : 0];
            otworz(zwrot36(doKtorego), osoba);
            z.OdlaczFormularzWskazany(fd);
            // The same count as for the PIT/B, from the PIT/WZ counters.
            const int zostalo = (doKtorego == 0 ? z.nPit36PitWZ : z.nPit36LPitWZ)[osoba + 1];
            if (zostalo > 0)
                URUCHOMPITWZ(osoba, doKtorego, std::clamp(kopia, 0, zostalo - 1));
        }
        break;
    case 10: // PIT-28/B
        if (pytaj(QStringLiteral("PIT-28/B"))) {
            otworz(QStringLiteral("PIT28"), k);
            z.OdlaczFormularzWskazany(fd);
            uzupelnij(QStringLiteral("PIT28"));
        }
        break;
    case 9:  // PIT-28/A of the 2018 program
    case 25: // PIT/WZR of the programs 2020 to 2022
        if (rokMa(kod == 9 ? "PIT28A" : "PITWZR") &&
            pytaj(kod == 9 ? QStringLiteral("PIT-28/A") : QStringLiteral("PIT/WZR"))) {
            otworz(QStringLiteral("PIT28"), k);
            z.OdlaczFormularzWskazany(fd);
            uzupelnij(QStringLiteral("PIT28"));
        }
        break;
    case 11: // PIT/Z
        if (pytaj(QStringLiteral("PIT/Z"))) {
            otworz(zwrot36(s.DoKtoregoSkladaZ), k);
            z.OdlaczFormularzWskazany(fd);
            uzupelnij(zwrot36(s.DoKtoregoSkladaZ));
        }
        break;
    case 16: // PIT/ZG
        if (pytaj(QStringLiteral("PIT/ZG"))) {
            // The taxpayer's return is opened, if there is one. Without one the PIT/ZG is detached
            // all the same.
            if (const QString tag = zwrotPitZG(z); !tag.isEmpty())
                otworz(tag, 0);
            z.OdlaczFormularzWskazany(fd);
            if (const QString tag = zwrotPitZG(z); !tag.isEmpty())
                uzupelnij(tag);
        }
        break;
    case 19:
        NIEPOWODZENIE(QStringLiteral("Nie można odłączyć formularza ORD-ZU. Określ cel złożenia zeznania na "
                                     "pierwszej stronie formularza."));
        // Nothing has changed, so the menu is left as it is.
        return;
    case 20: // PIT/BR
    case 21: // PIT/DS
    case 22: // PIT/MIT
        if (pytaj(kod == 20   ? QStringLiteral("PIT/BR")
                  : kod == 21 ? QStringLiteral("PIT/DS")
                              : QStringLiteral("PIT/MIT"))) {
            // Each of the three attachments keeps its own choice between PIT-36 and PIT-36L. The
            // return is opened but not refilled after the detaching.
            otworz(zwrot36(kod == 20   ? s.DoKtoregoSkladaBR
                           : kod == 21 ? s.DoKtoregoSkladaDS
                                       : s.DoKtoregoSkladaMIT),
                   k);
            z.OdlaczFormularzWskazany(fd);
        }
        break;
    case 23: // DSF-1
        if (rokMa("DSF1") && pytaj(QStringLiteral("DSF-1"))) {
            // No other return is opened for the DSF-1. Its dependents and unsent e-declaration go
            // first, while it is still in the set.
            odlaczZalezne(z, *fd);
            z.OdlaczFormularzWskazany(fd);
        }
        break;
    default:
        break;
    }
    oSerializator().stworzMenu();
}

void OdlaczFormularz::odlaczZalezne(FormularzZestawienie &z, const FormularzDane &zwrot)
{
    const QString R = zwrot.cFormularz;
    // A return without a person counts as the taxpayer's.
    const int p = zwrot.nSklada.value_or(1);
    // A couple's joint return carries both spouses' attachments.
    const auto wlasciciel = [&](std::optional<int> osoba, const QString &rodzic) {
        // In a joint PIT-36 of person 1 an attachment of person 2 is treated as person 1's and
        // matches; filed separately, 2 does not equal 1. An empty person matches only through the
        // joint case.
        return (z.CzySkladanyWspolnie(rodzic) ? std::optional<int>(1) : osoba) == std::optional<int>(p);
    };
    const auto zalezy = [&](const FormularzDane &a) {
        // The return is never its own dependent; removing it is left to the caller.
        if (&a == &zwrot)
            return false;
        const int o = a.nSklada.value_or(1);
        // A parent named by the form decides alone. The tests by tag below serve only forms that
        // name none.
        if (a.cZalacznikDo)
            return *a.cZalacznikDo == R && wlasciciel(o, R);
        if (a.cFormularz == QLatin1String("PIT28B") || a.cFormularz == QLatin1String("PIT28A"))
            return R == QLatin1String("PIT28") && wlasciciel(o, R);
        if (a.cFormularz == QLatin1String("PITM"))
            return R == QLatin1String("PIT36") && wlasciciel(o, R);
        if (a.cFormularz == QLatin1String("PITZG")) {
            static const char *const gdzie[] = {"PIT36L", "PIT38", "PIT39"};
            // A PIT/ZG needs exactly the same person, with no widening for joint returns. A person
            // outside 1 to 2 gives -1, which matches no return.
            const int g = o >= 1 && o <= 2 ? z.nPitZGGdzie[o] : -1;
            return o == p && g >= 0 && g <= 2 && R == QLatin1String(gdzie[g]);
        }
        if (a.cFormularz == QLatin1String("PITD")) {
            static const char *const gdzie[] = {"PIT28", "PIT36", "PIT37"};
            // nPitDGdzie counts from 1: 2 gives g = 1, the PIT36. A 0 gives -1 and binds the PIT/D
            // to nothing.
            const int g = z.nPitDGdzie - 1;
            return g >= 0 && g <= 2 && R == QLatin1String(gdzie[g]) && wlasciciel(z.nPitDKogo, R);
        }
        return false;
    };

    // Through the set's own methods, while the return is still there to be
    // found as their parent; a form they will not take is passed over.
    std::set<const FormularzDane *> pominiete;
    // The search starts afresh after each removal, because detaching changes the very list that
    // the inner loop walks and may take out more than one form.
    for (;;) {
        // Holds the form while it leaves the list.
        std::shared_ptr<FormularzDane> a;
        for (const auto &f : z.aFormularzDane)
            if (f && !pominiete.count(f.get()) && zalezy(*f)) {
                a = f;
                break;
            }
        if (!a)
            break;
        const size_t przed = z.aFormularzDane.size();
        if (a->cFormularz == QLatin1String("PITD"))
            z.OdlaczFormularz(std::nullopt, QStringLiteral("PITD"));
        else
            z.OdlaczFormularzWskazany(a);
        // A list that has not shrunk means the form was not taken out. Without remembering it, the
        // next round would find it again and the loop would not end.
        if (z.aFormularzDane.size() >= przed)
            pominiete.insert(a.get());
    }

    // An entry already sent or confirmed stays with its receipt.
    const QString id = zwrot.PobierzNazweIDEDeklaracji();
    // One sent or confirmed entry under this ID is enough to keep the entries of that ID.
    const bool wyslana = std::any_of(z.aEDeklaracje.begin(), z.aEDeklaracje.end(), [&](const auto &ed) {
        return ed && ed->cNazwaID == id && wyslanaLubZUPO(*ed);
    });
    if (!wyslana)
        z.UsunEDeklaracje(Value(id));
}

} // namespace kl
