/*
 * Checks how the program folder is settled and how the .pit type is registered, by reading the
 * MIME file, the desktop entry and the recorded program starts. REJESTRUJ settles KatalogProgramu
 * first and registers with the result; zarejestrujTypPit is also called directly, with made-up
 * paths, because only it returns the outcome for each file. Settings and data lie in the fixture's
 * temporary folder, so each test begins with nothing registered.
 */
#include "annual/shell/startup/REJESTRUJ.h"

#include "StartTestu.h"

#include "annual/profile/YearProfile.h"
#include "suite/functions/Registry.h"

namespace kl {
namespace {

using Stan = RejestracjaPit::Stan;

class RejestrujTest : public test::StartTestu {
protected:
    // Stores the key without the trailing backslash; key paths are compared without regard to it.
    void instPath(const QString &folder)
    {
        ASSERT_TRUE(SETREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Wertola Borealii"),
                                QStringLiteral("InstPath"), folder));
    }
    QString wpis() const { return tresc(plikProgramuPit(2024)); }
};

TEST_F(RejestrujTest, StartedFromItsOwnFolderTheAssociationPointsThere)
{
    const QString program = folder(QStringLiteral("Kalmir"));
    plik(program + QStringLiteral("/Kalmir2024"));
    KatalogProgramu() = program;
    REJESTRUJ();
    EXPECT_EQ(KatalogProgramu(), program);

    const QString typ = tresc(plikTypuPit());
    EXPECT_TRUE(typ.contains(QStringLiteral("<mime-type type=\"application/x-kalmir-pit\">")))
        << typ.toStdString();
    EXPECT_TRUE(typ.contains(QStringLiteral("<glob pattern=\"*.pit\"/>")));
    EXPECT_TRUE(typ.contains(
        QStringLiteral("<comment>Zestaw Deklaracji Podatkowych Programu Kalmir 2024</comment>")));

    const QString w = wpis();
    EXPECT_TRUE(w.startsWith(QStringLiteral("[Desktop Entry]\n"))) << w.toStdString();
    // Program and folder are quoted, but %f is not: the desktop entry format allows no field code
    // inside quotes, and the desktop puts the opened file in its place.
    EXPECT_TRUE(w.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("/Kalmir2024\" \"") +
                           program + QStringLiteral("\" %f\n")))
        << w.toStdString();
    EXPECT_TRUE(w.contains(QStringLiteral("\nMimeType=application/x-kalmir-pit;\n")));
    EXPECT_TRUE(w.contains(QStringLiteral("\nName=Kalmir 2024\n")));
}

