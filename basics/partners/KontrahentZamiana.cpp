#include "basics/partners/Kontrahent.h"

#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/years/DaneRoczne.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <map>

namespace kl {

namespace {

const char16_t *const kolumnyKopii[] = {u"NAZWA_PEL", u"ADRES", u"KRAJ", u"KOD", u"NIP", u"NIP_KOD"};
const char16_t *const kolumnyMiasta[] = {u"MIASTO", u"MIEJSCOWOS"};

struct Zmiana {
    QString stara;
    QString nowa;
    bool usun = false;
    std::map<QString, Value> dawne; // the old partner's card

    // The current row of a table that refers to the partner.
    void wiersza(bool zKopia) const
    {
        WorkArea *a = wiersz::obszar();
        // A row that cannot be locked is left as it is: a second run moves it.
        if (!a || !FORCERECLOCK())
            return;
        a->put(u"NAZWA_SKR", Value(nowa));
        if (zKopia) {
            // A column the table lacks is simply not written (CENNIK may
            // have none of them).
            for (const char16_t *k : kolumnyKopii) {
                const QStringView pole(k);
                if (usun)
                    a->put(pole, Value(QString()));
                else if (a->fieldPos(pole) > 0 && a->get(pole).isUndefined())
                    a->put(pole, dawne.at(pole.toString()));
            }
            for (const char16_t *k : kolumnyMiasta) {
                const QStringView pole(k);
                if (a->fieldPos(pole) <= 0)
                    continue;
                if (usun)
                    a->put(pole, Value(QString()));
                else if (a->get(pole).isUndefined())
                    a->put(pole, dawne.at(QStringLiteral("MIASTO")));
            }
        }
        RECUNLOCK();
    }

    // Every row of the current table whose short name is the old one. DBF
    // texts come padded to the column's width: the padding is not compared.
    void tabeli(bool zKopia) const
    {
        WorkArea *a = wiersz::obszar();
        if (!a)
            return;
        a->setOrder(0);
        const QString szukana = rtrim(stara);
        for (a->goTop(); !a->eof(); a->skip()) {
            const Value v = a->get(u"NAZWA_SKR");
            if (v.isText() && rtrim(v.text()) == szukana)
                wiersza(zKopia);
        }
    }
};

} // namespace

Value Kontrahent::zmienNaSpecjalnego(const QString &staraNazwaSkr, const QString &nowaNazwaSkr, bool usun)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return {};
    WorkAreas::Selection przywroc(f->areas());
    const std::vector<Decimal> lata = DaneRoczne::dostepneLata();
    const QStringList wszystkie = tabele();
    const QStringList tylkoNazwa = tabeleTylkoNazwaSkr();
    OKNOPOSTEPU okno(int(wszystkie.size()),
                     QStringLiteral("Trwa zmiana nazwy skróconej kontrahenta w zależnych tabelach."));

    Zmiana zmiana{staraNazwaSkr, nowaNazwaSkr, usun, {}};
    if (!XQL(QStringLiteral("FROM KLIENT WHERE NAZWA_SKR={1}"), {Value(staraNazwaSkr)})) {
        okno.destroy();
        return {};
    }
    for (const QString &k :
         {QStringLiteral("NAZWA_PEL"), QStringLiteral("ADRES"), QStringLiteral("KRAJ"), QStringLiteral("KOD"),
          QStringLiteral("MIASTO"), QStringLiteral("NIP"), QStringLiteral("NIP_KOD")})
        zmiana.dawne[k] = wiersz::wartosc(k);
    XQLCLOSE();

    for (const QString &tabela : wszystkie) {
        const bool zKopia = !tylkoNazwa.contains(tabela);
        if (XDLISSQLTABLE(tabela)) {
            if (XQL(QStringLiteral("FROM ") + tabela + QStringLiteral(" WHERE NAZWA_SKR={1}"),
                    {Value(staraNazwaSkr)})) {
                while (XQLNEXT())
                    zmiana.wiersza(zKopia);
                XQLCLOSE();
            }
        } else if (XDLISSINGLETABLE(tabela)) {
            // A table that cannot be opened is skipped: nothing of another
            // work area is walked or closed.
            if (OTWORZZBIOR(tabela) > 0) {
                zmiana.tabeli(zKopia);
                ZAMKNIJZBIOR();
            }
        } else {
            for (const Decimal &rok : lata) {
                const QString sciezka = findFile(KatalogKorzenia() + strTrim(rok) + QLatin1Char('/'),
                                                 tabela.toLower() + QStringLiteral(".dbf"));
                XDLSTRUCTUREUPDATE(sciezka, true);
                if (OTWORZZBIOR(sciezka) > 0) {
                    zmiana.tabeli(zKopia);
                    ZAMKNIJZBIOR();
                }
            }
        }
        okno.zrob();
    }
    okno.destroy();
    return {};
}

} // namespace kl
