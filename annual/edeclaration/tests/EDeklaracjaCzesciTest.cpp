/*
 * Builds the header, subject, identifier and address parts of a declaration, writes them as XML
 * and compares the tree with a compact text form. Parts are joined through shared pointers held in
 * Value and changed between writes, so an expectation further down a test rests on the settings
 * made above it. The static helpers of EDeklaracja are tried separately; their country and office
 * lookups need the dictionaries, which are process-wide state loaded by slownikiOficjalne
 * beforehand. The last test reads the preview rows that a subject puts into an
 * EDeklaracjaInterfejs.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/edeclaration/tests/TestXml.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::uklad;

namespace {

// Writes a part under a fresh "Deklaracja" and gives its tree.
template <typename T> QString zapis(T &czesc, const std::optional<QString> &nazwa = {})
{
    // Each call replaces the document held here, so an element from an earlier write cannot turn
    // up in the next result and the same part can be written repeatedly.
    static std::shared_ptr<XMLDOCUMENT> doc;
    doc = std::make_shared<XMLDOCUMENT>();
    const XmlNode k = doc->GetRootElement();
    const XmlNode d = k->addChild(XMLOBJECT::nowy(k, QStringLiteral("Deklaracja")));
    return uklad(czesc.StworzXML(d, nazwa));
}

} // namespace

// Expected texts read Name[attribute=value]=text for an element without children and
// Name[attribute=value](child child) for one with them. Children stand in tree order, so the
// comparisons pin down sequence as well as content.
TEST(EDeklaracjaCzesciTest, HeaderElementsInOrderAndOnlyWhenSet)
{
    EDeklaracjaNaglowek n;
    n.Stworz();
    EXPECT_EQ(zapis(n), QStringLiteral("Naglowek(KodFormularza=)"));

    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("DSF-1"), {}, QStringLiteral("DSF"), QStringLiteral("Z"),
                QStringLiteral("2-0E"));
    n.oKodFormularza = Value(kod);
    n.cWariantFormularza = QStringLiteral("2");
    n.lCelZlozeniaWymagany = true;
    n.cCelZlozenia = QStringLiteral("1");
    n.cCelZlozeniaPoz = QStringLiteral("P_6");
    n.cRok = QStringLiteral("2025");
    n.cRokPoz = QStringLiteral("P_4");
    n.cOkres = QStringLiteral("3");
    n.cKodUrzedu = QStringLiteral("1471");
    n.cOkresOdPoz = QStringLiteral("P_9"); // a position without its text writes nothing
    EXPECT_EQ(zapis(n),
              QStringLiteral("Naglowek(KodFormularza[kodPodatku=DSF,rodzajZobowiazania=Z,wersjaSchemy=2-0E]="
                             "DSF-1 WariantFormularza=2 CelZlozenia[poz=P_6]=1 Rok[poz=P_4]=2025 Miesiac=3 "
                             "KodUrzedu=1471)"));
    // This flag moves CelZlozenia from before Rok to just before KodUrzedu. The quarter flag
    // changes the element name from Miesiac to Kwartal, while the text 3 stays.
    n.lCelZlozeniaPoRokOkres = true;
    n.lOkresKwartal = true;
    n.cOkresDo = QStringLiteral("2024-12-31");
    EXPECT_EQ(zapis(n),
              QStringLiteral("Naglowek(KodFormularza[kodPodatku=DSF,rodzajZobowiazania=Z,wersjaSchemy=2-0E]="
                             "DSF-1 WariantFormularza=2 Rok[poz=P_4]=2025 Kwartal=3 OkresDo=2024-12-31 "
                             "CelZlozenia[poz=P_6]=1 KodUrzedu=1471)"));
    // The required flag and the position P_6 are still set, yet without its text the element is
    // left out instead of being written empty.
    n.cCelZlozenia.clear();
    EXPECT_FALSE(zapis(n).contains(QStringLiteral("CelZlozenia")));
}

TEST(EDeklaracjaCzesciTest, SubjectsIdentificationsAndAddresses)
{
    // Stworz gives the subject an empty person and an empty Polish address. KodKraju starts as PL
    // and the other fields shown go out without text, while Ulica, NrLokalu and Poczta are absent
    // until they have some.
    EDeklaracjaPodmiotDowolny dowolny;
    dowolny.Stworz();
    EXPECT_EQ(zapis(dowolny),
              QStringLiteral("Podmiot1(OsobaFizyczna= AdresZamieszkaniaSiedziby(AdresPol(KodKraju=PL "
                             "Wojewodztwo= Powiat= Gmina= NrDomu= Miejscowosc= KodPocztowy=)))"));

    // Without Stworz there is no person or address to write, so the element is bare. Its name
    // comes from the constructor, but a name handed to StworzXML wins for that write.
    EDeklaracjaOsobaFizyczna bez(QStringLiteral("Podmiot2"));
    EXPECT_EQ(zapis(bez), QStringLiteral("Podmiot2="));
    bez.cRola = QStringLiteral("Małżonek");
    EXPECT_EQ(zapis(bez, QStringLiteral("Inny")), QStringLiteral("Inny[rola=Małżonek]="));

    auto o = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznej>();
    o->cNIP = QStringLiteral("1234567890");
    o->cPESEL = QStringLiteral("80010112345");
    o->cImiePierwsze = QStringLiteral("Łucja");
    o->cNazwisko = QStringLiteral("Żak");
    o->cDataUrodzenia = QStringLiteral("1980-01-01");
    // With nWyborNIPPESEL unset both numbers are written, NIP first and PESEL last. Choosing PESEL
    // moves it to the front and drops NIP, although cNIP still holds its digits.
    EXPECT_EQ(zapis(*o),
              QStringLiteral("OsobaFizyczna(etd:NIP=1234567890 etd:ImiePierwsze=Łucja etd:Nazwisko=Żak "
                             "etd:DataUrodzenia=1980-01-01 etd:PESEL=80010112345)"));
    o->nWyborNIPPESEL = Value(2); // any number but 0 is the PESEL
    EXPECT_TRUE(zapis(*o).startsWith(QStringLiteral("OsobaFizyczna(etd:PESEL=80010112345 etd:ImiePierwsze")));
    EXPECT_FALSE(zapis(*o).contains(QStringLiteral("NIP")));
    o->nWyborNIPPESEL = Value(0);
    o->cNIP.clear();
    EXPECT_TRUE(zapis(*o).startsWith(QStringLiteral("OsobaFizyczna(etd:NIP= etd:ImiePierwsze")));

    EDeklaracjaOsobaFizyczna p;
    p.cRola = QStringLiteral("Podatnik");
    p.cPoz = QStringLiteral("P_7");
    // p refers to the same object as o, and a to the same one as zagr, so later changes to o and
    // zagr show up when p or a is written.
    p.oOsoba = Value(o);
    auto a = std::make_shared<EDeklaracjaAdres>();
    a->cRodzajAdresu = QStringLiteral("RAD");
    auto zagr = std::make_shared<EDeklaracjaAdresZagraniczny>();
    a->oAdres = Value(zagr);
    p.oAdres = Value(a);
    EXPECT_TRUE(zapis(p).endsWith(
        QStringLiteral("AdresZamieszkania[rodzajAdresu=RAD](AdresZagr(KodKraju= Miejscowosc=)))")));
    EXPECT_TRUE(zapis(p).startsWith(QStringLiteral("Podmiot1[rola=Podatnik,poz=P_7](OsobaFizyczna(")));

    // An inheriting part takes its parent's prefix for children, even an empty one.
    a->cPrzedrostekDlaDzieci = QStringLiteral("etd:");
    zagr->lDziedziczPrzedrostek = true;
    zagr->cMiejscowosc = QStringLiteral("Köln");
    EXPECT_EQ(zapis(*a),
              QStringLiteral("AdresZamieszkaniaSiedziby[rodzajAdresu=RAD](etd:AdresZagr(etd:KodKraju= "
                             "etd:Miejscowosc=Köln))"));
    // p was given no prefix for its children, so by inheriting from it o loses the etd: that its
    // fields had before.
    o->lDziedziczPrzedrostek = true;
    EXPECT_TRUE(zapis(p).contains(QStringLiteral("OsobaFizyczna(NIP=")));

    EDeklaracjaAdresPolski pl;
    pl.cWojewodztwo = QStringLiteral("małopolskie");
    pl.cUlica = QStringLiteral("Długa");
    pl.cNrLokalu = QStringLiteral("3");
    pl.cPoczta = QStringLiteral("Kraków");
    EXPECT_EQ(
        zapis(pl),
        QStringLiteral("AdresPol(KodKraju=PL Wojewodztwo=małopolskie Powiat= Gmina= Ulica=Długa NrDomu= "
                       "NrLokalu=3 Miejscowosc= KodPocztowy= Poczta=Kraków)"));

    EDeklaracjaIdentyfikatorOsobyNiefizycznej firma;
    firma.cNIP = QStringLiteral("1234567890");
    firma.cREGON = QStringLiteral("123456789");
    EXPECT_EQ(zapis(firma), QStringLiteral("OsobaNiefizyczna(etd:NIP=1234567890 etd:REGON=123456789)"));
}

TEST(EDeklaracjaCzesciTest, IdentifierDateAndCodeChecks)
{
    kl::test::slownikiOficjalne();
    EXPECT_EQ(EDeklaracja::PrzygotujNIP(Value(QStringLiteral("123-456-78-90"))),
              QStringLiteral("1234567890"));
    EXPECT_EQ(EDeklaracja::PrzygotujNIP(Value(QStringLiteral("123 456 78 90"))),
              QStringLiteral("1234567890"));
    EXPECT_EQ(EDeklaracja::PrzygotujNIP(Value(Decimal(1234567890LL))), QStringLiteral("1234567890"));
    EXPECT_EQ(EDeklaracja::PrzygotujNIP(Value(QStringLiteral("  "))), QString());
    EXPECT_EQ(EDeklaracja::PrzygotujNIP(Value()), QString());

    EXPECT_TRUE(EDeklaracja::SprawdzNIP(QStringLiteral(" 1234567890 ")));
    EXPECT_FALSE(EDeklaracja::SprawdzNIP(QStringLiteral("123456789")));
    EXPECT_FALSE(EDeklaracja::SprawdzNIP(QStringLiteral("12345678901")));
    EXPECT_FALSE(EDeklaracja::SprawdzNIP(QStringLiteral("12345a7890")));
    EXPECT_TRUE(EDeklaracja::SprawdzPESEL(QStringLiteral("80010112345")));
    // REGON has two accepted lengths, 9 and 14. Trying 10 to 13 as well makes a plain range check
    // fail here.
    for (int n = 9; n <= 14; ++n)
        EXPECT_EQ(EDeklaracja::SprawdzREGON(QString(n, QLatin1Char('1'))), n == 9 || n == 14) << n;

    // The parts are put in reverse order as they stand, whichever of them is the year: 31.05.2024
    // becomes 2024-05-31, but 2024-05-31 becomes 31-05-2024. No zeros are added, so 1.2.2024 gives
    // 2024-2-1. A trailing space is not trimmed and makes the result empty.
    const std::pair<const char *, const char *> daty[] = {{"31052024", "2024-05-31"},
                                                          {"31.05.2024", "2024-05-31"},
                                                          {"31/05/2024", "2024-05-31"},
                                                          {"2024-05-31", "31-05-2024"},
                                                          {"1.2.2024", "2024-2-1"},
                                                          {"05.2024", "2024"},
                                                          {"2024", ""},
                                                          {"31.05.2024 ", ""}};
    for (const auto &[wej, wyj] : daty)
        EXPECT_EQ(EDeklaracja::PrzygotujDate(QString::fromLatin1(wej)), QString::fromLatin1(wyj)) << wej;
    // The check looks at the shape and not at the calendar, which is why month 13 and day 45 pass.
    // Slashes, a one-digit month and years such as 3024 or 0024 fail.
    EXPECT_TRUE(EDeklaracja::SprawdzDate(QStringLiteral("2024-05-31")));
    EXPECT_TRUE(EDeklaracja::SprawdzDate(QStringLiteral("2024-13-45")));
    for (const char *zla : {"3024-05-31", "0024-05-31", "2024/05/31", "2024-5-31"})
        EXPECT_FALSE(EDeklaracja::SprawdzDate(QString::fromLatin1(zla))) << zla;

    EXPECT_EQ(EDeklaracja::PrzygotujKodKraju(QStringLiteral(" polska ")), QStringLiteral("PL"));
    EXPECT_EQ(EDeklaracja::PrzygotujKodKraju(QString()), QStringLiteral("PL"));
    EXPECT_EQ(EDeklaracja::PrzygotujKodKraju(QStringLiteral("Niemcy")), QStringLiteral("DE"));
    EXPECT_EQ(EDeklaracja::PrzygotujKodKraju(QStringLiteral("Atlantyda")), QStringLiteral("??"));
    EXPECT_EQ(EDeklaracja::ZdekodujKodKraju(QStringLiteral("??")),
              QStringLiteral("Nie udało się rozpoznać kraju"));
    EXPECT_EQ(EDeklaracja::ZdekodujKodKraju(QStringLiteral("QQ")), QString());
    EXPECT_TRUE(EDeklaracja::SprawdzKodKraju(QStringLiteral("QQ")));
    EXPECT_FALSE(EDeklaracja::SprawdzKodKraju(QStringLiteral("??")));

    // Starting from true shows that the call itself writes false through the pointer when it finds
    // the office without approximating.
    bool przyblizone = true;
    EXPECT_EQ(EDeklaracja::PrzygotujKodUrzedu(QStringLiteral("Urząd Skarbowy w Bolesławcu"), &przyblizone),
              QStringLiteral("0202"));
    EXPECT_FALSE(przyblizone);
    EXPECT_EQ(EDeklaracja::PrzygotujKodUrzedu(QStringLiteral("Nieznany Urząd")), QStringLiteral("0"));
    EXPECT_EQ(EDeklaracja::ZdekodujKodUrzedu(QStringLiteral("0")),
              QStringLiteral("Nie udało się rozpoznać urzędu skarbowego"));
    EXPECT_TRUE(EDeklaracja::SprawdzKodUrzedu(QStringLiteral("0202")));

    EXPECT_EQ(EDeklaracja::ZdekodujCelZlozenia(QStringLiteral(" 2")), QStringLiteral("Korekta deklaracji"));
    EXPECT_EQ(EDeklaracja::ZdekodujCelZlozenia(QStringLiteral("1")), QStringLiteral("Złożenie deklaracji"));
    EXPECT_EQ(EDeklaracja::ZdekodujCelZlozenia(QString()), QStringLiteral("Nie podano"));
    EXPECT_FALSE(EDeklaracja::SprawdzCelZlozenia(QStringLiteral("3")));

    // Before the dictionaries exist the office check answers no.
    const auto urzedy = EDeklaracja::SlownikUrzedow();
    // Both dictionaries are kept before being cleared and put back at the end, or later tests in
    // the same process would run without them. EXPECT lets the test go on after a failure, so the
    // restoring call is still reached.
    const auto kraje = EDeklaracja::SlownikKrajow();
    EDeklaracja::UstawSlowniki(nullptr, nullptr);
    EXPECT_FALSE(EDeklaracja::SprawdzKodUrzedu(QStringLiteral("0202")));
    EDeklaracja::UstawSlowniki(urzedy, kraje);
}

TEST(EDeklaracjaCzesciTest, PreviewRowsMarkDoubtfulValues)
{
    kl::test::slownikiOficjalne();
    EDeklaracjaOsobaFizyczna p;
    p.cRola = QStringLiteral("Podatnik");
    auto o = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznej>();
    o->cPESEL = QStringLiteral("80010112345");
    o->cImiePierwsze = QStringLiteral("  ");
    o->nWyborNIPPESEL = Value(1);
    p.oOsoba = Value(o);
    auto a = std::make_shared<EDeklaracjaAdres>();
    a->Stworz();
    p.oAdres = Value(a);
    EDeklaracjaInterfejs w(nullptr);
    p.WypelnijWierszeIntefejsu(w);
    EXPECT_EQ(w.WysokoscWierszy(), 255);
    ASSERT_EQ(w.aWiersze.size(), 12u);
    // A row holds labels and value fields in one variant type, and std::get throws on the wrong
    // kind, so these lines check the kind of a field along with its content.
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(w.aWiersze[1].aPola[0]).cWartosc,
              QStringLiteral("Podatnik"));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(w.aWiersze[2].aPola[0]).cWartosc, QStringLiteral("PESEL"));
    const auto &ident = w.aWiersze[3].aPola;
    EXPECT_EQ(std::get<EDeklaracjaInterfejsPole>(ident[0]),
              (EDeklaracjaInterfejsPole{20, 100, o->cPESEL, true}));
    EXPECT_FALSE(std::get<EDeklaracjaInterfejsPole>(ident[1]).lOK);               // an empty birth date
    EXPECT_FALSE(std::get<EDeklaracjaInterfejsPole>(w.aWiersze[5].aPola[0]).lOK); // a blank first name
    const auto &kraj = std::get<EDeklaracjaInterfejsPole>(w.aWiersze[7].aPola[0]);
    EXPECT_TRUE(kraj.lOK);
    EXPECT_EQ(kraj.cWartosc, QStringLiteral("POLSKA"));
    const auto &ulica = std::get<EDeklaracjaInterfejsPole>(w.aWiersze[9].aPola[0]);
    EXPECT_TRUE(ulica.lOK); // the street is never marked
    EXPECT_FALSE(std::get<EDeklaracjaInterfejsPole>(w.aWiersze[9].aPola[1]).lOK);
    EXPECT_EQ(w.aWiersze[11].aPola.size(), 1u); // no post office box

    // With no choice made, NIP and PESEL both take a column and the birth date label comes third,
    // at 260. In the case above, where PESEL was chosen, the birth date is the second field.
    EDeklaracjaIdentyfikatorOsobyFizycznej bezWyboru;
    EDeklaracjaInterfejs w2(nullptr);
    bezWyboru.WypelnijWierszeIntefejsu(w2);
    ASSERT_EQ(w2.aWiersze[0].aPola.size(), 3u);
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(w2.aWiersze[0].aPola[2]),
              (EDeklaracjaInterfejsOpis{260, QStringLiteral("Data urodzenia")}));

    // No row has been opened here, so the first field starts one by itself and the label that
    // follows joins it.
    EDeklaracjaInterfejs w3(nullptr);
    w3.DodajPole(5);
    w3.DodajOpis(1, QStringLiteral("x"));
    EXPECT_EQ(w3.aWiersze.size(), 1u);
    EXPECT_EQ(w3.aWiersze[0].nWysokosc, 30);
}
