/*
 * Exercises the XML, JSON and INI readers and the settings paths on short inline texts, temporary
 * files and one stored XML sample. The cases cover what is found and also what is absent or
 * broken, where the readers are to answer with null nodes or empty strings. Only the last test
 * touches shared state, the current firm, and it has to put that back.
 */
#include "suite/core/documents/INIFILE.h"
#include "suite/core/documents/JSONDOCUMENT.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/documents/tests/PlikiTestowe.h"
#include "suite/functions/tables/FirmContext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kl;

using kl::testy::wczytaj;
using kl::testy::zapisz;

TEST(XmlDocumentTest, PathsFromTheRootAndFromNodes)
{
    XMLDOCUMENT doc;
    ASSERT_TRUE(doc.load(
        {}, QStringLiteral("<tabela_kursow typ=\"A\"><numer_tabeli>001/A/NBP/2025</numer_tabeli>"
                           "<pozycja><kod_waluty>THB</kod_waluty><kurs_sredni>0,1198</kurs_sredni></pozycja>"
                           "<pozycja><kod_waluty>USD</kod_waluty><kurs_sredni>4,1012</kurs_sredni></pozycja>"
                           "</tabela_kursow>")));
    // ASSERT rather than EXPECT, because the next line dereferences the node and a null one would
    // crash the run.
    ASSERT_TRUE(doc.selectSingleNode(QStringLiteral("/tabela_kursow/numer_tabeli")));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/tabela_kursow/numer_tabeli"))->getValue(),
              QStringLiteral("001/A/NBP/2025"));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/tabela_kursow"))->getAtribute(QStringLiteral("typ")),
              QStringLiteral("A"));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/tabela_kursow"))->getAtribute(QStringLiteral("brak")),
              QString());
    const auto pozycje = doc.select(QStringLiteral("/tabela_kursow/pozycja"));
    ASSERT_EQ(pozycje.size(), 2u);
    // From a node the path starts at its children; the leading slash does not lead back to the
    // root.
    EXPECT_EQ(pozycje[1]->selectValue(QStringLiteral("/kod_waluty")), QStringLiteral("USD"));
    EXPECT_EQ(pozycje[1]->selectSingleNode(QStringLiteral("/kurs_sredni"))->getValue(),
              QStringLiteral("4,1012"));
    // Only child elements are counted, not the text inside them.
    EXPECT_EQ(pozycje[0]->getChildList().size(), 2u);
    // The first step is the root element, not any element below it.
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/pozycja")));
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/tabela_kursow/brak")));
    EXPECT_EQ(pozycje[0]->selectValue(QStringLiteral("/brak")), QString());
}

// The sample binds its elements to prefixes, so the same tree is read both ways: by bare names
// with the flag set, and by prefixed names without it.
TEST(XmlDocumentTest, LocalNamesReadNamespacedDocuments)
{
    const QString tekst =
        wczytaj(QStringLiteral(KL_SHARED_DIR "/protocols/ecb/ECB_EXR/1/M.USD.EUR.SP00.A.xml"));
    ASSERT_FALSE(tekst.isEmpty());
    XMLDOCUMENT doc;
    ASSERT_TRUE(doc.load({}, tekst));
    const auto obs = doc.select(QStringLiteral("/GenericData/DataSet/Series/Obs"), true);
    // Stops the test here if the path found too little, before obs[0] is touched.
    ASSERT_GT(obs.size(), 200u);
    EXPECT_EQ(
        obs[0]->selectSingleNode(QStringLiteral("/ObsDimension"), true)->getAtribute(QStringLiteral("value")),
        QStringLiteral("1999-01"));
    EXPECT_EQ(
        obs[0]->selectSingleNode(QStringLiteral("/ObsValue"), true)->getAtribute(QStringLiteral("value")),
        QStringLiteral("1.16078"));
    // Without local names a step must carry the prefix.
    EXPECT_TRUE(doc.select(QStringLiteral("/GenericData/DataSet"), false).empty());
    EXPECT_EQ(doc.select(QStringLiteral("/message:GenericData/message:DataSet"), false).size(), 1u);
}

TEST(XmlDocumentTest, BrokenTextAndEntitiesFromOutside)
{
    XMLDOCUMENT doc;
    // The tag b is still open when a closes, so the parser must refuse the text and leave no tree
    // to select from.
    EXPECT_FALSE(doc.load({}, QStringLiteral("<a><b></a>")));
    EXPECT_FALSE(doc.blad().isEmpty());
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/a")));
    // Empty text has no top element and therefore is no document.
    EXPECT_FALSE(doc.load({}, QString()));

    QTemporaryDir dir;
    const QString sekret = dir.filePath(QStringLiteral("sekret.txt"));
    // The file really exists, so a value without its content shows that it was not read in, not
    // that it was missing.
    zapisz(sekret, "TAJNE");
    const QString tekst =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://%1\">]><a>[&x;]</a>")
            .arg(sekret);
    // Both outcomes are accepted, a refused text or one whose entity stays unexpanded; what
    // matters is that the file's content does not reach the value.
    if (doc.load({}, tekst)) {
        ASSERT_TRUE(doc.selectSingleNode(QStringLiteral("/a")));
        EXPECT_FALSE(
            doc.selectSingleNode(QStringLiteral("/a"))->getValue().contains(QStringLiteral("TAJNE")));
    }
    // A declared encoding does not matter: the text is already decoded.
    ASSERT_TRUE(doc.load({}, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>zł</a>")));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/a"))->getValue(), QStringLiteral("zł"));
}

