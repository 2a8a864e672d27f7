// The set file: writing it whole, reading it back, refusing what it cannot
// read, and telling whether the open set differs from a file.
#include "DokumentTest.h"

#include "annual/document/ZestawFormularzy.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/APPQUIT.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "runtime/Serializer.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/shell/OstatniePliki.h"
#include "testsupport/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kZapisano = QStringLiteral("Pomyślnie zapisano zestaw deklaracji podatkowych.");
const QString kBladZapisu = QStringLiteral("Wystąpił problem w trakcie zapisywania formularzy do pliku ");
const QString kBladOdczytu =
    QStringLiteral("Wystąpił problem w trakcie otwierania zestawienia deklaracji podatkowych z pliku ");
const QString kStarszy =
    QStringLiteral("Wczytano zestawienie z wcześniejszych lat, zostały wczytanie jedynie dane osobowe.");

// The descriptor is the first of the file's two elements, so the value must be a non-empty array.
// The cast gives null when the element holds an object of another class, which lets a test tell
// which class was written.
std::shared_ptr<KLZestawFormularzy> opis(const Value &plik)
{
    return std::dynamic_pointer_cast<KLZestawFormularzy>(plik.items()[0].object());
}

// The body of the open set with one item changed.
Value trescZ(size_t pozycja, const Value &wartosc)
{
    // The exported body is a list with fixed places: 0 holds the word "Wersja", 1 the format
    // number and 2 the year. So trescZ(1, Value(26)) is the open set's body with only the format
    // number raised from 25. A set must be open when this is called.
    Value tresc(oAktywneZestawienie()->Eksportuj());
    tresc.items()[pozycja] = wartosc;
    return tresc;
}

class SerializatorPlikTest : public DokumentTest {};

} // namespace

TEST_F(SerializatorPlikTest, SavedSetIsReadBackWhole)
{
    nowyZestaw();
    // The space and the Polish letters must come through unchanged in the file system, the
    // recently-used list and the window title, all compared with this path below.
    const QString plik = sciezka(QStringLiteral("zestaw Łódź.pit"));
    // The second argument is the quiet switch: false shows the success notice or the failure
    // message, true shows neither.
    ASSERT_TRUE(s.Zapisz(plik, false));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{kZapisano});
    EXPECT_EQ(s.cPlik(), plik);
    EXPECT_FALSE(s.cPlikAutoWL());
    EXPECT_EQ(s.Dane()->Plik, plik);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(s.Dane()->dataModyfikacji)
                    .hasMatch())
        << s.Dane()->dataModyfikacji.toStdString();
    EXPECT_FALSE(s.Dane()->lAutomatycznyZapisWL);
    // No temporary file stays beside it.
    EXPECT_EQ(QDir(katalog.path()).entryList({QStringLiteral("zestaw*")}, QDir::Files),
              QStringList{QStringLiteral("zestaw Łódź.pit")});

    const Value wPliku = czytajPlik(plik);
    // Stops the test here on a null descriptor, because the next checks dereference it.
    ASSERT_TRUE(opis(wPliku));
    EXPECT_EQ(opis(wPliku)->Plik, QString()); // the path as it was before this write
    EXPECT_EQ(opis(wPliku)->dataModyfikacji, s.Dane()->dataModyfikacji);
    EXPECT_FALSE(opis(wPliku)->lAutomatycznyZapisWL);
    const ValueList &tresc = wPliku.items()[1].items();
    ASSERT_GE(tresc.size(), 3u);
    EXPECT_EQ(tresc[0], Value("Wersja"));
    EXPECT_EQ(tresc[1], Value(25));
    EXPECT_EQ(tresc[2], Value("2024"));

    // The save is in the recently-used list.
    const auto ostatnie = ostatniePliki(QStringLiteral(".pit"));
    ASSERT_EQ(ostatnie.size(), 1u);
    EXPECT_EQ(ostatnie[0].nazwa, QStringLiteral("zestaw Łódź.pit"));
    EXPECT_EQ(ostatnie[0].sciezka, plik);

    zamknijForme();
    ASSERT_TRUE(s.Zamknij());
    // The set is really gone from memory before the file is opened, so the values checked below
    // can only have come from the file.
    EXPECT_FALSE(oAktywneZestawienie());
    ASSERT_TRUE(s.Otworz(plik));
    const auto z = oAktywneZestawienie();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Kowalski"));
    ASSERT_EQ(z->aFormularzDane.size(), 1u);
    EXPECT_EQ(z->aFormularzDane.front()->W(20), Decimal(125000));
    EXPECT_EQ(s.cPlik(), plik);
    EXPECT_FALSE(s.cPlikAutoWL());
    EXPECT_EQ(s.Dane()->Plik, plik);
    EXPECT_TRUE(GOkno().tytul.contains(plik));
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty());
    EXPECT_FALSE(s.saZmiany());
}

