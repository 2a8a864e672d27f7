// The e-invoice module: the schema registry and the stored token.
#include "einvoice/KSEF.h"
#include "einvoice/UstawieniaKSeF.h"

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "suite/company/WybierzTaFirme.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The same constants serve as lookup arguments and as the xmlns of the sample invoices, so both
// form tests speak of the same registry entries.
const QString kFa1 = QStringLiteral("http://crd.gov.pl/wzor/2021/11/29/11089/");
const QString kFa2 = QStringLiteral("http://crd.gov.pl/wzor/2023/06/29/12648/");

} // namespace

TEST(KSEFFormularzTest, TheSchemaIsFoundBySystemCodeNamespaceOrDate)
{
    // One row holds the four arguments of KSEF::formularz() in their order and the entry expected
    // back. Entries are compared by address, so FA_VAT_1() and FA_VAT_2() must refer to the same
    // object on each call.
    struct Przypadek {
        QString kod;
        QString kodSystemowy;
        QDate data;
        QString nameSpace;
        const KlasaFormularza *wynik;
    };
    // The rows fix the boundary and the precedence. 31 August 2023 finds nothing, 1 September 2023
    // finds FA(2). A system code goes before the date: "FA (1)" on 1 January 2024 gives FA(1), and
    // the unknown "FA (3)" gives null instead of falling back to FA(2). A namespace does too, so
    // kFa2 finds FA(2) even for 2020. Blanks around the code are ignored, and a blank code finds
    // nothing.
    const Przypadek przypadki[] = {
        {QStringLiteral("FA"), {}, QDate(2023, 9, 1), {}, &FA_VAT_2()},
        {QStringLiteral("FA"), {}, QDate(2025, 1, 1), {}, &FA_VAT_2()},
        // FA(1) has no bounds and is never chosen by date.
        {QStringLiteral("FA"), {}, QDate(2023, 8, 31), {}, nullptr},
        {QStringLiteral("e-Faktura"), {}, QDate(2024, 1, 1), {}, &FA_VAT_2()},
        {QStringLiteral(" FA "), {}, QDate(2024, 1, 1), {}, &FA_VAT_2()},
        {QStringLiteral("FA"), QStringLiteral("FA (1)"), QDate(2024, 1, 1), {}, &FA_VAT_1()},
        {QStringLiteral("FA"), QStringLiteral("FA (3)"), QDate(2024, 1, 1), {}, nullptr},
        {QStringLiteral("FA"), {}, QDate(2024, 1, 1), kFa1, &FA_VAT_1()},
        {QStringLiteral("FA"), {}, QDate(2020, 1, 1), kFa2, &FA_VAT_2()},
        {QStringLiteral("  "), {}, QDate(2024, 1, 1), {}, nullptr},
        {QStringLiteral("RR"), {}, QDate(2024, 1, 1), {}, nullptr},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(KSEF::formularz(p.kod, p.kodSystemowy, p.data, p.nameSpace), p.wynik)
            << p.kod.toStdString() << " " << p.kodSystemowy.toStdString() << " " << p.nameSpace.toStdString();
    // No date: today, when FA(2) is in force.
    EXPECT_EQ(KSEF::formularz(QStringLiteral("FA")), &FA_VAT_2());

    // The diagnostic log is shared state. It is emptied first so that the comparisons see just the
    // lines of the two lookups below, and switched off and emptied again for the tests that
    // follow.
    DIAGNOSTYKA().wyczysc();
    DIAGNOSTYKA().wlacz(true);
    // An empty code gives null quietly, while an unknown one leaves a line with the code and the
    // date written day first: 2024-03-05 becomes 05.03.2024.
    EXPECT_FALSE(KSEF::formularz(QString()));
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty());
    EXPECT_FALSE(KSEF::formularz(QStringLiteral("RR"), {}, QDate(2024, 3, 5)));
    EXPECT_EQ(
        DIAGNOSTYKA().linie(),
        QStringList{QStringLiteral("Nie odnaleziono schematu Faktel \"RR\" dla zadanej daty 05.03.2024")});
    DIAGNOSTYKA().wlacz(false);
    DIAGNOSTYKA().wyczysc();

    // kod() takes the display name, so the code "FA" itself maps to an empty string.
    // kodySystemowe() lists just FA (2), although formularz() still finds FA(1) by its system code
    // or namespace.
    EXPECT_EQ(KSEF::kod(QStringLiteral("e-Faktura")), QStringLiteral("FA"));
    EXPECT_EQ(KSEF::kod(QStringLiteral("FA")), QString());
    EXPECT_EQ(KSEF::listaFormularzy(), QStringList{QStringLiteral("e-Faktura")});
    EXPECT_EQ(KSEF::kodySystemowe(QStringLiteral("e-Faktura")), QStringList{QStringLiteral("FA (2)")});
    EXPECT_TRUE(KSEF::kodySystemowe(QStringLiteral("FA")).isEmpty());
}