TEST_F(RejestrujTest, FilesAreWrittenOnceAndAgainOnlyWhenTheProgramMoved)
{
    // Must come before PATH is read and before the first registration: it makes the two tools
    // findable, and without them no start would be recorded.
    narzedziaPulpitu();
    const QString bin = QString::fromLocal8Bit(qgetenv("PATH"));
    const RejestracjaPit pierwsza =
        zarejestrujTypPit(QStringLiteral("/opt/k/Kalmir2024"), QStringLiteral("/opt/k"), 2024);
    EXPECT_EQ(pierwsza.typ, Stan::Zapisana);
    EXPECT_EQ(pierwsza.program, Stan::Zapisana);
    // One tool start for each file that changed, the MIME database first.
    ASSERT_EQ(uruchomione.size(), 2u);
    EXPECT_EQ(uruchomione[0].first, bin + QStringLiteral("/update-mime-database"));
    EXPECT_EQ(uruchomione[0].second, QStringList{katalogDanychUzytkownika() + QStringLiteral("/mime")});
    EXPECT_EQ(uruchomione[1].first, bin + QStringLiteral("/update-desktop-database"));
    EXPECT_EQ(uruchomione[1].second,
              QStringList{katalogDanychUzytkownika() + QStringLiteral("/applications")});

    // The time stamp helps show that BezZmian means no write at all, not a second write of the
    // same content.
    const QDateTime zapis = QFileInfo(plikProgramuPit(2024)).lastModified();
    const RejestracjaPit druga =
        zarejestrujTypPit(QStringLiteral("/opt/k/Kalmir2024"), QStringLiteral("/opt/k"), 2024);
    EXPECT_EQ(druga.typ, Stan::BezZmian);
    EXPECT_EQ(druga.program, Stan::BezZmian);
    EXPECT_EQ(uruchomione.size(), 2u);
    EXPECT_EQ(QFileInfo(plikProgramuPit(2024)).lastModified(), zapis);

    const RejestracjaPit trzecia =
        zarejestrujTypPit(QStringLiteral("/srv/k/Kalmir2024"), QStringLiteral("/srv/k"), 2024);
    // The type file depends on the year but not on the path, so moving from /opt/k to /srv/k
    // rewrites only the desktop entry and adds one start, 2 + 1 = 3.
    EXPECT_EQ(trzecia.typ, Stan::BezZmian);
    EXPECT_EQ(trzecia.program, Stan::Zapisana);
    ASSERT_EQ(uruchomione.size(), 3u);
    EXPECT_TRUE(uruchomione[2].first.endsWith(QStringLiteral("/update-desktop-database")));
    EXPECT_TRUE(wpis().contains(QStringLiteral("Exec=\"/srv/k/Kalmir2024\" \"/srv/k\" %f")));

    // The year's program owns the type's description once it registers.
    const RejestracjaPit rok2023 =
        zarejestrujTypPit(QStringLiteral("/srv/k/Kalmir2023"), QStringLiteral("/srv/k"), 2023);
    EXPECT_EQ(rok2023.typ, Stan::Zapisana);
    EXPECT_TRUE(tresc(plikTypuPit()).contains(QStringLiteral("Programu Kalmir 2023")));
    EXPECT_TRUE(QFileInfo(plikProgramuPit(2023)).isFile());
}

TEST_F(RejestrujTest, MissingDesktopToolsAreNoFailure)
{
    // PATH names an empty folder, so neither tool can be found; the files still count as written
    // and no start is attempted.
    qputenv("PATH", folder(QStringLiteral("pusty")).toLocal8Bit());
    const RejestracjaPit r =
        zarejestrujTypPit(QStringLiteral("/opt/k/Kalmir2024"), QStringLiteral("/opt/k"), 2024);
    EXPECT_EQ(r.typ, Stan::Zapisana);
    EXPECT_EQ(r.program, Stan::Zapisana);
    EXPECT_TRUE(uruchomione.empty());
}

TEST_F(RejestrujTest, ExecArgumentsAreQuotedSoThePathCannotBecomeACommand)
{
    const QString program = QStringLiteral("/opt/A b/$HOME `x` \"q\" 100%/Kalmir2024");
    const QString katalog = QStringLiteral("/opt/A b/$HOME `x` \"q\" 100%");
    zarejestrujTypPit(program, katalog, 2024);
    // Two layers of escaping: quoting puts a backslash before $, ` and ", and the entry's string
    // format doubles it, so $HOME is stored with two backslashes in front. 100% becomes 100%%, or
    // the percent sign would begin a field code. The opening quote is left unclosed because the
    // text that follows differs for the two arguments.
    const QString oczekiwany = QStringLiteral("\"/opt/A b/\\\\$HOME \\\\`x\\\\` \\\\\"q\\\\\" 100%%");
    EXPECT_TRUE(wpis().contains(QStringLiteral("\nExec=") + oczekiwany + QStringLiteral("/Kalmir2024\" ") +
                                oczekiwany + QStringLiteral("\" %f\n")))
        << wpis().toStdString();

    // A line break would start a line of its own in the entry: not registered.
    const RejestracjaPit r =
        zarejestrujTypPit(QStringLiteral("/opt/x\nExec=zly/Kalmir2024"), QStringLiteral("/opt/x"), 2024);
    // The refusal is reported through typ, with program left at Pominieta. An unwritable data
    // folder gives the same pair, so the result does not tell the two causes apart.
    EXPECT_EQ(r.typ, Stan::Nieudana);
    EXPECT_EQ(r.program, Stan::Pominieta);
    EXPECT_FALSE(wpis().contains(QStringLiteral("zly")));
}

