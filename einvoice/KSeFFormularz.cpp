/*
 * Describes the structured-invoice schemas and reads a document's header into them. A
 * KlasaFormularza stands for a schema before an instance exists: nowy makes one, its constructor
 * presets the schema's identity, and wczytaj then overwrites the form code, system code, version
 * and variant with those of the document. The schema file and namespace keep the constructor's
 * values.
 */
#include "einvoice/KSeFFormularz.h"

#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/functions/Dialogs.h"

namespace kl {

KSeFFormularz::~KSeFFormularz() = default;

void KSeFFormularz::wczytaj(const std::shared_ptr<XMLDOCUMENT> &dokument)
{
    oXML = dokument;
    if (!dokument)
        return;
    // The invoice's elements are read by their names, whatever namespace.
    const XmlNode kod = dokument->selectSingleNode(QStringLiteral("/Faktura/Naglowek/KodFormularza"), true);
    // Without this element the three fields keep what the constructor set.
    if (kod) {
        kodFormularza = kod->getValue();
        kodSystemowy = kod->getAtribute(QStringLiteral("kodSystemowy"));
        wersjaSchemy = kod->getAtribute(QStringLiteral("wersjaSchemy"));
    }
    // Text that is not a whole number gives variant 0; a missing element leaves the preset one.
    if (const XmlNode wariant =
            dokument->selectSingleNode(QStringLiteral("/Faktura/Naglowek/WariantFormularza"), true))
        wariantFormularza = wariant->getValue().trimmed().toInt();
}

FA_VAT_1_Formularz::FA_VAT_1_Formularz()
{
    kodFormularza = QStringLiteral("FA");
    kodSystemowy = QStringLiteral("FA (1)");
    wersjaSchemy = QStringLiteral("1-0E");
    wariantFormularza = 1;
    schema = QStringLiteral("FA_VAT(1)_v1-0E.xsd");
    nameSpace = QStringLiteral("http://crd.gov.pl/wzor/2021/11/29/11089/");
}

// The base schema imports nothing and shows no message; a schema with an import of its own
// overrides this.
std::vector<ListaPol> KSeFFormularz::importuj(const QString &, const QString &)
{
    return {};
}

std::vector<ListaPol> FA_VAT_1_Formularz::importuj(const QString &, const QString &)
{
    NIEPOWODZENIE(QStringLiteral("Wczytywanie z plików FA_VAT_1 jest nie obsługiwane"));
    return {};
}

FA_VAT_2_Formularz::FA_VAT_2_Formularz()
{
    kodFormularza = QStringLiteral("FA");
    kodSystemowy = QStringLiteral("FA (2)");
    wersjaSchemy = QStringLiteral("1-0E");
    wariantFormularza = 2;
    schema = QStringLiteral("FA_VAT(2)_v1-0E.xsd");
    nameSpace = QStringLiteral("http://crd.gov.pl/wzor/2023/06/29/12648/");
}

const KlasaFormularza &FA_VAT_1()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The lambda captures nothing, which lets it become the plain function pointer nowy.
    static const KlasaFormularza klasa{QStringLiteral("FA_VAT_1"), QDate(), QDate(),
                                       [] { return std::unique_ptr<KSeFFormularz>(new FA_VAT_1_Formularz); }};
    return klasa;
}

const KlasaFormularza &FA_VAT_2()
{
    static const KlasaFormularza klasa{QStringLiteral("FA_VAT_2"), QDate(2023, 9, 1), QDate(),
                                       [] { return std::unique_ptr<KSeFFormularz>(new FA_VAT_2_Formularz); }};
    return klasa;
}

} // namespace kl