TEST(KSEFFormularzTest, AnInvoiceIsReadIntoItsSchema)
{
    const QString fa2 =
        QStringLiteral(
            "<Faktura xmlns=\"%1\"><Naglowek><KodFormularza kodSystemowy=\"FA (2)\" wersjaSchemy=\"1-0E\">FA"
            "</KodFormularza><WariantFormularza>2</WariantFormularza></Naglowek></Faktura>")
            .arg(kFa2);
    // The result is held through the common base, which is why the concrete schema is told by
    // dynamic_cast below.
    auto f = KSEF::wczytaj(fa2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kodSystemowy, QStringLiteral("FA (2)"));
    EXPECT_EQ(f->wariantFormularza, 2);
    EXPECT_TRUE(f->oXML);
    EXPECT_TRUE(dynamic_cast<FA_VAT_2_Formularz *>(f.get()));

    // Without the attribute the namespace tells; without both, today's date.
    const QString fa1 =
        QStringLiteral("<p:Faktura xmlns:p=\"%1\"><p:Naglowek><p:KodFormularza>FA</p:KodFormularza>"
                       "<p:WariantFormularza>1</p:WariantFormularza></p:Naglowek></p:Faktura>")
            .arg(kFa1);
    f = KSEF::wczytaj(fa1);
    ASSERT_TRUE(f);
    // The date alone would pick FA(2), so FA(1) here proves that the namespace decides. The p:
    // prefix also shows that the elements are found when their names are prefixed.
    EXPECT_TRUE(dynamic_cast<FA_VAT_1_Formularz *>(f.get()));
    EXPECT_EQ(f->wariantFormularza, 1);
    f = KSEF::wczytaj(
        QStringLiteral("<Faktura><Naglowek><KodFormularza>FA</KodFormularza></Naglowek></Faktura>"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(dynamic_cast<FA_VAT_2_Formularz *>(f.get()));

    // A file that is no XML: one message, nothing read.
    ScriptedDialogs dialogi;
    QTemporaryDir katalog;
    QFile plik(katalog.filePath(QStringLiteral("zla.xml")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    // Two elements left open make the text malformed. Comparing with a one-item list below also
    // proves that no second dialog appears.
    plik.write("<Faktura><Naglowek>");
    plik.close();
    EXPECT_FALSE(KSEF::wczytajZPliku(plik.fileName()));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral(
            "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy.")});
    // The same path now holds a valid invoice, so the failure above came from the content and not
    // from the file's place or name.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plik.write(fa2.toUtf8());
    plik.close();
    EXPECT_TRUE(KSEF::wczytajZPliku(plik.fileName()));
}

TEST(KSEFTokenTest, TheTokenIsStoredSealedInTheCompanySettings)
{
    kl::test::FirmaKsiegowa firma;
    using dbf::Field;
    // The sealed text has to fit the 254 characters of KSEFTKN. The record added next leaves that
    // field blank, which is the state of a company that has stored no token.
    firma.tabela(QStringLiteral("USTAW"),
                 {Field::text(QStringLiteral("KSEF_SRO"), 60), Field::text(QStringLiteral("KSEFTKN"), 254)},
                 false);
    firma.dopisz(QStringLiteral("USTAW"), {{{QStringLiteral("KSEF_SRO"), Value(QString())}}});
    // The NIP must be set before the first write, because a token sealed under one NIP does not
    // read back under another.
    firma.firma().NIP = QStringLiteral("123-456-78-90");

    // Without an argument token() reads; with one it writes and returns what was written. No value
    // here means that nothing is stored yet.
    EXPECT_FALSE(KSEF::token());
    const QString token = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(KSEF::token(token), token);
    const QString zapis = firma.ustawienia().KSEFTKN;
    EXPECT_FALSE(zapis.isEmpty());
    EXPECT_FALSE(zapis.contains(QLatin1Char('\n')));
    EXPECT_FALSE(zapis.contains(token));
    EXPECT_EQ(KSEF::token(), token);

    // The table holds the same sealed text.
    ASSERT_GT(firma.otworz(QStringLiteral("USTAW")), 0);
    // A character field is padded with blanks to its full width, so the text is trimmed before the
    // comparison.
    EXPECT_EQ(firma.biezacy().get(u"KSEFTKN").text().trimmed(), zapis);
    ZAMKNIJZBIOR();

    // Every write seals afresh: the same token never gives the same text.
    KSEF::token(token);
    EXPECT_NE(firma.ustawienia().KSEFTKN, zapis);
    EXPECT_EQ(KSEF::token(), token);

    // Under another NIP or another key text it reads as another text.
    firma.firma().NIP = QStringLiteral("123-456-00-00");
    EXPECT_NE(KSEF::token(), token);
    firma.firma().NIP = QStringLiteral("123-456-78-90");
    // The key text is shared by the process, so it is saved before the change and put back
    // straight after the check.
    const QString klucz = ustawieniaKSeF().kluczTokenu;
    ustawieniaKSeF().kluczTokenu = QStringLiteral("InnyKlucz1");
    EXPECT_NE(KSEF::token(), token);
    ustawieniaKSeF().kluczTokenu = klucz;

    // An empty token is written like any other.
    KSEF::token(QString());
    EXPECT_FALSE(firma.ustawienia().KSEFTKN.isEmpty());
    // This is a held empty string, not a missing value: a stored empty token stays distinct from
    // none at all.
    EXPECT_EQ(KSEF::token(), QString());
}

TEST(KSEFTokenTest, TheCompanysNipEnvironmentAndTokenAreLoadedWithTheCompany)
{
    kl::test::FirmaKsiegowa firma;
    using dbf::Field;
    firma.tabela(QStringLiteral("FIRMA"), {Field::text(QStringLiteral("NIP"), 20)});
    firma.dopisz(QStringLiteral("FIRMA"),
                 {{{QStringLiteral("NIP"), Value(QStringLiteral("123-456-78-90"))}}});
    firma.tabela(QStringLiteral("USTAW"),
                 {Field::text(QStringLiteral("KSEF_SRO"), 60), Field::text(QStringLiteral("KSEFTKN"), 254)},
                 false);
    firma.dopisz(QStringLiteral("USTAW"),
                 {{{QStringLiteral("KSEF_SRO"), Value(QStringLiteral("ksef-demo.mf.gov.pl"))}}});
    // The company is loaded from the FIRMA and USTAW records, so both tables must be filled before
    // this call.
    ASSERT_TRUE(WybierzTaFirme());
    EXPECT_EQ(oFirma()->NIP.trimmed(), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(oUstawieniaFirmy()->KSEF_SRO, QStringLiteral("ksef-demo.mf.gov.pl"));

    // A token stored in one run is read back after the company is loaded
    // again.
    const QString token(64, QLatin1Char('7'));
    KSEF::token(token);
    ASSERT_TRUE(WybierzTaFirme());
    EXPECT_EQ(KSEF::token(), token);
    EXPECT_TRUE(zapiszUstawienieFirmy(QStringLiteral("KSEF_SRO"), QStringLiteral("ksef-test.mf.gov.pl")));
    // Loading again shows that the new host was written to the table and not just to the settings
    // in memory.
    ASSERT_TRUE(WybierzTaFirme());
    EXPECT_EQ(oUstawieniaFirmy()->KSEF_SRO, QStringLiteral("ksef-test.mf.gov.pl"));
    // USTAW has no field of this name, so the write is refused with false.
    EXPECT_FALSE(zapiszUstawienieFirmy(QStringLiteral("BRAK"), QStringLiteral("x")));
}
