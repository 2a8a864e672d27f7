/*
 * Checks the descriptor that stands first in a saved set file: its starting values, the
 * fingerprint made by Ciag(), the order of its members and its way through the serialiser. The
 * last two tests write bytes and read them back, one with a full pair of descriptor and body, one
 * with a descriptor that has a member fewer.
 */
#include "basics/bridge/KLZestawFormularzy.h"
#include "basics/bridge/KLBinEksport.h"

#include "runtime/ClassRegistry.h"
#include "runtime/Serializer.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString nazwa = QStringLiteral("Zestaw formularzy podatkowych");

} // namespace

// A new descriptor is not blank: it already has its name, so its fingerprint is that name and not
// an empty text.
TEST(KLZestawFormularzy, NewDescriptor)
{
    const KLZestawFormularzy d;
    EXPECT_EQ(d.Nazwa, nazwa);
    EXPECT_TRUE(d.Plik.isEmpty());
    EXPECT_TRUE(d.dataModyfikacji.isEmpty());
    EXPECT_TRUE(d.dataUtworzenia.isEmpty());
    EXPECT_TRUE(d.dataDrukowania.isEmpty());
    EXPECT_FALSE(d.lAutomatycznyZapisWL);
    EXPECT_EQ(d.Ciag(), nazwa);
}

TEST(KLZestawFormularzy, FingerprintJoinsNameAndTimesOnly)
{
    KLZestawFormularzy d;
    d.dataModyfikacji = QStringLiteral("2025.03.04 18:01:55");
    d.dataUtworzenia = QStringLiteral("2025.02.01 09:00:00");
    // The parts are joined without a separator, so the seconds "55" run straight into the year
    // "2025". The printing time is still empty and adds nothing.
    EXPECT_EQ(d.Ciag(), nazwa + QStringLiteral("2025.03.04 18:01:552025.02.01 09:00:00"));

    const QString before = d.Ciag();
    d.Plik = QStringLiteral("/dane/2024/Kalmir/Kowalski.pit");
    d.lAutomatycznyZapisWL = true;
    EXPECT_EQ(d.Ciag(), before);

    d.dataDrukowania = QStringLiteral("2025.03.05 10:00:00");
    EXPECT_EQ(d.Ciag(), before + QStringLiteral("2025.03.05 10:00:00"));

    // init() brings the default name back instead of emptying it, and also clears the path and the
    // flag, which the fingerprint would not reveal.
    d.init();
    EXPECT_EQ(d.Ciag(), nazwa);
    EXPECT_TRUE(d.Plik.isEmpty());
    EXPECT_FALSE(d.lAutomatycznyZapisWL);
}

TEST(KLZestawFormularzy, MembersInDeclarationOrder)
{
    KLZestawFormularzy d;
    // The list is compared as a whole, so a member that is added, renamed or moved fails here.
    EXPECT_EQ(d.memberNames(), (QStringList{"Nazwa", "Plik", "dataModyfikacji", "dataUtworzenia",
                                            "dataDrukowania", "lAutomatycznyZapisWL"}));
    EXPECT_EQ(d.className(), QStringLiteral("KLZestawFormularzy"));
}

TEST(KLZestawFormularzy, PitFilePairRoundTripsThroughTheSerialiser)
{
    auto d = std::make_shared<KLZestawFormularzy>();
    d->Plik = QStringLiteral("/dane/2024/Kalmir/Kowalski.pit");
    d->dataModyfikacji = QStringLiteral("2025.03.04 18:01:55");
    d->dataUtworzenia = QStringLiteral("2025.02.01 09:00:00");
    d->lAutomatycznyZapisWL = true;
    KLBinEksport body;
    body.Zapisz(Value("Wersja"));
    body.Zapisz(Value(25));
    body.Zapisz(Value("2024"));

    QString error;
    const QByteArray bytes = Serializer::write(Value::array({Value(d), Value(body.Dane())}), &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const std::optional<Value> back = Serializer::read(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    ASSERT_EQ(back->size(), 2u);

    // The cast proves that reading gives an object of the real class and not just a set of named
    // values.
    auto read = std::dynamic_pointer_cast<KLZestawFormularzy>(back->items()[0].object());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Plik, d->Plik);
    EXPECT_EQ(read->Ciag(), d->Ciag());
    EXPECT_TRUE(read->lAutomatycznyZapisWL);

    KLBinEksport reader;
    // The body comes back as a plain array, so a fresh reader has to adopt it before its values
    // can be read in turn.
    reader.Dane(back->items()[1]);
    EXPECT_EQ(reader.CzytajC(), QStringLiteral("Wersja"));
    EXPECT_EQ(reader.CzytajN(), Decimal(25));
}

TEST(KLZestawFormularzy, DescriptorWithoutTheFlagReadsAsNoAutomaticCopy)
{
    // A descriptor written with the first five members only.
    auto old = std::make_shared<DynamicObject>(QStringLiteral("KLZestawFormularzy"));
    // Differs from the default name on purpose: the fingerprint below starts with "Zestaw", which
    // shows that the stored value replaces the default.
    old->add(QStringLiteral("Nazwa"), Value("Zestaw"));
    old->add(QStringLiteral("Plik"), Value("a.pit"));
    old->add(QStringLiteral("dataModyfikacji"), Value("2019.04.30 23:59:59"));
    old->add(QStringLiteral("dataUtworzenia"), Value("2019.04.01 08:00:00"));
    old->add(QStringLiteral("dataDrukowania"), Value(""));
    const std::optional<Value> back = Serializer::read(Serializer::write(Value(old)));
    ASSERT_TRUE(back);
    auto read = std::dynamic_pointer_cast<KLZestawFormularzy>(back->object());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Ciag(), QStringLiteral("Zestaw2019.04.30 23:59:592019.04.01 08:00:00"));
    // The missing member leaves the flag at the false it has in a new descriptor.
    EXPECT_FALSE(read->lAutomatycznyZapisWL);
}