TEST_F(SerializatorPlikTest, ChangeDetection)
{
    const auto z = nowyZestaw();
    const QString plik = sciezka(QStringLiteral("zestaw.pit"));
    ASSERT_TRUE(s.Zapisz(plik, true));
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_FALSE(s.saZmianyDlaPliku(plik));
    EXPECT_FALSE(s.saZmiany());

    // Any value of any form.
    z->aFormularzDane.front()->P(20, Decimal(125001));
    EXPECT_TRUE(s.saZmianyDlaPliku(plik));
    // Putting 125000 back clears the change, so the answer comes from comparing the set with the
    // file's content and not from a flag raised by an edit.
    z->aFormularzDane.front()->P(20, Decimal(125000));
    EXPECT_FALSE(s.saZmianyDlaPliku(plik));
    z->aDaneOsobowe[1][4] = QStringLiteral("Janusz");
    EXPECT_TRUE(s.saZmianyDlaPliku(plik));
    z->aDaneOsobowe[1][4] = QStringLiteral("Jan");

    // The descriptor's key: the name and the times, not the file's path.
    s.Dane()->Plik = QStringLiteral("/gdzie/indziej.pit");
    EXPECT_FALSE(s.saZmianyDlaPliku(plik));
    s.Dane()->Nazwa = QStringLiteral("Inna nazwa");
    EXPECT_TRUE(s.saZmianyDlaPliku(plik));
    // This is the name the set was saved under, so with it restored the descriptor matches the
    // file again even though Plik still differs.
    s.Dane()->Nazwa = QStringLiteral("Zestaw formularzy podatkowych");
    EXPECT_FALSE(s.saZmianyDlaPliku(plik));

    // A file gone, or not a set file, counts as changed.
    QFile::remove(plik);
    EXPECT_TRUE(s.saZmianyDlaPliku(plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("zwykly tekst");
    f.close();
    EXPECT_TRUE(s.saZmianyDlaPliku(plik));
    // The comparison is silent: even the missing file and the plain text one were reported only
    // through the return value.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(SerializatorPlikTest, FileNamingAnotherLocationOpensUnderThePathOpened)
{
    nowyZestaw();
    auto d = std::make_shared<KLZestawFormularzy>();
    d->Nazwa = QStringLiteral("Zestaw Kowalskich");
    d->Plik = QStringLiteral("C:/Dokumenty/stary.pit");
    d->dataModyfikacji = QStringLiteral("2025.04.01 10:00:00");
    const QString plik = sciezka(QStringLiteral("przeniesiony.pit"));
    // The pair is written directly instead of through Zapisz, so that the test can choose the
    // path, name and time stored in the descriptor.
    zapiszWartosc(plik, Value::array({Value(d), Value(oAktywneZestawienie()->Eksportuj())}));
    oAktywneZestawienie().reset();

    ASSERT_TRUE(s.Otworz(plik));
    // Otworz takes the name from the file but replaces the stored path with the one it was given;
    // otherwise the set would stay tied to a place it no longer lies in.
    EXPECT_EQ(s.Dane()->Plik, plik);
    EXPECT_EQ(s.Dane()->Nazwa, QStringLiteral("Zestaw Kowalskich"));
    EXPECT_EQ(s.cPlik(), plik);
    // Only the path differs from the file: nothing to save.
    EXPECT_FALSE(s.saZmiany());
}

TEST_F(SerializatorPlikTest, AutomaticCopyOpensAsTheCopy)
{
    nowyZestaw();
    auto d = std::make_shared<KLZestawFormularzy>();
    d->lAutomatycznyZapisWL = true;
    const QString plik = sciezka(QStringLiteral("U1 000.pit"));
    zapiszWartosc(plik, Value::array({Value(d), Value(oAktywneZestawienie()->Eksportuj())}));
    oAktywneZestawienie().reset();

    ASSERT_TRUE(s.Otworz(plik));
    // The flag read from the file decides which of the two paths is recorded. It is then cleared
    // in memory, so the flag describes the file on disk and not the open set.
    EXPECT_EQ(s.cPlikAutoWL(), plik);
    EXPECT_FALSE(s.cPlik());
    EXPECT_FALSE(s.Dane()->lAutomatycznyZapisWL);
    EXPECT_TRUE(s.czyTylkoWL());
}

TEST_F(SerializatorPlikTest, DamagedFilesOpenNothing)
{
    nowyZestaw();
    // Exported while the set is still open; the reset before the loop takes it away.
    const Value tresc(oAktywneZestawienie()->Eksportuj());
    QByteArray dobry =
        Serializer::write(Value::array({Value(std::make_shared<KLZestawFormularzy>()), tresc}));
    auto obcy = std::make_shared<DynamicObject>(QStringLiteral("NieznanaKlasa"));
    // The cases fail at different depths. Text, the empty file and the first half of a good file
    // cannot be rebuilt at all. The number, the three-element array and the pair starting with a
    // string rebuild well but have the wrong shape: a set file is an array of exactly two
    // elements, the first a descriptor object. The last one names a class that is not known.
    const struct {
        const char *nazwa;
        QByteArray bajty;
    } przypadki[] = {
        {"tekst.pit", "To nie jest zestawienie."},
        {"pusty.pit", QByteArray()},
        {"obciety.pit", dobry.left(dobry.size() / 2)},
        {"trzy.pit",
         Serializer::write(Value::array({Value(std::make_shared<KLZestawFormularzy>()), tresc, Value(1)}))},
        {"bez-opisu.pit", Serializer::write(Value::array({Value("opis"), tresc}))},
        {"liczba.pit", Serializer::write(Value(25))},
        {"klasa.pit", Serializer::write(Value::array({Value(obcy), tresc}))},
    };
    // With no set open beforehand, a null set after each case shows that the refused file put
    // nothing in place.
    oAktywneZestawienie().reset();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = sciezka(QString::fromLatin1(p.nazwa));
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p.bajty);
        f.close();
        // Otworz may replace the descriptor only once a file has been accepted, so the same object
        // must still be there after a refusal.
        const auto przed = s.Dane();
        // A fresh set of scripted dialogs for each case, so the list checked below holds this
        // file's message alone and not those of earlier rounds.
        ScriptedDialogs d;
        EXPECT_FALSE(s.Otworz(plik));
        EXPECT_EQ(d.texts(DialogKind::Failure), QStringList{kBladOdczytu + plik});
        EXPECT_FALSE(oAktywneZestawienie());
        EXPECT_FALSE(s.cPlik());
        EXPECT_FALSE(s.cPlikAutoWL());
        EXPECT_EQ(s.Dane(), przed);
    }
    // The message shown to the user is the same for each kind of damage; the details go to the
    // diagnostics, where at least one line must start with this prefix.
    EXPECT_FALSE(
        DIAGNOSTYKA().linie().filter(QRegularExpression(QStringLiteral("^raportujBlad: "))).isEmpty());
}

TEST_F(SerializatorPlikTest, ImportRefusalsOpenNothing)
{
    nowyZestaw();
    // These files are sound as pairs, and it is the import of the body that refuses them, so its
    // own message is shown instead of the general read error. Format 25 is the one written by this
    // program, which makes 26 a newer one.
    const struct {
        const char *nazwa;
        Value tresc;
        QString komunikat;
    } przypadki[] = {
        {"inny.pit", trescZ(0, Value("Wersja2")), QStringLiteral("Nieobsługiwany format.")},
        {"nie-tablica.pit", Value("Wersja"), QStringLiteral("Nieobsługiwany format.")},
        {"nowszy.pit", trescZ(1, Value(26)),
         QStringLiteral("Próba wczytania zestawienia z nowszej wersji programu.")},
    };
    auto d = std::make_shared<KLZestawFormularzy>();
    d->Nazwa = QStringLiteral("Z pliku");
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = sciezka(QString::fromLatin1(p.nazwa));
        zapiszWartosc(plik, Value::array({Value(d), p.tresc}));
        oAktywneZestawienie().reset();
        ScriptedDialogs dd;
        EXPECT_FALSE(s.Otworz(plik));
        EXPECT_EQ(dd.texts(DialogKind::Failure), QStringList{p.komunikat});
        EXPECT_FALSE(oAktywneZestawienie());
        EXPECT_FALSE(s.cPlik());
        // The descriptor was readable here, unlike the body. It must still not be taken over, or
        // the name of a refused file would stay on the current state.
        EXPECT_NE(s.Dane()->Nazwa, QStringLiteral("Z pliku"));
        nowyZestaw();
    }
}

