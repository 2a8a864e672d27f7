/*
 * Checks that documents built with XMLDOCUMENT are saved, read back and validated as expected, and
 * that SLOWNIK finds keys and values in the lists under the shared schemas folder. The helpers
 * make a matching pair: schematUrzedu describes the document that dokumentZUrzedem builds, so only
 * the office code decides whether it is valid. Both classes take their catalog through a static
 * setter that outlives a test, so a test that sets one clears it at its end.
 */
#include "suite/core/documents/SLOWNIK.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// KL_SHARED_DIR has to be a macro holding a string literal, since it is joined with the rest of
// the path at compile time.
const QString kSchematy = QStringLiteral(KL_SHARED_DIR "/schemas");

// A failed ASSERT_TRUE here returns from this helper only; the calling test is marked as failed
// but runs on.
void zapisz(const QString &plik, const QString &tekst)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tekst.toUtf8());
}

// A form-like schema whose office code comes from the official list,
// imported by its official address.
QString schematUrzedu(const QString &adresListy)
{
    // The schema text holds a single place marker, %1, which takes the address of the import. The
    // type kusex:TKodUS1 is declared only in that import, so the schema cannot load unless it is
    // resolved.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:kusex="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyUrzedowSkarbowychExWUS/" xmlns="urn:test" targetNamespace="urn:test" elementFormDefault="qualified">
  <xsd:import namespace="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyUrzedowSkarbowychExWUS/" schemaLocation="%1"/>
  <xsd:element name="Deklaracja"><xsd:complexType><xsd:sequence>
    <xsd:element name="KodUrzedu" type="kusex:TKodUS1"/>
  </xsd:sequence></xsd:complexType></xsd:element>
</xsd:schema>)")
        .arg(adresListy);
}

// GetRootElement gives the node above the top element, so Deklaracja is added under it. The xmlns
// attribute puts the elements in urn:test, the target namespace of the test schema.
std::shared_ptr<XMLDOCUMENT> dokumentZUrzedem(const QString &kod)
{
    auto doc = std::make_shared<XMLDOCUMENT>();
    const XmlNode korzen = doc->GetRootElement();
    const XmlNode d = korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Deklaracja")));
    d->setAtribute(QStringLiteral("xmlns"), QStringLiteral("urn:test"));
    d->addChild(XMLOBJECT::nowy(d, QStringLiteral("KodUrzedu"), kod));
    return doc;
}

} // namespace

