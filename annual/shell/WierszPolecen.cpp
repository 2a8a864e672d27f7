/*
 * Turns the argument list into a WierszPolecen in one pass from left to right. A table tells the
 * loop whether an argument is a switch that takes a value, a lambda finds the field for that
 * value, and what remains is placed by its position. Fields are simply overwritten, so a switch
 * given twice keeps its last value.
 */
#include "annual/shell/WierszPolecen.h"

#include "suite/core/Diagnostyka.h"

#include <algorithm>
#include <iterator>

namespace kl {

namespace {

struct Przelacznik {
    const char *nazwa;
    const char *etykieta;
};

} // namespace

WierszPolecen WierszPolecen::rozbierz(const QStringList &a)
{
    WierszPolecen w;
    // Each name in etykiety needs a branch here too, because the loop uses the returned pointer
    // without a null test.
    const auto wartosc = [&w](const QString &przelacznik) -> QString * {
        if (przelacznik == QLatin1String("-f"))
            return &w.cKatalogZDanymiFirmy;
        std::optional<QString> *cel = nullptr;
        if (przelacznik == QLatin1String("-wluid"))
            cel = &w.cWLUID;
        else if (przelacznik == QLatin1String("-wlwimie"))
            cel = &w.cWLWspolnikImie;
        else if (przelacznik == QLatin1String("-wlwnazwisko"))
            cel = &w.cWLWspolnikNazwisko;
        else if (przelacznik == QLatin1String("-wlwnip"))
            cel = &w.cWLWspolnikNIP;
        else if (przelacznik == QLatin1String("-wlwpesel"))
            cel = &w.cWLWspolnikPESEL;
        if (!cel)
            return nullptr;
        // The optional is filled first, so a switch given with an empty value stays distinct from
        // one not given.
        if (!*cel)
            cel->emplace();
        return &**cel;
    };
    static const Przelacznik etykiety[] = {
        {"-f", "cKatalogZDanymiFirmy: "},   {"-wluid", "cWLUID: "},
        {"-wlwimie", "cWLWspolnikImie: "},  {"-wlwnazwisko", "cWLWspolnikNazwisko: "},
        {"-wlwnip", "cWLWspolnikNIP: "},    {"-wlwpesel", "cWLWspolnikPESEL: "},
    };
    const int n = int(a.size());
    int i = 0;
    while (i < n) {
        const QString &arg = a[i];
        if (arg == QLatin1String("-d")) {
            ++i;
            continue;
        }
        const bool przelacznik = std::any_of(std::begin(etykiety), std::end(etykiety),
                                             [&arg](const Przelacznik &p) { return arg == QLatin1String(p.nazwa); });
        if (przelacznik) {
            if (i + 1 >= n)
                break;
            QString *cel = wartosc(arg);
            *cel = a[i + 1];
            if (DIAGNOSTYKA().wlaczona())
                for (const Przelacznik &p : etykiety)
                    if (arg == QLatin1String(p.nazwa))
                        DIAGNOSTYKA().trace(QLatin1String(p.etykieta) + *cel);
            i += 2;
            continue;
        }
        // For the bare arguments a, b, c: a becomes cFile at i = 0, then at i = 1 the test 1 + 2
        // == 3 holds, so b is the folder and c replaces a. The last argument is taken here even if
        // it looks like a switch.
        if (i + 2 == n) {
            w.KatalogProgramu = arg;
            w.cFile = a[i + 1];
            i += 2;
            continue;
        }
        w.cFile = arg;
        ++i;
    }
    return w;
}

} // namespace kl