TEST_F(SerializatorPlikTest, OlderYearsSetGivesOnlyItsPersonalData)
{
    nowyZestaw();
    // An older program's descriptor class.
    auto d = std::make_shared<ZestawFormularzy>();
    d->Nazwa = QStringLiteral("Zestawienie 2023");
    d->dataModyfikacji = QStringLiteral("2024.04.30 12:00:00");
    const QString plik = sciezka(QStringLiteral("rok2023.pit"));
    // Only the year is changed; the format number stays 25. The year alone therefore selects the
    // path that keeps the personal data and drops the forms.
    zapiszWartosc(plik, Value::array({Value(d), trescZ(2, Value("2023"))}));
    oAktywneZestawienie().reset();

    ASSERT_TRUE(s.Otworz(plik));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{kStarszy});
    ASSERT_TRUE(oAktywneZestawienie());
    EXPECT_TRUE(oAktywneZestawienie()->lWczytanyZStarszychLat);
    EXPECT_EQ(oAktywneZestawienie()->aDaneOsobowe[1][3], QStringLiteral("Kowalski"));
    // Neither recorded as the set's file nor as its descriptor's.
    EXPECT_FALSE(s.cPlik());
    EXPECT_FALSE(s.cPlikAutoWL());
    // The name and time are taken from the old file but its path is not, so nothing recorded here
    // points a later save at last year's file.
    EXPECT_EQ(s.Dane()->Plik, QString());
    EXPECT_EQ(s.Dane()->Nazwa, QStringLiteral("Zestawienie 2023"));
    EXPECT_EQ(s.Dane()->dataModyfikacji, QStringLiteral("2024.04.30 12:00:00"));

    // Saved again in this program's own format.
    const QString nowy = sciezka(QStringLiteral("nowy.pit"));
    ASSERT_TRUE(s.Zapisz(nowy, true));
    // opis gives null unless the descriptor is a KLZestawFormularzy, the class that Zapisz has to
    // write whatever class was read.
    EXPECT_TRUE(opis(czytajPlik(nowy)));
}