TEST_F(RejestrujTest, StartedElsewhereTheInstallationFolderFromTheRegistryIsTaken)
{
    const QString inst = folder(QStringLiteral("instalacja"));
    plik(inst + QStringLiteral("/Kalmir2024"));
    instPath(inst);
    const QString inny = folder(QStringLiteral("inny"));
    QDir::setCurrent(inny);
    // Neither the program folder nor the current folder holds the executable, which leaves
    // InstPath as the only way to find it.
    KatalogProgramu() = inny;
    REJESTRUJ();
    // The installation folder becomes the current one and is taken with a slash added, so joining
    // it with the name gives "//Kalmir2024" in Exec, which the file system reads as a single
    // slash.
    EXPECT_EQ(KatalogProgramu(), inst + QLatin1Char('/'));
    EXPECT_EQ(QDir::currentPath(), inst);
    EXPECT_TRUE(wpis().contains(QStringLiteral("Exec=\"") + inst + QStringLiteral("//Kalmir2024\" \"") +
                                inst + QStringLiteral("/\" %f")))
        << wpis().toStdString();
}

TEST_F(RejestrujTest, WithoutTheExecutableAnywhereNothingIsRegistered)
{
    const QString inny = folder(QStringLiteral("inny"));
    QDir::setCurrent(inny);
    // The pass without InstPath must come first, since the value stored by the second pass stays
    // in the registry for the rest of the test.
    for (const QString &inst : {QString(), folder(QStringLiteral("pusta_instalacja"))}) {
        if (!inst.isEmpty())
            instPath(inst);
        QDir::setCurrent(inny);
        KatalogProgramu() = inny;
        REJESTRUJ();
        // With an InstPath the start moves into that folder even though the executable is missing
        // there too, so the last fallback yields it and not the folder the test started in.
        const QString biezacy = inst.isEmpty() ? inny : inst;
        EXPECT_EQ(KatalogProgramu(), biezacy + QLatin1Char('/'));
        EXPECT_FALSE(QFileInfo::exists(plikTypuPit()));
        EXPECT_FALSE(QFileInfo::exists(plikProgramuPit(2024)));
    }
}

TEST_F(RejestrujTest, AnUnwritableDataFolderLeavesTheStartGoingOn)
{
    const QString program = folder(QStringLiteral("Kalmir"));
    plik(program + QStringLiteral("/Kalmir2024"));
    // A plain file stands where the data folder should be, so nothing can be created below it,
    // whatever rights the user running the test has.
    const QString zablokowany = sciezka(QStringLiteral("blokada"));
    plik(zablokowany);
    qputenv("XDG_DATA_HOME", zablokowany.toLocal8Bit());
    KatalogProgramu() = program;
    REJESTRUJ();
    EXPECT_EQ(KatalogProgramu(), program);
    // REJESTRUJ returns nothing, so the same registration is repeated directly to see its outcome.
    const RejestracjaPit r = zarejestrujTypPit(program + QStringLiteral("/Kalmir2024"), program, 2024);
    EXPECT_EQ(r.typ, Stan::Nieudana);
    EXPECT_EQ(r.program, Stan::Pominieta);
}

TEST_F(RejestrujTest, OlderYearsOnlyMakeSureOfTheProgramFolder)
{
    auto p2022 = YearProfile::dlaRoku(2022);
    ASSERT_TRUE(p2022);
    p2022->zamroz();
    const auto poprzedni = zainstalujProfil(p2022);
    const QString program = folder(QStringLiteral("Kalmir2022"));
    plik(program + QStringLiteral("/Kalmir2022"));
    KatalogProgramu() = program;
    REJESTRUJ();
    // The installed profile is shared by the whole process and gives REJESTRUJ its year, so the
    // former one is put back as soon as the call is done.
    zainstalujProfil(poprzedni);
    EXPECT_EQ(KatalogProgramu(), program);
    EXPECT_FALSE(QFileInfo::exists(plikTypuPit()));
    EXPECT_FALSE(QFileInfo::exists(plikProgramuPit(2022)));
}

} // namespace
} // namespace kl
