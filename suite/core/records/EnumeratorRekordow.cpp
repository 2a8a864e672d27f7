/*
 * Walks a table's records from an SQL query or from one DBF file per year folder. Otworz chooses
 * the source and resets the walk, Nastepny makes one record current per call, and Zamknij, which
 * the destructor also calls, releases what is open. Local years are opened one at a time as the
 * walk reaches them, and a year is closed when its records run out.
 */
#include "suite/core/records/EnumeratorRekordow.h"

#include "runtime/net/Sygnal.h"

#include "runtime/expr/Expression.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QFile>

namespace kl {

EnumeratorRekordow::EnumeratorRekordow(QString tabela, int porzadek)
    : m_tabela(std::move(tabela)), m_porzadek(porzadek)
{
}

EnumeratorRekordow::~EnumeratorRekordow()
{
    Zamknij();
}

bool EnumeratorRekordow::Otworz()
{
    Zamknij();
    m_naSerwerze = XDLISSQLTABLE(m_tabela);
    m_rozpoczety = false;
    if (m_naSerwerze) {
        if (sql.trimmed().isEmpty())
            return false;
        // Nothing found is an empty walk, not a failure.
        m_otwarty = XQL(QLatin1Char('#') + sql, parametry);
        return m_otwarty || XQLERROR().isEmpty();
    }
    m_otwarty = true;
    m_nastepnyRok = odRoku;
    m_wyrazenieKlucza.clear();
    const TableDefinition *t = TableDictionary::instance().find(m_tabela);
    // Orders count from 1 and the list from 0, so order 2 takes indexes[1]. If the order is
    // unknown, the expression stays empty and the years are read in record order.
    if (!seek.isUndefined() && m_porzadek > 0 && t && size_t(m_porzadek) <= t->indexes.size())
        m_wyrazenieKlucza = t->indexes[size_t(m_porzadek - 1)].keyExpression;
    return true;
}

bool EnumeratorRekordow::otworzRok(int rok)
{
    const QString plik = findFile(KatalogKorzenia() + QString::number(rok) + QLatin1Char('/'),
                                  m_tabela.toLower() + QStringLiteral(".dbf"));
    if (!QFile::exists(plik))
        return false;
    const int obszar = OTWORZZBIOR(plik);
    if (obszar <= 0)
        return false;
    m_obszar = obszar;
    m_rok = rok;
    m_rozpoczety = false;
    WorkArea *a = FirmContext::current()->areas().area(obszar);
    // A year's file may lack the order; that year is then read whole and the caller has to test
    // the key.
    m_wgKlucza =
        a && !m_wyrazenieKlucza.isEmpty() && a->orderCount() >= m_porzadek && a->setOrder(m_porzadek);
    return true;
}

// Compares by prefix, so a sought "AB" also accepts the key "ABC". A key that cannot be evaluated
// counts as no match and ends the year.
bool EnumeratorRekordow::wKluczu(WorkArea &a) const
{
    const EvalResult r = evaluateText(m_wyrazenieKlucza, a);
    return r.ok() && r.value.text().startsWith(seek.text());
}

void EnumeratorRekordow::zamknijRok()
{
    FirmContext *f = FirmContext::current();
    if (f && m_obszar > 0 && f->areas().area(m_obszar)) {
        // ZAMKNIJZBIOR works on the selected area, so the walk's own is selected first and the
        // caller's selection is put back afterwards.
        const int wybrany = f->areas().selected();
        f->areas().select(m_obszar);
        ZAMKNIJZBIOR();
        if (wybrany != m_obszar && f->areas().area(wybrany))
            f->areas().select(wybrany);
    }
    m_obszar = 0;
}

bool EnumeratorRekordow::Nastepny()
{
    if (!m_otwarty)
        return false;
    if (m_anuluj && m_anuluj->ustawiony())
        return false;
    if (m_naSerwerze) {
        if (!XQLNEXT())
            return false;
        const WorkArea *a = FirmContext::current()->areas().current();
        m_rok = a ? int(a->get(u"ROK").number().toInt64()) : 0;
        return true;
    }
    FirmContext *f = FirmContext::current();
    if (!f)
        return false;
    for (;;) {
        if (m_obszar > 0) {
            WorkArea *a = f->areas().area(m_obszar);
            if (a) {
                // Selected again on every call, as the caller may have moved to another area since
                // the last record.
                f->areas().select(m_obszar);
                if (!m_rozpoczety) {
                    m_rozpoczety = true;
                    if (m_wgKlucza)
                        a->seek(seek, true);
                    else
                        a->goTop();
                } else {
                    a->skip(1);
                }
                // The order keeps equal keys together, so the first record without the key ends
                // the year.
                if (!a->eof() && (!m_wgKlucza || wKluczu(*a)))
                    return true;
            }
            zamknijRok();
        }
        bool otwarty = false;
        // The year advances even when its file is missing: for 2022 to 2024 without a 2023 file,
        // 2024 follows 2022.
        while (!otwarty && m_nastepnyRok <= doRoku)
            otwarty = otworzRok(m_nastepnyRok++);
        if (!otwarty)
            return false;
    }
}

void EnumeratorRekordow::Zamknij()
{
    if (!m_otwarty)
        return;
    if (m_naSerwerze)
        XQLCLOSE();
    else
        zamknijRok();
    m_otwarty = false;
}

} // namespace kl
