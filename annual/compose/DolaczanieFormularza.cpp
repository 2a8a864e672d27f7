/*
 * Turns a form identifier into changes of the active set and into a form on screen, through one
 * table with a row for each identifier the year accepts. dolacz and uruchomFormularz both close
 * the form being shown, then look up the row; the first adds the form and rebuilds the menu, the
 * second calls the row's opener. The wizard calls them in that order, so the form is in the set
 * before it is opened.
 */
#include "annual/compose/DolaczanieFormularza.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <functional>
#include <optional>
#include <vector>

namespace kl {

namespace {

// One identifier: what DodajFormularz gets (no person for the set-wide
// forms), where a PIT/D is bound (1 PIT-28, 2 PIT-36, 3 PIT-37) and the
// opener, called with the person counted from 0.
struct Wiersz {
    QString id;
    std::optional<int> osoba;
    QString formularz;
    std::optional<QString> rodzic;
    // 0 leaves the set's PIT/D binding untouched. Rows with another value must also have a person,
    // because dolacz dereferences osoba for them.
    int pitDGdzie = 0;
    std::function<bool(int)> uruchom;
};

bool rokMa(const char *tag)
{
    return profil().formularz(QString::fromLatin1(tag)) != nullptr;
}

// Built afresh for each lookup, since the profile decides which rows exist. The identifiers must
// equal those put together in DolaczFormularz::formularzeDoDodania.
std::vector<Wiersz> wiersze()
{
    const YearProfile &rok = profil();
    std::vector<Wiersz> w;
    const auto dodaj = [&w](QString id, std::optional<int> p, const char *formularz, const char *rodzic,
                            std::function<bool(int)> uruchom, int gdzie = 0) {
        w.push_back({std::move(id), p, QString::fromLatin1(formularz),
                     rodzic ? std::optional<QString>(QString::fromLatin1(rodzic)) : std::nullopt, gdzie,
                     std::move(uruchom)});
    };
    // Puts the person in front of the fixed arguments: the spouse's PIT/WZ for a PIT-36L is called
    // with 1, 1, 0. The closure keeps the tag as a bare pointer, so pass string literals.
    const auto uruchomZ = [](const char *tag, ValueList reszta) {
        return [tag, reszta](int osoba) {
            ValueList a{Value(osoba)};
            a.insert(a.end(), reszta.begin(), reszta.end());
            return uruchomZProfilu(QString::fromLatin1(tag), a);
        };
    };
    for (int p = 1; p <= 2; ++p) {
        const QString c = QString::number(p);
        dodaj("PIT28" + c, p, "PIT28", nullptr, URUCHOMPIT28);
        // The null opener makes an empty function: dolacz can add this form, while
        // uruchomFormularz answers with the invalid-identifier text.
        if (rokMa("PIT28A"))
            dodaj("PIT28A" + c, p, "PIT28A", nullptr, nullptr);
        dodaj("PIT28B" + c, p, "PIT28B", nullptr, [](int o) { return URUCHOMPIT28B(o, 0); });
        dodaj("PIT36" + c, p, "PIT36", nullptr, URUCHOMPIT36);
        dodaj("PIT36L" + c, p, "PIT36L", nullptr, URUCHOMPIT36L);
        dodaj("PIT37" + c, p, "PIT37", nullptr, URUCHOMPIT37);
        dodaj("PIT38" + c, p, "PIT38", nullptr, URUCHOMPIT38);
        dodaj("PIT39" + c, p, "PIT39", nullptr, URUCHOMPIT39);
        if (rokMa("DSF1"))
            dodaj("DSF1" + c, p, "DSF1", nullptr, URUCHOMDSF1);
        const auto pitD = [](int) { return URUCHOMPITD(); };
        // The opener ignores the person; whose PIT/D it is and which return it joins are stored in
        // the set by dolacz. PITD237 stores person 2 and place 3.
        dodaj("PITD" + c + "28", p, "PITD", nullptr, pitD, 1);
        dodaj("PITD" + c + "36", p, "PITD", nullptr, pitD, 2);
        dodaj("PITD" + c + "37", p, "PITD", nullptr, pitD, 3);
        // The opener's second argument names the return and does not follow the order of the rows:
        // 3 for PIT-28, 1 for PIT-36, 4 for PIT-36L, 2 for PIT-37.
        dodaj("PITO" + c + "28", p, "PITO", "PIT28", [](int o) { return URUCHOMPITO(o, 3, 0); });
        dodaj("PITO" + c + "36", p, "PITO", "PIT36", [](int o) { return URUCHOMPITO(o, 1, 0); });
        if (rok.pitODlaPit36L())
            dodaj("PITO" + c + "36L", p, "PITO", "PIT36L", [](int o) { return URUCHOMPITO(o, 4, 0); });
        dodaj("PITO" + c + "37", p, "PITO", "PIT37", [](int o) { return URUCHOMPITO(o, 2, 0); });
        dodaj("PITM" + c, p, "PITM", nullptr, URUCHOMPITM);
        // One pass for each parent return. For person 2 the first gives PITB2 under PIT36, the
        // second PITBL2 under PIT36L. Most openers here take zwrot as it is, but PIT/IP takes 1 or
        // 4.
        for (int zwrot = 0; zwrot <= 1; ++zwrot) {
            const char *rodzic = zwrot == 0 ? "PIT36" : "PIT36L";
            const QString L = zwrot == 0 ? QString() : QStringLiteral("L");
            dodaj("PITB" + L + c, p, "PITB", rodzic, [zwrot](int o) { return URUCHOMPITB(o, zwrot, 0); });
            dodaj("PITBR" + L + c, p, "PITBR", rodzic, [zwrot](int o) { return URUCHOMPITBR(o, zwrot, 0); });
            if (rokMa("PITIP"))
                dodaj("PITIP" + L + c, p, "PITIP", rodzic,
                      [zwrot](int o) { return URUCHOMPITIP(o, zwrot == 0 ? 1 : 4); });
            dodaj("PITMIT" + L + c, p, "PITMIT", rodzic,
                  [zwrot](int o) { return URUCHOMPITMIT(o, zwrot, 0); });
            dodaj("PITDS" + L + c, p, "PITDS", rodzic, [zwrot](int o) { return URUCHOMPITDS(o, zwrot, 0); });
            dodaj("PITZ" + L + c, p, "PITZ", rodzic, [zwrot](int o) { return URUCHOMPITZ(o, zwrot); });
            if (rokMa("PITWZ"))
                dodaj("PITWZ" + L + c, p, "PITWZ", rodzic, uruchomZ("PITWZ", {Value(zwrot), Value(0)}));
        }
        dodaj("PITZG" + c, p, "PITZG", nullptr, [](int o) { return URUCHOMPITZG(o, 0); });
        if (rokMa("PITWZR"))
            dodaj("PITWZR" + c, p, "PITWZR", nullptr, uruchomZ("PITWZR", {}));
    }
    // Accepted, never offered: the PIT/D added without binding it.
    dodaj(QStringLiteral("PITD1"), std::nullopt, "PITD", nullptr, [](int) { return URUCHOMPITD(); });
    dodaj(QStringLiteral("PIT2K"), std::nullopt, "PIT2K", nullptr, [](int) { return URUCHOMPIT2K(); });
    return w;
}

// The comparison is exact, letter case included. A form the year lacks has no row and so counts as
// unknown.
std::optional<Wiersz> wiersz(const QString &id)
{
    for (Wiersz &w : wiersze())
        if (w.id == id)
            return std::move(w);
    return std::nullopt;
}

// Does nothing when no form is shown. Otherwise the form is ended before its tabs are removed. tlo
// asks for the background to be refreshed, which uruchomFormularz leaves out because another form
// is about to open.
void zamknijPokazany(bool tlo)
{
    StanFormularzy &s = stanFormularzy();
    if (!s.JestFormularz)
        return;
    ZAKONCZENIEFORMULARZA();
    if (s.ZFormularz)
        s.ZFormularz->usunWszystkie();
    if (tlo)
        GOkno().UaktualnijTlo();
}

} // namespace

QString DolaczanieFormularza::nieprawidlowy(const QString &identyfikator)
{
    // The programs up to 2019 do not name the identifier.
    if (profil().rok() <= 2019)
        return QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego.");
    return QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego (") + identyfikator +
           QStringLiteral(").");
}

// The shown form is closed and the menu rebuilt even when the identifier is unknown; only the set
// stays unchanged then.
QString DolaczanieFormularza::dolacz(const QString &identyfikator)
{
    QString wynik;
    zamknijPokazany(true);
    if (const std::optional<Wiersz> w = wiersz(identyfikator)) {
        if (const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie()) {
            // PIT/D and PIT-2K belong to the set: the person is not looked at.
            z->DodajFormularz(w->osoba.value_or(0), w->formularz, w->rodzic);
            if (w->pitDGdzie != 0) {
                z->nPitDKogo = *w->osoba;
                z->nPitDGdzie = w->pitDGdzie;
            }
        }
    } else {
        wynik = nieprawidlowy(identyfikator);
    }
    oSerializator().stworzMenu();
    return wynik;
}

QString DolaczanieFormularza::uruchomFormularz(const QString &identyfikator)
{
    zamknijPokazany(false);
    const std::optional<Wiersz> w = wiersz(identyfikator);
    if (!w || !w->uruchom)
        return nieprawidlowy(identyfikator);
    // The table counts persons from 1 and the openers from 0, so PIT372 calls its opener with 1.
    // Set-wide rows get 0.
    w->uruchom(w->osoba.value_or(1) - 1);
    return {};
}

} // namespace kl
