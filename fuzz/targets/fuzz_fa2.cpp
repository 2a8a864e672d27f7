#include "ZestawienieFuzz.h"

#include "basics/rates/TabelaKURS.h"
#include "einvoice/KSEF.h"
#include "einvoice/KSeFFormularz.h"
#include "suite/company/Firma.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kl;

// A received invoice as the accounting program imports it: matched to its
// schema, then turned into ledger-entry field lists. The firm keeps the
// lump-sum register (so goods are looked up) and never downloads rates (a
// foreign currency reads the firm's rate table): whatever the invoice says,
// the import gives lists and touches nothing.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication aplikacja(*argc, *argv);
    przygotujFuzzZestawienia();
    static QTemporaryDir katalog;
    QDir(katalog.path()).mkpath(QStringLiteral("2024"));
    QFile ini(katalog.filePath(QStringLiteral("Ustawienia.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Aktualizacja]\nKursy=Nie\n[ImportFaktur]\nTransakcjaNiePodlega=11\n");
    ini.close();
    FirmContext::Settings s;
    s.root = katalog.path();
    s.year = 2024;
    static FirmContext firma(s);
    FirmContext::setCurrent(&firma);
    TableDefinition towar;
    towar.name = QStringLiteral("TOWAR");
    towar.fields = {dbf::Field::text(QStringLiteral("NAZWA"), 40),
                    dbf::Field::number(QStringLiteral("STAWKAR"), 6, 2)};
    TableDictionary::instance().add(towar);
    XDLSTRUCTUREUPDATE(QStringLiteral("TOWAR"));
    zadeklarujTabeleKURS();
    XDLSTRUCTUREUPDATE(QStringLiteral("KURS"));
    auto f = std::make_shared<Firma>();
    f->NIP = QStringLiteral("5260250274");
    f->ryczalt = true;
    f->vatowiec = true;
    setOFirma(f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 18)
        return 0;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::unique_ptr<KSeFFormularz> f = KSEF::wczytaj(tekst, true)) {
        if (dynamic_cast<FA_VAT_2_Formularz *>(f.get()))
            for (const ListaPol &lista : f->importuj(QStringLiteral("ref"), tekst.left(32)))
                (void)lista.size();
    }
    return 0;
}
