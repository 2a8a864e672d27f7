#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QString>

#include <vector>

class QLineEdit;

namespace kl {

// The detail window of one information slip: amount boxes over the slip's
// figures array (the very array of the slip's row). Opening it on empty
// figures creates their tables; "OK" writes every box into its cell and
// closes, "Anuluj" closes and keeps the figures as they were. An empty box
// gives 0 in an amounts table and no value in a contributions or exempt
// table. The window is modal and returns at once; the grid keeps it.
class KL_EXPORT OknoSzczegolowPit11 : public OknoModalne {
public:
    ~OknoSzczegolowPit11() override;

    // The box of cell (wiersz, kolumna), from 1, of table tabela (from 1);
    // none for a cell without a box.
    QLineEdit *pole(int tabela, int wiersz, int kolumna) const;
    void zatwierdz();
    void anuluj();

protected:
    struct Pole {
        int tabela, wiersz, kolumna;
        bool kwota; // an empty box gives 0, not no value
        QLineEdit *edycja;
    };

    OknoSzczegolowPit11(const QString &opis, Value dane);
    void otworz(QSize rozmiar);
    // The box on the drawing area at x, y from its top-left corner.
    QLineEdit *dodaj(int tabela, int wiersz, int kolumna, bool kwota, int x, int y, int szerokosc = 80);
    void napis(const QString &tekst, int x, int y, int szerokosc, bool prawo = false);
    void przyciski();
    static Value komorka(const Value &dane, int tabela, int wiersz, int kolumna);
    static Value tabelaZer(int wiersze, int kolumny, bool zera);
    // Table tabela made at least that large, its new cells 0 or no value.
    void uzupelnij(int tabela, int wiersze, int kolumny, bool zera);

    QString m_opis;
    Value m_dane;
    std::vector<Pole> m_pola;
};

// The PIT-11 window: 15 income sources by revenue, costs, income (revenue
// less costs, shown), exempt part and advance, the revenue with 50 per cent
// costs and those costs for work and copyright; then the contributions and
// the exempt revenues.
class KL_EXPORT PrzegladarkaPit11Zrodla : public OknoSzczegolowPit11 {
public:
    PrzegladarkaPit11Zrodla(const QString &opis, Value dane);

private:
    void ustawDochod(int wiersz);
};

// The PIT-40A/11A window: pensions and insurance benefits by revenue and
// advance, then the contributions.
class KL_EXPORT PrzegladarkaPit40A11AZrodla : public OknoSzczegolowPit11 {
public:
    PrzegladarkaPit40A11AZrodla(const QString &opis, Value dane);
};

} // namespace kl