TEST_F(SerializatorPlikTest, AnotherYearsFileGoesToThatYearsProgram)
{
    const QString program = KatalogProgramu();
    ASSERT_TRUE(QDir().mkpath(program));
    const QString zapis = sciezka(QStringLiteral("argumenty.txt"));
    {
        // A stand-alone program for 2023 in the program folder is what changes the outcome. The
        // fixture's program folder does not exist by default, which is why the 2023 file in the
        // previous test was opened here instead of being handed over.
        QFile skrypt(program + QStringLiteral("/Kalmir2023"));
        ASSERT_TRUE(skrypt.open(QIODevice::WriteOnly));
        // The script writes its arguments one per line to a .tmp file and then renames it. The
        // rename makes the result appear in one step, so the waiting loop below cannot read a
        // half-written list.
        skrypt.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(zapis) + ".tmp\"\nmv \"" +
                     QFile::encodeName(zapis) + ".tmp\" \"" + QFile::encodeName(zapis) + "\"\n");
        skrypt.close();
        ::chmod(QFile::encodeName(skrypt.fileName()).constData(), 0755);
    }
    int zakonczenia = 0;
    // Counts the request to quit instead of letting it end the test process. The handler refers to
    // a local counter, so the previous one is put back right after the call.
    const auto poprzednia = ustawObslugeAPPQUIT([&] { ++zakonczenia; });

    nowyZestaw();
    const QString plik = sciezka(QStringLiteral("zestaw 2023.pit"));
    zapiszWartosc(plik,
                  Value::array({Value(std::make_shared<ZestawFormularzy>()), trescZ(2, Value("2023"))}));
    oAktywneZestawienie().reset();
    // A successful hand-over also returns false, because no set is opened in this program; the
    // single request to quit is what sets it apart from a refusal.
    EXPECT_FALSE(s.Otworz(plik));
    ustawObslugeAPPQUIT(poprzednia);
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_FALSE(oAktywneZestawienie());
    EXPECT_FALSE(s.cPlik());

    QElapsedTimer czas;
    czas.start();
    // The started program runs on its own, so its result is awaited: a look every 20 ms, for at
    // most about 10 seconds.
    while (!QFile::exists(zapis) && czas.elapsed() < 10000)
        QThread::msleep(20);
    // The program folder comes first and the set file second. The file name contains a space, so
    // an argument split at it would show up as an extra line.
    EXPECT_EQ(QString::fromUtf8(zawartosc(zapis)), program + QLatin1Char('\n') + plik + QLatin1Char('\n'));
}

