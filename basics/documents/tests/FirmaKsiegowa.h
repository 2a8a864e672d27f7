#pragma once

#include "basics/documents/tests/FirmaTestowa.h"
#include "basics/rates/tests/FirmaZTabelami.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/functions/tables/TableDictionary.h"

#include <initializer_list>
#include <vector>

namespace kl::test {

// A firm of 2024 for the accounting-document rules: fresh company objects,
// and the tables each test declares, the journal and the registers always
// with the fields that identify a document.
class FirmaKsiegowa : public FirmaZTabelami {
public:
    FirmaKsiegowa()
    {
        setOFirma(std::make_shared<Firma>());
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
    }
    ~FirmaKsiegowa()
    {
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }
    Firma &firma() { return *oFirma(); }
    UstawieniaFirmy &ustawienia() { return *oUstawieniaFirmy(); }

    // The fields that identify an accounting document.
    static std::vector<dbf::Field> polaDokumentu()
    {
        using dbf::Field;
        return {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("NAZWA_SKR"), 20),
                Field::text(QStringLiteral("NUMER_DOK"), 45), Field::date(QStringLiteral("DATA"))};
    }

    // Declares a table (replacing a former definition) and makes it in the
    // year folder or in the tables of all years.
    static void tabela(const QString &nazwa, std::vector<dbf::Field> pola, bool roczna = true)
    {
        FirmaTestowa::tabela(nazwa, std::move(pola), roczna);
    }
    // DZIENNIK or WPISY: the document's fields, then the test's own.
    static void tabelaDokumentow(const QString &nazwa, std::initializer_list<dbf::Field> dodatkowe)
    {
        std::vector<dbf::Field> pola = polaDokumentu();
        pola.insert(pola.end(), dodatkowe.begin(), dodatkowe.end());
        tabela(nazwa, std::move(pola));
    }

    WorkArea &biezacy() { return *firm().areas().current(); }
    // Opens a table positioned on record n and leaves it selected.
    int otworz(const QString &tabela, qint64 n = 1)
    {
        const int a = OTWORZZBIOR(tabela);
        EXPECT_GT(a, 0) << tabela.toStdString() << ": " << XQLERROR().toStdString();
        if (a > 0)
            biezacy().goTo(n);
        return a;
    }
};

} // namespace kl::test
