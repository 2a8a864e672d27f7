/*
 * Checks how Szablony keeps seven texts in Szablony.xml, with the files in a temporary folder that
 * lasts for one test. Loading is tried on hand-written XML put there by zapisz, saving by reading
 * the file back through zapisanyKorzen, and the round trip by loading into a second object. teksty
 * puts the texts in one vector, so that a single comparison covers all seven. The last test gives
 * no folder and lets the current firm decide where the file goes.
 */
#include "basics/tax/Szablony.h"

#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/documents/odczytajTekst.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class SzablonyTest : public ::testing::Test {
protected:
    // The closing slash is needed because the file name is appended directly to this text.
    QString katalog() const { return m_dir.path() + QLatin1Char('/'); }
    QString plik() const { return katalog() + QStringLiteral("Szablony.xml"); }
    void zapisz(const QByteArray &tresc)
    {
        QFile f(plik());
        // A failed ASSERT leaves only this helper; the calling test goes on. On success the file
        // is flushed and closed when f goes out of scope, before the test loads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    // The root element of the saved file, read into dok; null when the file
    // cannot be read or is no document.
    XmlNode zapisanyKorzen(XMLDOCUMENT &dok) const
    {
        QFile f(plik());
        if (!f.open(QIODevice::ReadOnly) || !dok.load(odczytajTekst(f.readAll())))
            return nullptr;
        return dok.selectSingleNode(QStringLiteral("/Szablony"));
    }
    static std::vector<QString> teksty(const Szablony &s)
    {
        // The expected lists in the tests follow this order.
        return {s.RWTytul, s.RWNaglowek, s.RWStopka, s.RNTytul, s.RNNaglowek, s.RNStopka, s.RPodpis};
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SzablonyTest, AMissingFileOrElementGivesEmptyTexts)
{
    Szablony s(katalog());
    // A stale value shows that load clears a text it finds no file for, rather than leaving it
    // alone.
    s.RWTytul = QStringLiteral("stary");
    s.load();
    EXPECT_EQ(teksty(s), std::vector<QString>(7));

    zapisz("<?xml version=\"1.0\"?><Szablony><Inne>x</Inne><RPodpis>Podpisał: Jan "
           "Kowalski</RPodpis></Szablony>");
    s.RNStopka = QStringLiteral("stara");
    s.load();
    EXPECT_EQ(s.RPodpis, QStringLiteral("Podpisał: Jan Kowalski"));
    EXPECT_EQ(s.RNStopka, QString());

    // The root is never closed, so this is no document. RPodpis still holds the name from the load
    // before and must be emptied too.
    zapisz("<Szablony><RWTytul>urwany");
    s.load();
    EXPECT_EQ(teksty(s), std::vector<QString>(7));
}

TEST_F(SzablonyTest, SavedTextsLoadBackTrimmed)
{
    Szablony s(katalog());
    s.RWTytul = QStringLiteral("  Rozchód wewnętrzny  ");
    s.RWNaglowek = QStringLiteral("Nagłówek RW");
    // Only the ends are trimmed: the two spaces inside must survive.
    s.RWStopka = QStringLiteral("Stopka  RW ");
    s.RNTytul = QStringLiteral("RN");
    s.RNNaglowek = QStringLiteral("Nagłówek & <RN>");
    s.RNStopka = QString();
    s.RPodpis = QStringLiteral(" Podpis ");
    s.save();

    XMLDOCUMENT dok;
    const XmlNode korzen = zapisanyKorzen(dok);
    ASSERT_TRUE(korzen);
    std::vector<QString> nazwy;
    for (const XmlNode &d : korzen->getChildList())
        nazwy.push_back(d->name());
    EXPECT_EQ(nazwy, (std::vector<QString>{QStringLiteral("RWTytul"), QStringLiteral("RWNaglowek"),
                                           QStringLiteral("RWStopka"), QStringLiteral("RNTytul"),
                                           QStringLiteral("RNNaglowek"), QStringLiteral("RNStopka"),
                                           QStringLiteral("RPodpis")}));
    EXPECT_TRUE(korzen->attributes().empty());

    // Texts changed and not saved are replaced on the next load.
    s.RWTytul = QStringLiteral("zmieniony");
    // t has never held the texts, so what it loads can only come from the file.
    Szablony t(katalog());
    for (Szablony *x : {&s, &t}) {
        x->load();
        EXPECT_EQ(teksty(*x), (std::vector<QString>{
                                  QStringLiteral("Rozchód wewnętrzny"), QStringLiteral("Nagłówek RW"),
                                  QStringLiteral("Stopka  RW"), QStringLiteral("RN"),
                                  QStringLiteral("Nagłówek & <RN>"), QString(), QStringLiteral("Podpis")}));
    }
}

TEST_F(SzablonyTest, AllEmptyTextsWriteSevenEmptyChildren)
{
    Szablony s(katalog());
    s.save();
    XMLDOCUMENT dok;
    const XmlNode korzen = zapisanyKorzen(dok);
    ASSERT_TRUE(korzen);
    ASSERT_EQ(korzen->getChildList().size(), 7u);
    for (const XmlNode &d : korzen->getChildList())
        EXPECT_EQ(d->getValue(), QString()) << d->name().toStdString();
}

TEST_F(SzablonyTest, WithoutAFolderTheFirmsDataFolderHoldsTheFile)
{
    FirmContext::Settings ustawienia;
    ustawienia.root = m_dir.path();
    ustawienia.year = 2024;
    FirmContext firma(ustawienia);
    // The firm must be current before s is built without a folder, and is withdrawn below before
    // the local firma is destroyed.
    FirmContext::setCurrent(&firma);
    Szablony s;
    s.RPodpis = QStringLiteral("Kierownik");
    s.save();
    EXPECT_EQ(s.sciezka(), KatalogKorzenia() + QStringLiteral("Szablony.xml"));
    FirmContext::setCurrent(nullptr);
    EXPECT_TRUE(QFile::exists(plik()));
    // Loading through the explicit folder proves that both ways of naming it reach the same file.
    Szablony t(katalog());
    t.load();
    EXPECT_EQ(t.RPodpis, QStringLiteral("Kierownik"));
}