TEST_F(SerializatorPlikTest, FailedWritesLeaveTheOldFileAndTheRecordedPaths)
{
    nowyZestaw();
    const QString plik = sciezka(QStringLiteral("zestaw.pit"));
    ASSERT_TRUE(s.Zapisz(plik, true));
    const QByteArray stary = zawartosc(plik);
    const QString data = s.Dane()->dataModyfikacji;
    // Makes the set differ from the saved file, so a write that did get through would change the
    // bytes, and saZmiany at the end has a change to report.
    oAktywneZestawienie()->aFormularzDane.front()->P(20, Decimal(7));

    // A folder that cannot exist: its parent is a file.
    const QString zly = plik + QStringLiteral("/pod.pit");
    ASSERT_FALSE(s.Zapisz(zly, false));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{kBladZapisu + zly});
    ASSERT_FALSE(s.Zapisz(zly, true));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1); // quiet
    EXPECT_EQ(s.cPlik(), plik);
    EXPECT_EQ(s.Dane()->Plik, plik);
    // The paths and the time must change only after a successful write; if they moved earlier, the
    // set would claim to be saved in a file that does not exist.
    EXPECT_EQ(s.Dane()->dataModyfikacji, data);

    // A value the serialiser refuses: the old file is not touched.
    s.Dane()->Nazwa = QString(QChar(0xD800));
    // 0xD800 is one half of a surrogate pair and is not a valid character on its own, so the text
    // cannot be encoded and the save fails before any file is replaced.
    EXPECT_FALSE(s.Zapisz(plik, true));
    // Without the valid name the next save would fail for the same reason as this one and never
    // reach the size limit.
    s.Dane()->Nazwa = QStringLiteral("Zestaw formularzy podatkowych");
    EXPECT_EQ(zawartosc(plik), stary);

    // The disk fills up while the new content is written.
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Files may now grow to 64 bytes only, fewer than a set needs. The hard limit is kept, since
    // an ordinary process could not raise it again afterwards.
    const struct rlimit maly = {64, limit.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Zapisz can handle.
    const auto sygnal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &maly), 0);
    // The result is only stored here and checked after the limit is lifted, because the limit
    // holds for the whole process, including test output sent to a file.
    const bool zapisano = s.Zapisz(plik, true);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, sygnal);
    EXPECT_FALSE(zapisano);
    EXPECT_EQ(zawartosc(plik), stary);
    // The wildcard would also match a temporary file named after the set and left behind by the
    // interrupted write.
    EXPECT_EQ(QDir(katalog.path()).entryList({QStringLiteral("zestaw.pit*")}, QDir::Files),
              QStringList{QStringLiteral("zestaw.pit")});
    EXPECT_TRUE(s.saZmiany());

    // Only the written file is in the recently-used list.
    const auto ostatnie = ostatniePliki(QStringLiteral(".pit"));
    ASSERT_EQ(ostatnie.size(), 1u);
    EXPECT_EQ(ostatnie[0].sciezka, plik);
}

