/*
 * Builds small XSD enumerations in memory and checks that a dictionary made from them finds a key
 * by words, a value by key, and survives being written to disk. The helper wraps key and text
 * pairs in a schema. One test looks things up in such a dictionary directly; the other writes it
 * out, makes a second dictionary from the file's text and compares the entries.
 */
#include "annual/edeclaration/EDeklaracjaSlownik.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Keys and texts go in as raw markup, so a text with & or < has to arrive already escaped.
QString schemat(std::initializer_list<std::pair<const char *, const char *>> wartosci)
{
    QString w = QStringLiteral(
        "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><xsd:simpleType name=\"T\">"
        "<xsd:restriction base=\"xsd:string\">");
    // Both strings go into one arg call, so a "%1" inside a key or text is not replaced in turn.
    for (const auto &[k, t] : wartosci)
        w += QStringLiteral(
                 "<xsd:enumeration value=\"%1\"><xsd:annotation><xsd:documentation>%2</xsd:documentation>"
                 "</xsd:annotation></xsd:enumeration>")
                 .arg(QString::fromUtf8(k), QString::fromUtf8(t));
    return w +
           QStringLiteral("<xsd:enumeration value=\"bez\"/></xsd:restriction></xsd:simpleType></xsd:schema>");
}

// The blanks around the two prepositions keep them from occurring as plain substrings of longer
// words: "Nowym" contains "w" but not " w ".
const QStringList kPomijaj{QStringLiteral(" w "), QStringLiteral(" we "), QStringLiteral("Urząd"),
                           QStringLiteral("Skarbowy"), QStringLiteral("-")};

} // namespace

TEST(EDeklaracjaSlownikTest, NamesMatchedWordByWordWithoutTheSkipWords)
{
    const EDeklaracjaSlownik s(schemat({{"A", "Urząd Skarbowy w Lipowie"},
                                        {"B", "Urząd Skarbowy Lipowo-Zachód"},
                                        {"C", "Urząd Skarbowy w Nowym Mieście"},
                                        {"D", "Nowe Miasto"}}),
                               kPomijaj);
    EXPECT_EQ(s.krotki().size(), 4u); // a value without documentation adds no entry
    // "US" is in no entry and is no skip word, yet the one shared word "Lipowie" is enough to find
    // A.
    EXPECT_EQ(s.ZnajdzKlucz(QStringLiteral("US w Lipowie")), QStringLiteral("A"));
    // Skip words alone identify nothing, although A, B and C all contain both of them.
    EXPECT_EQ(s.ZnajdzKlucz(QStringLiteral("Urząd Skarbowy")), QString());
    EXPECT_EQ(s.ZnajdzKlucz(QStringLiteral("lipowo zachód")), QStringLiteral("B"));
    // Word forms are not reduced to a stem: "Mieście" leads to C and not to "Nowe Miasto".
    EXPECT_EQ(s.ZnajdzKlucz(QStringLiteral("Mieście")), QStringLiteral("C"));
    EXPECT_EQ(s.ZnajdzWartosc(QStringLiteral("A")), QStringLiteral("Urząd Skarbowy w Lipowie"));
    // Keys are compared exactly, so a trailing blank is enough to miss.
    EXPECT_EQ(s.ZnajdzWartosc(QStringLiteral("A ")), QString());

    // Without skip words the comparison still ignores case.
    const EDeklaracjaSlownik bez(schemat({{"1", "Pierwszy"}, {"2", "Drugi Pierwszy"}}));
    // The word stands in both texts; the entry that consists of nothing else, also the first one,
    // is returned.
    EXPECT_EQ(bez.ZnajdzKlucz(QStringLiteral("pierwszy")), QStringLiteral("1"));
    EXPECT_EQ(bez.ZnajdzKlucz(QStringLiteral("drugi")), QStringLiteral("2"));
}

TEST(EDeklaracjaSlownikTest, WrittenFileReadsBackAndAnEmptyOneIsNotWritten)
{
    QTemporaryDir dir;
    EDeklaracjaSlownik s(
        schemat({{"0202", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"0203", "Ząbki &amp; &lt;Łódź&gt;"}}), kPomijaj);
    const QString plik = dir.filePath(QStringLiteral("s.xml"));
    s.Zapisz(plik);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const EDeklaracjaSlownik odczyt(QString::fromUtf8(f.readAll()), kPomijaj);
    ASSERT_EQ(odczyt.krotki().size(), 2u);
    // Parsing turned the entities into plain characters, so Zapisz has to escape them again or the
    // second parse would not give this text.
    EXPECT_EQ(odczyt.krotki()[1].cWartosc, QStringLiteral("Ząbki & <Łódź>"));
    EXPECT_EQ(odczyt.ZnajdzKlucz(QStringLiteral("Bolesławcu")), QStringLiteral("0202"));

    // Text that is not XML leaves a dictionary without entries instead of failing; lookups in it
    // give an empty string.
    EDeklaracjaSlownik pusty(QStringLiteral("nie XML"));
    const QString brak = dir.filePath(QStringLiteral("pusty.xml"));
    pusty.Zapisz(brak);
    EXPECT_FALSE(QFile::exists(brak));
    EXPECT_EQ(pusty.ZnajdzKlucz(QStringLiteral("cokolwiek")), QString());
}
