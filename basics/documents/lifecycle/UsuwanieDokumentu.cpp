#include "basics/documents/lifecycle/UsuwanieDokumentu.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/lifecycle/OknoPotwierdzeniaDokumentowMagazynowych.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/warehouse/FunkcjeMagazynu.h"
#include "runtime/Conversions.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/network/SEKCJASIECIOWA.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/Tablice.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <set>

namespace kl {

namespace {

const QString kSekcja = QStringLiteral("Księgowanie dokumentów");
const QString kUsuniety = QStringLiteral("Dokument księgowy został usunięty.");
const QString kZaden = QStringLiteral("Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany");

// A class method of a module library, by its name; undefined when the module is not there.
Value wywolaj(const QString &metoda, const ValueList &argumenty = {})
{
    return FunctionRegistry::instance().call(metoda, argumenty).value_or(Value());
}

// The pair's table name and record number.
QString tabelaOdwolania(const Value &para)
{
    return para.size() > 0 ? para.items()[0].text() : QString();
}

qint64 rekordOdwolania(const Value &para)
{
    return para.size() > 1 ? para.items()[1].number().toInt64() : 0;
}

// Asks about the internal proof the document was booked from and, on yes, marks it as not booked.
void przywrocDowodWewnetrzny(const QString &numer)
{
    const Value dowod = wywolaj(QStringLiteral("NumerDowoduWewnetrznego:parsuj"), {numer});
    if (wiersz::pusta(dowod) || dowod.size() < 3)
        return;
    const ValueList &czesci = dowod.items();
    if (!XQL(QStringLiteral("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}"),
             {czesci[0], czesci[1], czesci[2]}))
        return;
    if (PYTANIE(QStringLiteral("Czy chcesz zmienić stan zaksięgowania powiązanego dowodu wewnętrznego?"))) {
        if (RECLOCK()) {
            wiersz::ustaw(u"STAN", 0);
            RECUNLOCK();
        }
    }
    XQLCLOSE();
}

// Offers the cash documents of the same key one by one; a refused one is not offered again, the others still
// are.
void usunDokumentyKasowe(int rok, const QString &nazwaSkr, const QString &numer, const Value &data)
{
    const QString zapytanie =
        QStringLiteral("FROM KASA WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}");
    const ValueList klucz{rok, nazwaSkr, numer, data};
    std::set<qint64> odrzucone;
    while (XQL(zapytanie, klucz)) {
        bool jest = false;
        qint64 rekord = 0;
        while (XQLNEXT()) {
            const WorkArea *obszar = wiersz::obszar();
            rekord = obszar ? obszar->recNo() : 0;
            if (!odrzucone.count(rekord)) {
                jest = true;
                break;
            }
        }
        if (jest) {
            if (PYTANIE(QStringLiteral("Czy chcesz usunąć także powiązany dokument kasowy?")))
                USUNREKORD();
            else
                odrzucone.insert(rekord);
        }
        XQLCLOSE();
        if (!jest)
            break;
    }
}

} // namespace

bool FunkcjeKsiegoweUsuwanie::usunDokumentKsiegowy(const QString &alias, bool magazyn)
{
    const int wybrany = wiersz::wybrany();
    const QString tabela = alias.isEmpty() ? QStringLiteral("DZIENNIK") : alias;

    SekcjaSieciowaStraz sekcja(kSekcja, true);
    if (!sekcja.wejscie()) {
        wiersz::wybierz(wybrany);
        return false;
    }
    const QString nazwaSkr = wiersz::tekst(u"NAZWA_SKR");
    const QString numer = wiersz::tekst(u"NUMER_DOK");
    const Value data = wiersz::wartosc(u"DATA");
    const bool storno = wiersz::wartosc(u"STORNO").logical();
    const int rok = RokKsiegowy();
    const bool maNumer = !numer.trimmed().isEmpty();

    if (maNumer)
        FunkcjeRozliczenia::usunZaplateDoDokumentu();
    wywolaj(QStringLiteral("EdycjaWpisu:usunZalaczniki"));
    wywolaj(QStringLiteral("PortalApi:UsunDokument"));
    XQLDELETERECORD(tabela);
    sekcja.opusc();

    if (!storno && maNumer) {
        przywrocDowodWewnetrzny(numer);
        // A number with a NUL character was never given to a cash document.
        if (!numer.contains(QChar(0)))
            usunDokumentyKasowe(rok, nazwaSkr, numer, data);
        if (magazyn) {
            const ValueList dokumenty = FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer);
            if (!dokumenty.empty())
                potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(Value::array(dokumenty));
        }
        FunkcjeRozliczenia::aktualizujZaplacono(nazwaSkr, numer, data.date(), rok);
    }
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    wiersz::wybierz(wybrany);
    return true;
}

