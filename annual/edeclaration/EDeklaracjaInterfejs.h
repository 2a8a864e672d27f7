#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace kl {

class EDeklaracja;

// A read-only value box of a preview row; lOK false marks its value as doubtful.
struct KL_EXPORT EDeklaracjaInterfejsPole {
    int nX = 0;
    int nSzer = 100;
    QString cWartosc;
    bool lOK = true;
    bool operator==(const EDeklaracjaInterfejsPole &) const = default;
};

// A caption of a preview row.
struct KL_EXPORT EDeklaracjaInterfejsOpis {
    int nX = 0;
    QString cWartosc;
    bool operator==(const EDeklaracjaInterfejsOpis &) const = default;
};

struct KL_EXPORT EDeklaracjaInterfejsWiersz {
    int nWysokosc = 30;
    std::vector<std::variant<EDeklaracjaInterfejsPole, EDeklaracjaInterfejsOpis>> aPola;
};

// The preview of an e-declaration, or of its notes: rows of captions and
// value boxes collected from the declaration's parts, then shown modally.
// What shows them is the installed presenter, else the preview window, which
// shows nothing without a widget application.
class KL_EXPORT EDeklaracjaInterfejs {
public:
    using Prezenter = std::function<void(EDeklaracjaInterfejs &)>;

    explicit EDeklaracjaInterfejs(EDeklaracja *eDeklaracja, bool uwagi = false);

    EDeklaracjaInterfejs &WypelnijIUruchom();
    EDeklaracjaInterfejs &Wypelnij();
    EDeklaracjaInterfejs &Uruchom();

    EDeklaracjaInterfejs &NowyWiersz(int wysokosc = 30);
    EDeklaracjaInterfejs &NowyWierszPola(bool odstep = true) { return NowyWiersz(20 + (odstep ? 10 : 0)); }
    EDeklaracjaInterfejs &NowyWierszOpisu(bool odstep = false) { return NowyWiersz(15 + (odstep ? 10 : 0)); }
    EDeklaracjaInterfejs &DodajPole(int x = 0, int szer = 100, const QString &wartosc = {}, bool ok = true);
    EDeklaracjaInterfejs &DodajOpis(int x = 0, const QString &wartosc = {});

    // The three lines of text above the rows.
    QStringList Tekst() const;
    int WysokoscWierszy() const;

    static Prezenter ustawPrezenter(Prezenter p);

    std::vector<EDeklaracjaInterfejsWiersz> aWiersze;
    bool lUwagi = false;
    EDeklaracja *oEDeklaracja = nullptr;
};

} // namespace kl