TEST(JsonDocumentTest, MembersArraysAndValues)
{
    JSONDOCUMENT doc;
    ASSERT_TRUE(doc.load(
        {},
        QStringLiteral(
            R"({"table":"A","code":"HUF","rates":[{"no":"001/A/NBP/2025","mid":0.0106,"ok":true},{"no":"x"}]})")));
    const JsonNode rates = doc.selectSingleNode(QStringLiteral("/rates"));
    ASSERT_TRUE(rates);
    // A member's one child is its value; the array's children its elements.
    const auto wartosc = rates->getChildList();
    ASSERT_EQ(wartosc.size(), 1u);
    const auto elementy = wartosc[0]->getChildList();
    ASSERT_EQ(elementy.size(), 2u);
    // Each array element is an object here, and a path from it names its members directly, with no
    // step for the object itself.
    EXPECT_EQ(elementy[0]->selectValue(QStringLiteral("/no")), QStringLiteral("001/A/NBP/2025"));
    // Numbers and true come back as text, just as they are spelled in the source.
    EXPECT_EQ(elementy[0]->selectValue(QStringLiteral("/mid")), QStringLiteral("0.0106"));
    EXPECT_EQ(elementy[0]->selectValue(QStringLiteral("/ok")), QStringLiteral("true"));
    EXPECT_EQ(elementy[0]->getChildList().size(), 3u);
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/code"))->getValue(), QStringLiteral("HUF"));
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/brak")));
    // A step beyond a plain value finds nothing.
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/code/dalej")));

    // The text breaks off after the colon. The failed load also drops the former document, so
    // "/rates", found above, must now be gone.
    EXPECT_FALSE(doc.load({}, QStringLiteral("{\"a\":")));
    EXPECT_FALSE(doc.blad().isEmpty());
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("/rates")));
}

TEST(IniFileTest, SectionsAndKeysWithoutCaseAndBothCodePages)
{
    QTemporaryDir dir;
    const QString utf = dir.filePath(QStringLiteral("a.ini"));
    // Both sections have the key Kursy with different values, so a lookup that ignored the section
    // would show. Blanks around the section name, key and value, and the Windows line ends, must
    // not count.
    zapisz(utf, "; uwaga\r\n[Inna]\r\nKursy=Tak\r\n[ aktualizacja ]\r\n kursy = Nie \r\nOpis=Zażółć\r\n");
    EXPECT_EQ(INIFILE(utf).get(QStringLiteral("Aktualizacja"), QStringLiteral("Kursy")),
              QStringLiteral("Nie"));
    EXPECT_EQ(INIFILE(utf).get(QStringLiteral("INNA"), QStringLiteral("KURSY")), QStringLiteral("Tak"));
    EXPECT_EQ(INIFILE(utf).get(QStringLiteral("Aktualizacja"), QStringLiteral("Opis")),
              QStringLiteral("Zażółć"));
    EXPECT_EQ(INIFILE(utf).get(QStringLiteral("Aktualizacja"), QStringLiteral("Brak")), QString());
    EXPECT_EQ(INIFILE(utf).get(QStringLiteral("Brak"), QStringLiteral("Kursy")), QString());
    // A file that does not exist reads as one without entries.
    EXPECT_EQ(
        INIFILE(dir.filePath(QStringLiteral("nie_ma.ini"))).get(QStringLiteral("A"), QStringLiteral("B")),
        QString());

    const QString cp = dir.filePath(QStringLiteral("b.ini"));
    // The bytes after "Za" are not valid UTF-8, so the value comes out right only if the reader
    // turns to the other code page.
    zapisz(cp, "[A]\nB=Za\xbf\xf3\xb3\xe6\n"); // Windows 1250
    EXPECT_EQ(INIFILE(cp).get(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("Zażółć"));
}

TEST(UstawieniaTest, FirmFileLiesInTheFirmsRootFolder)
{
    // Must run before setCurrent below: with no firm open the path is empty.
    EXPECT_TRUE(Ustawienia::ini(QStringLiteral("Ustawienia"), true).path().isEmpty());
    QTemporaryDir dir;
    FirmContext::Settings s;
    s.root = dir.path();
    s.year = 2024;
    FirmContext firma(s);
    FirmContext::setCurrent(&firma);
    zapisz(dir.filePath(QStringLiteral("Ustawienia.ini")), "[Aktualizacja]\nKursy=Nie\n");
    EXPECT_EQ(Ustawienia::ini(QStringLiteral("Ustawienia"), true)
                  .get(QStringLiteral("Aktualizacja"), QStringLiteral("Kursy")),
              QStringLiteral("Nie"));
    // A firm is open by now, so the empty path can only come from the refused name.
    EXPECT_TRUE(Ustawienia::ini(QStringLiteral("../Ustawienia"), true).path().isEmpty());
    // Only the end is compared, as the front depends on XDG_CONFIG_HOME or the home folder of
    // whoever runs the test.
    EXPECT_TRUE(Ustawienia::ini(QStringLiteral("Ustawienia"), false)
                    .path()
                    .endsWith(QStringLiteral("/Ustawienia.ini")));
    // The firm is a local object, so it is withdrawn before it is destroyed. The checks above are
    // EXPECT throughout; a failing ASSERT would return early and skip this line.
    FirmContext::setCurrent(nullptr);
}
