#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>

class QTableWidget;

namespace kl {

class OknoSzczegolowPit11;

// The grid of one person's information slips on a page of the PIT-11
// wizard: columns "Lp", "Opis", "Typ" and "Dane", one row per slip, each row
// {description, type (1 PIT-11, 2 PIT-40A/11A), PIT-11 figures, PIT-40A/11A
// figures}. The figures are typed in the slip's detail window, opened from
// the "Dane" column. The grid edits copies of the slips it is given, so the
// set's slips change only when the wizard saves the grid's rows.
class KL_EXPORT PrzegladarkaPit11 : public QWidget, public PoleKreatora {
public:
    // Position from the parent's bottom-left corner.
    PrzegladarkaPit11(QWidget *rodzic, QPoint pozycja, QSize rozmiar);
    ~PrzegladarkaPit11() override;

    PrzegladarkaPit11 &create();
    // The number of rows: slips beyond it are left out, missing ones added
    // as new empty slips.
    PrzegladarkaPit11 &ustawIlosc(int n);
    // The slips to edit (copied), cut or filled up to the number of rows.
    PrzegladarkaPit11 &UstawDana(const ValueList &lista);
    static Value pustyWiersz();

    // The rows as an array of slips.
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;

    int ilosc() const { return int(m_wiersze.size()); }
    QTableWidget *tabela() const { return m_tabela; }
    // Opens the detail window of the row (from 1) for its type.
    void otworzSzczegoly(int wiersz);
    // The detail window open now, none when closed.
    OknoSzczegolowPit11 *oknoSzczegolow() const;

private:
    void odbuduj();

    QTableWidget *m_tabela = nullptr;
    ValueList m_wiersze;
    int m_ilosc = -1;
    std::unique_ptr<OknoSzczegolowPit11> m_okno;
};

} // namespace kl
