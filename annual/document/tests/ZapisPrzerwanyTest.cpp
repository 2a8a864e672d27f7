// A program killed while it saves its set leaves the file as it was before
// that save or as that save made it, never half-written.
#include "TestoweFormularze.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "runtime/Serializer.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

using namespace kl;
using namespace kl::test;

namespace {

// The name the descriptor of a saved file carries, or none when the file
// does not read back whole.
std::optional<QString> nazwaZPliku(const QString &sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The parsed value must be an array of exactly two items with the descriptor first. A file
    // that will not open, bytes that do not parse and a wrong shape all come back as none, so a
    // caller has one thing to test.
    const std::optional<Value> v = Serializer::read(plik.readAll());
    if (!v || !v->isArray() || v->items().size() != 2)
        return std::nullopt;
    const auto opis = std::dynamic_pointer_cast<KLZestawFormularzy>(v->items()[0].object());
    if (!opis)
        return std::nullopt;
    return opis->Nazwa;
}

// A set of test forms, open and saved once under the name given.
class ZapisPrzerwany : public ::testing::Test {
protected:
    // The set and the serializer are reached through accessors and s is only a reference, so
    // destroying the fixture would not clear them; they are emptied here by hand.
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        s.Zamknij();
    }
    // Sets sciezka, which both tests go on using, so it has to run before anything else in a test.
    // The forms are built before the set becomes the active one and gets its name.
    void zapiszPierwszy(const QString &plik, const QString &nazwa)
    {
        sciezka = katalog.filePath(plik);
        auto z = std::make_shared<FormularzZestawienie>();
        z->lPit37[1] = true;
        z->lPit36[1] = true;
        z->nPit36PitO[1] = 3;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        s.Dane()->Nazwa = nazwa;
        ASSERT_TRUE(s.Zapisz(sciezka, true));
    }
    ProfilTestowy profil;
    ScriptedDialogs dialogi;
    QTemporaryDir katalog;
    QString sciezka;
    Serializator &s = oSerializator();
};

} // namespace

TEST_F(ZapisPrzerwany, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    zapiszPierwszy(QStringLiteral("zeznanie.pit"), QStringLiteral("wersja 0"));

    // A fixed seed gives the same delays in each run, though where the kill lands still depends on
    // scheduling.
    std::mt19937 los(7);
    int64_t ostatni = 0;
    for (int runda = 0; runda < 12; ++runda) {
        Pipe potwierdzenia;
        const pid_t dziecko = spawn([&] {
            potwierdzenia.closeReader();
            // Numbering goes on from the round before, so no name is used twice. If 40 was the
            // last number reported, ostatni becomes 41 and the next child starts at 42. The loop
            // ends only by a failed save or by the kill.
            for (int64_t i = ostatni + 1;; ++i) {
                s.Dane()->Nazwa = QStringLiteral("wersja %1").arg(i);
                if (!s.Zapisz(sciezka, true))
                    return 1;
                // Sent only after the save has returned, so a number in the pipe proves a finished
                // save. A kill between the two leaves the file one ahead of the report.
                potwierdzenia.send(i);
            }
        });
        // While the parent held its own writing end open, the pipe would never report its end and
        // the draining loop below would hang.
        potwierdzenia.closeWriter();
        int64_t zapisany = 0;
        // Waiting for the first number puts the kill among the saves and not in the child's start;
        // the pause after it is 0 to 2999 microseconds.
        ASSERT_TRUE(potwierdzenia.receive(zapisany)) << "the child saved nothing";
        usleep(useconds_t(los() % 3000));
        kill(dziecko, SIGKILL);
        // Tells a child stopped by the signal from one that returned 1 after a failed save.
        EXPECT_EQ(exitStatus(dziecko), 128 + SIGKILL);
        // Drains the numbers sent before the kill. The check relies on zapisany keeping the last
        // one when the pipe ends.
        while (potwierdzenia.receive(zapisany)) {
        }
        const std::optional<QString> nazwa = nazwaZPliku(sciezka);
        ASSERT_TRUE(nazwa) << "round " << runda << ": the file does not read back whole";
        // The last save the child reported, or the one it was making.
        const QString potwierdzona = QStringLiteral("wersja %1").arg(zapisany);
        const QString nastepna = QStringLiteral("wersja %1").arg(zapisany + 1);
        EXPECT_TRUE(*nazwa == potwierdzona || *nazwa == nastepna)
            << "round " << runda << ": " << nazwa->toStdString() << " after " << zapisany;
        ostatni = zapisany + 1;
    }
}

TEST_F(ZapisPrzerwany, TwoProgramsSavingOneFileLeaveOneOfTheirSetsWholeAtEveryMoment)
{
    zapiszPierwszy(QStringLiteral("wspolny.pit"), QStringLiteral("poczatek"));

    constexpr int Zapisy = 150;
    std::vector<pid_t> dzieci;
    for (const char *kto : {"A", "B"})
        dzieci.push_back(spawn([&, kto] {
            for (int i = 1; i <= Zapisy; ++i) {
                s.Dane()->Nazwa = QStringLiteral("%1 %2").arg(QLatin1String(kto)).arg(i);
                if (!s.Zapisz(sciezka, true))
                    return 1;
            }
            return 0;
        }));
    // Reading while both write: every read finds a whole set.
    std::vector<std::optional<int>> wyniki(dzieci.size());
    int odczyty = 0;
    // A read comes before each poll of the children, and the loop goes on while at least one of
    // them has no result.
    for (bool dziala = true; dziala; ++odczyty) {
        const std::optional<QString> nazwa = nazwaZPliku(sciezka);
        ASSERT_TRUE(nazwa) << "read " << odczyty << " found the file half-written";
        dziala = false;
        for (size_t i = 0; i < dzieci.size(); ++i) {
            int stan = 0;
            // WNOHANG keeps the reads going while the children work. A result is stored once and
            // that child is not asked again, as a reaped process cannot be waited for twice.
            if (!wyniki[i] && waitpid(dzieci[i], &stan, WNOHANG) == dzieci[i])
                wyniki[i] = WIFEXITED(stan) ? WEXITSTATUS(stan) : 128 + WTERMSIG(stan);
            dziala = dziala || !wyniki[i];
        }
    }
    for (const std::optional<int> &w : wyniki)
        EXPECT_EQ(w, 0);
    const std::optional<QString> koniec = nazwaZPliku(sciezka);
    ASSERT_TRUE(koniec);
    // Each writer ends with number 150, so whichever saves last, the file must carry that number;
    // "A 149" would mean that an older save had replaced a newer one.
    EXPECT_TRUE(*koniec == QStringLiteral("A %1").arg(Zapisy) || *koniec == QStringLiteral("B %1").arg(Zapisy))
        << koniec->toStdString();
}