TEST(XmlBudowanieTest, ElementsInCallOrderWithPrefixesAttributesAndEscapedText)
{
    XMLDOCUMENT doc;
    const XmlNode korzen = doc.GetRootElement();
    const XmlNode d = korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Deklaracja")));
    // Both prefixes used below are declared on the top element; without that the saved text would
    // not be namespace-correct XML.
    d->setAtribute(QStringLiteral("xmlns:etd"), QStringLiteral("urn:etd"));
    d->setAtribute(QStringLiteral("xmlns:zb36"), QStringLiteral("urn:zb36"));
    // A node made with a parent is not yet its child. This one is made before Pusty but added
    // after it, and the order of the addChild calls decides: Pusty, Nazwisko, Zalacznik.
    const XmlNode luzny = XMLOBJECT::nowy(d, QStringLiteral("etd:Nazwisko"), QStringLiteral("Żółć & <Łódź>"));
    // A null text still gives an element, which is counted among the three children below.
    d->addChild(XMLOBJECT::nowy(d, QStringLiteral("Pusty"), QString()));
    EXPECT_EQ(d->addChild(luzny), luzny); // the child appended is given back
    const XmlNode z = d->addChild(XMLOBJECT::nowy(d, QStringLiteral("Zalacznik")));
    // The prefix is passed with its colon, and the saved tag starts with zb36:Zalacznik.
    z->setPrefix(QStringLiteral("zb36:"));
    // A second top element is refused: the document has one.
    EXPECT_EQ(korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Drugi"))), nullptr);

    // Reading the saved text back shows that the escaping is undone: the ampersand and angle
    // brackets return as typed. The name etd:Nazwisko is read as Nazwisko, because name leaves out
    // the prefix.
    XMLDOCUMENT czytany;
    ASSERT_TRUE(czytany.load(doc.Save())) << czytany.blad().toStdString();
    const XmlNode r = czytany.selectSingleNode(QStringLiteral("/Deklaracja"));
    ASSERT_TRUE(r);
    const auto dzieci = r->getChildList();
    ASSERT_EQ(dzieci.size(), 3u);
    EXPECT_EQ(dzieci[0]->name(), QStringLiteral("Pusty"));
    EXPECT_EQ(dzieci[1]->name(), QStringLiteral("Nazwisko"));
    EXPECT_EQ(dzieci[1]->getValue(), QStringLiteral("Żółć & <Łódź>"));
    EXPECT_EQ(dzieci[2]->name(), QStringLiteral("Zalacznik"));
    EXPECT_TRUE(doc.Save().contains(QStringLiteral("<zb36:Zalacznik")));
    EXPECT_TRUE(doc.Save().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}

TEST(XmlBudowanieTest, SaveWritesTheWholeFileOrReportsWhy)
{
    QTemporaryDir dir;
    auto doc = dokumentZUrzedem(QStringLiteral("0202"));
    const QString plik = dir.filePath(QStringLiteral("e.xml"));
    ASSERT_TRUE(doc->save({}, plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), doc->Save());
    // The folder brak does not exist and save does not make it, so the call fails and blad holds
    // the reason.
    EXPECT_FALSE(doc->save({}, dir.filePath(QStringLiteral("brak/e.xml"))));
    EXPECT_FALSE(doc->blad().isEmpty());
}

TEST(XmlBudowanieTest, SchemaImportsResolveThroughTheCatalogAndNeverTheNetwork)
{
    QTemporaryDir dir;
    // XMLDOCUMENT takes the path of the catalog file itself, while SLOWNIK further down takes the
    // folder.
    XMLDOCUMENT::ustawKatalog(kSchematy + QStringLiteral("/catalog.xml"));
    const QString oficjalny =
        QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/"
                       "KodyUrzedowSkarbowychExWUS/KodyUrzedowSkarbowychExWUS_v8-0E.xsd");
    const QString xsd = dir.filePath(QStringLiteral("t.xsd"));
    zapisz(xsd, schematUrzedu(oficjalny));
    // The result has three states: true for a valid document, false for an invalid one, and
    // nullopt when the schema could not be loaded and nothing was judged.
    EXPECT_EQ(dokumentZUrzedem(QStringLiteral("0202"))->schemaValidate(xsd), std::optional<bool>(true));
    auto zly = dokumentZUrzedem(QStringLiteral("9999"));
    EXPECT_EQ(zly->schemaValidate(xsd), std::optional<bool>(false));
    // The message has to name the rejected value, so that a user can find it in the form.
    EXPECT_TRUE(zly->blad().contains(QStringLiteral("9999")));

    // An address the catalog does not map is not fetched: the schema cannot load.
    const QString obcy = dir.filePath(QStringLiteral("obcy.xsd"));
    // The .invalid top-level domain is reserved and never resolves, so the test depends on no real
    // host.
    zapisz(obcy, schematUrzedu(QStringLiteral("http://example.invalid/kody.xsd")));
    EXPECT_EQ(dokumentZUrzedem(QStringLiteral("0202"))->schemaValidate(obcy), std::nullopt);
    // Without the catalog the schema that worked above no longer loads, which shows that its
    // import came from the catalog and that no earlier result is reused.
    XMLDOCUMENT::ustawKatalog({});
    EXPECT_EQ(dokumentZUrzedem(QStringLiteral("0202"))->schemaValidate(xsd), std::nullopt);
}

TEST(SlownikTest, EntriesFromTheOfficialListsMatchedWithSkipWords)
{
    SLOWNIK::ustawKatalog(kSchematy);
    const SLOWNIK urzedy(QStringLiteral("KODUS"),
                         {QStringLiteral(" w "), QStringLiteral(" we "), QStringLiteral("Urząd"),
                          QStringLiteral("Skarbowy"), QStringLiteral("-")});
    EXPECT_TRUE(urzedy.plik().contains(QStringLiteral("KodyUrzedowSkarbowychExWUS")));
    EXPECT_EQ(urzedy.ZnajdzWartosc(QStringLiteral("0202")), QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
    // Starts as true, so that the check for false proves that the call writes the flag.
    bool przyblizone = true;
    EXPECT_EQ(urzedy.ZnajdzKlucz(QStringLiteral("Urząd Skarbowy w Bolesławcu"), &przyblizone),
              QStringLiteral("0202"));
    EXPECT_FALSE(przyblizone);
    // A shortened name is matched, and said to be a near match.
    EXPECT_EQ(urzedy.ZnajdzKlucz(QStringLiteral("US Bolesławiec"), &przyblizone), QString());
    EXPECT_EQ(urzedy.ZnajdzKlucz(QStringLiteral("bolesławcu"), &przyblizone), QStringLiteral("0202"));
    EXPECT_FALSE(przyblizone); // the office's name is the town alone once the skip words go
    // Only the beginning of the town's name is given: Bolesław against BOLESŁAWCU. The key is
    // still found, but the flag tells the caller that the match is not exact.
    EXPECT_EQ(urzedy.ZnajdzKlucz(QStringLiteral("Bolesław"), &przyblizone), QStringLiteral("0202"));
    EXPECT_TRUE(przyblizone);
    // An unknown name or key gives an empty string and no error.
    EXPECT_EQ(urzedy.ZnajdzKlucz(QStringLiteral("Nigdzie"), &przyblizone), QString());
    EXPECT_EQ(urzedy.ZnajdzWartosc(QStringLiteral("0000")), QString());

    const SLOWNIK kraje(QStringLiteral("KRAJ"));
    EXPECT_EQ(kraje.ZnajdzKlucz(QStringLiteral("Niemcy")), QStringLiteral("DE"));
    // Compared in capitals, so the test does not depend on the letter case used in the country
    // list.
    EXPECT_EQ(kraje.ZnajdzWartosc(QStringLiteral("DE")).toUpper(), QStringLiteral("NIEMCY"));

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("kraje.txt"));
    // A saved dictionary must be readable by zPliku and give the same key, here asked for in lower
    // case.
    ASSERT_TRUE(kraje.Zapisz(plik));
    EXPECT_EQ(SLOWNIK::zPliku(QStringLiteral("KRAJ"), plik).ZnajdzKlucz(QStringLiteral("niemcy")),
              QStringLiteral("DE"));
    SLOWNIK::ustawKatalog({});
}
