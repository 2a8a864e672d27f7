#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/FirmaKsiegowa.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

using namespace kl;

namespace {

using dbf::Field;
using test::Wiersz;

TEST(IdentyfikatoryDokumentuTest, TheDrawnNumberPicksDigitsCapitalsAndSmallLetters)
{
    const std::pair<int, QChar> przypadki[] = {{0, u'0'},  {9, u'9'},  {10, u'A'},
                                               {35, u'Z'}, {36, u'a'}, {61, u'z'}};
    for (const auto &[n, znak] : przypadki)
        EXPECT_EQ(FunkcjeKsiegowe::znakUID(n), znak) << n;

    QSet<QString> wylosowane;
    for (int i = 0; i < 200; ++i) {
        const QString uid = FunkcjeKsiegowe::newUID();
        ASSERT_EQ(uid.size(), 10) << uid.toStdString();
        for (QChar c : uid)
            EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                << uid.toStdString();
        wylosowane.insert(uid);
    }
    EXPECT_EQ(wylosowane.size(), 200);
}

class UzupelnienieUID : public ::testing::Test, public test::FirmaKsiegowa {
protected:
    void wiersz(const QString &tabela, bool zSync, const QString &uid)
    {
        std::vector<Field> pola{Field::text(QStringLiteral("UID"), 10)};
        if (zSync)
            pola.push_back(Field::number(QStringLiteral("UID_SYNC"), 1));
        tabela_(tabela, pola);
        Wiersz w{{QStringLiteral("UID"), uid}};
        if (zSync)
            w.push_back({QStringLiteral("UID_SYNC"), 2});
        dopisz(tabela, {w});
        otworz(tabela);
    }
    static void tabela_(const QString &nazwa, std::vector<Field> pola) { tabela(nazwa, std::move(pola)); }
};

TEST_F(UzupelnienieUID, AMissingIdentifierIsDrawnAndTheSyncStateReset)
{
    wiersz(QStringLiteral("OBROTYD"), true, QString());
    FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    EXPECT_EQ(biezacy().get(u"UID").text().trimmed().size(), 10);
    EXPECT_EQ(biezacy().get(u"UID_SYNC").number(), Decimal(0));
    // The lock was let go.
    EXPECT_TRUE(RECLOCK());
    RECUNLOCK();
}

TEST_F(UzupelnienieUID, AnIdentifierThereStaysAndATableWithoutSyncGetsOnlyTheIdentifier)
{
    wiersz(QStringLiteral("OBROTYD"), true, QStringLiteral("Abc0123456"));
    FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    EXPECT_EQ(biezacy().get(u"UID").text(), QStringLiteral("Abc0123456"));
    EXPECT_EQ(biezacy().get(u"UID_SYNC").number(), Decimal(2));
    ZAMKNIJZBIOR();

    wiersz(QStringLiteral("IMPORT"), false, QString());
    FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    EXPECT_EQ(biezacy().get(u"UID").text().trimmed().size(), 10);
}

TEST_F(UzupelnienieUID, ARecordHeldByAnotherIsLeftWithoutIdentifier)
{
    wiersz(QStringLiteral("OBROTYD"), true, QString());
    // Another handle of the same table holds the record.
    const int pierwszy = firm().areas().selected();
    ASSERT_TRUE(RECLOCK());
    otworz(QStringLiteral("OBROTYD"));
    ASSERT_NE(firm().areas().selected(), pierwszy);
    FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    EXPECT_TRUE(biezacy().get(u"UID").text().trimmed().isEmpty());
    EXPECT_EQ(biezacy().get(u"UID_SYNC").number(), Decimal(2));
}

} // namespace