TEST_F(SerializatorPlikTest, FolderWithoutWritePermission)
{
    nowyZestaw();
    const QString folder = sciezka(QStringLiteral("tylko-odczyt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plik = folder + QStringLiteral("/zestaw.pit");
    // Saved while the folder is still writable, so that there is an old file whose bytes must
    // survive the refused save.
    ASSERT_TRUE(s.Zapisz(plik, true));
    const QByteArray stary = zawartosc(plik);
    oAktywneZestawienie()->aFormularzDane.front()->P(20, Decimal(7));
    // QTemporaryDir makes a folder open to its owner alone. Another user must be able to pass
    // through it, or the save would be refused there and not at the folder under test.
    ASSERT_EQ(::chmod(QFile::encodeName(katalog.path()).constData(), 0755), 0);
    // 0555 still allows listing and reading, but no entry can be created, renamed or removed in
    // the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // 0: refused with the message, 1: written, 2: no unprivileged user.
    const auto zapisz = [&]() -> int {
        const int przed = dialogi.texts(DialogKind::Failure).size();
        if (s.Zapisz(plik, false))
            return 1;
        // The count is compared with the one taken before the save, so exactly one new message is
        // required. A refusal with no message, several messages or another text gives 3.
        return dialogi.texts(DialogKind::Failure).size() == przed + 1 &&
                       dialogi.texts(DialogKind::Failure).last() == kBladZapisu + plik
                   ? 0
                   : 3;
    };
    int wynik = 0;
    if (::geteuid() == 0) {
        // Permissions do not bind root: the save runs as an ordinary user.
        wynik = exitStatus(spawn([&]() -> int {
            // Giving up root cannot be undone, so this happens in a child process and the outcome
            // comes back as its exit status. The group is changed first, because after setuid the
            // process has no right to change it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 2;
            return zapisz();
        }));
    } else {
        wynik = zapisz();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Decided only now, when the folder's mode is already restored, so that the temporary
    // directory can be removed even if the test is skipped.
    if (wynik == 2)
        GTEST_SKIP() << "no unprivileged user to run the save as";
    EXPECT_EQ(wynik, 0);
    EXPECT_EQ(zawartosc(plik), stary);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("zestaw.pit")});
}