void FunkcjeKsiegoweUsuwanie::potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(const Value &dokumenty)
{
    std::vector<OknoPotwierdzeniaDokumentowMagazynowych::Wiersz> wiersze;
    for (size_t i = 0; i < dokumenty.size(); ++i) {
        const Value &para = dokumenty.items()[i];
        if (OTWORZZBIOR(tabelaOdwolania(para)) <= 0)
            continue;
        if (XQLDBGOTO(rekordOdwolania(para))) {
            OknoPotwierdzeniaDokumentowMagazynowych::Wiersz w;
            w.numer = FunkcjeMagazynu::numerDokumentu();
            w.nazwaSkr = wiersz::wartosc(u"NAZWA_SKR");
            w.dataFaktury = wiersz::wartosc(u"DATA_FAKT");
            w.dataDokumentu = wiersz::wartosc(u"DATA_DOK");
            w.wartosc = wiersz::wartosc(u"WARTOSC_F");
            wiersze.push_back(std::move(w));
        }
        ZAMKNIJZBIOR();
    }

    if (wiersze.size() == 1) {
        const OknoPotwierdzeniaDokumentowMagazynowych::Wiersz &w = wiersze.front();
        // Only a date that is not there at all gives way to the document date; an empty one is shown.
        const Value data = NVL(w.dataFaktury, w.dataDokumentu);
        const QString pytanie =
            QStringLiteral("Czy chcesz oznaczyć dokument magazynowy jako niezaksięgowany ") +
            w.numer.trimmed() + QStringLiteral(" z dnia ") + dtoc(data.date()) +
            QStringLiteral(" na kwotę ") + STRTRIM(w.wartosc.number()) + QStringLiteral(" dla ") +
            w.nazwaSkr.text().trimmed() + QStringLiteral("?");
        if (PYTANIE(pytanie))
            oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty);
        else
            POWIADOMIENIE(kUsuniety + QLatin1Char(' ') + kZaden);
        return;
    }

    OknoPotwierdzeniaDokumentowMagazynowych okno(std::move(wiersze), dokumenty);
    if (okno.pokaz())
        okno.wykonaj();
}

void FunkcjeKsiegoweUsuwanie::oznaczDokumentMagazynowyJakoNiezaksiegowany(const Value &dokumenty)
{
    const size_t n = dokumenty.size();
    for (size_t i = 0; i < n; ++i) {
        const Value &para = dokumenty.items()[i];
        if (OTWORZZBIOR(tabelaOdwolania(para)) <= 0)
            continue;
        if (XQLDBGOTO(rekordOdwolania(para)) && wiersz::wartosc(u"STAN").number() == Decimal(1)) {
            if (FORCERECLOCK()) {
                wiersz::ustaw(u"STAN", 0);
                RECUNLOCK();
            }
        }
        ZAMKNIJZBIOR();
    }
    QString komunikat = kUsuniety + QStringLiteral("\r\n");
    if (n > 1)
        komunikat += QStringLiteral("Zostały oznaczone jako niezaksięgowane ") +
                     STRTRIM(static_cast<int>(n)) + QStringLiteral(" dokumenty magazynowe.");
    else if (n == 1)
        komunikat += QStringLiteral("Został oznaczony jako niezaksięgowany jeden dokument magazynowy.");
    else
        komunikat += kZaden + QLatin1Char('.');
    POWIADOMIENIE(komunikat);
}

} // namespace kl
