#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>

namespace kl {

class Sygnal;
class WorkArea;

// The record enumerator: every record of a year table over a window of
// years, each made current in turn in a work area of its own, with the year
// it belongs to. A table on the SQL server is read with one statement
// (`sql`, a full SQL text whose {n} are bound to `parametry`); a DBF table
// is read year folder by year folder, ascending, from the firm's root.
// With `seek` and an index order that a local table has, each year's
// records of that key are visited in that order; otherwise the whole table
// in record order, and the caller tests the records it takes.
class KL_EXPORT EnumeratorRekordow {
public:
    explicit EnumeratorRekordow(QString tabela, int porzadek = 0);
    ~EnumeratorRekordow();
    EnumeratorRekordow(const EnumeratorRekordow &) = delete;
    EnumeratorRekordow &operator=(const EnumeratorRekordow &) = delete;

    QString sql;
    ValueList parametry;
    Value seek;
    int odRoku = 0;
    int doRoku = 0;

    const QString &tabela() const { return m_tabela; }
    int porzadek() const { return m_porzadek; }

    // Starts the walk; false when the table cannot be read at all.
    bool Otworz();
    // The next record, current and selected; false after the last, and
    // once the cancel signal is set.
    bool Nastepny();
    void ustawAnuluj(std::shared_ptr<Sygnal> anuluj) { m_anuluj = std::move(anuluj); }
    void Zamknij();
    // The year of the current record.
    int Rok() const { return m_rok; }

private:
    bool otworzRok(int rok);
    void zamknijRok();
    // Whether the current record still carries the sought key.
    bool wKluczu(WorkArea &a) const;

    QString m_tabela;
    int m_porzadek = 0;
    bool m_naSerwerze = false;
    bool m_otwarty = false;
    bool m_rozpoczety = false;
    int m_obszar = 0;
    int m_rok = 0;
    int m_nastepnyRok = 0;
    bool m_wgKlucza = false;
    QString m_wyrazenieKlucza;
    std::shared_ptr<Sygnal> m_anuluj;
};

} // namespace kl
