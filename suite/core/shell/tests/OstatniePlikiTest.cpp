// The desktop's recently-used list as the set writer and the open menu use it.
#include "suite/core/shell/OstatniePliki.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "testsupport/ChildProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kl;

namespace {

// Each test gets two fresh temporary folders: one becomes the user's data folder through
// XDG_DATA_HOME and receives the list, the other holds the files to be listed. Keeping them apart
// lets a test damage or lock the list's folder without touching those files.
class OstatniePlikiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running, so without a folder of its own a
        // test cannot reach the user's real list.
        ASSERT_TRUE(dane.isValid());
        ASSERT_TRUE(pliki.isValid());
        poprzedni = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dane.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", poprzedni); }

    // Makes a one-byte file and returns its path. A valid time becomes the file's last write,
    // which fixes the key the list will report; otherwise the last write stays the moment of
    // creation.
    QString plik(const QString &nazwa, const QDateTime &czas = {})
    {
        const QString sciezka = pliki.filePath(nazwa);
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte must reach the file before the time is set: written later, on close, it would
        // move the last write to the present.
        f.flush();
        if (czas.isValid())
            f.setFileTime(czas, QFileDevice::FileModificationTime);
        f.close();
        return sciezka;
    }

    QByteArray xbel() const
    {
        QFile f(plikOstatnich());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dane;
    QTemporaryDir pliki;
    QByteArray poprzedni;
};

} // namespace

TEST_F(OstatniePlikiTest, ListLivesUnderXdgDataHome)
{
    EXPECT_EQ(plikOstatnich(), dane.path() + QStringLiteral("/recently-used.xbel"));
    // A relative path is not a valid XDG_DATA_HOME, so the default under the home folder applies.
    qputenv("XDG_DATA_HOME", "wzgledny");
    EXPECT_EQ(plikOstatnich(), QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"));
}

TEST_F(OstatniePlikiTest, AddedFilesAreListedWithNameAndTimeKey)
{
    const QDateTime czas(QDate(2025, 3, 2), QTime(14, 5, 9));
    const QString a = plik(QStringLiteral("Żółty zestaw.pit"), czas);
    // The extension is in capitals: the search for ".pit" below must find it too.
    const QString b = plik(QStringLiteral("inny.PIT"));
    const QString c = plik(QStringLiteral("notatka.txt"));
    EXPECT_TRUE(dodajOstatniPlik(a, QStringLiteral("Kalmir 2024")));
    EXPECT_TRUE(dodajOstatniPlik(b));
    EXPECT_TRUE(dodajOstatniPlik(c));
    // Saving again renews the one entry.
    EXPECT_TRUE(dodajOstatniPlik(a, QStringLiteral("Kalmir 2024")));

    const std::vector<OstatniPlik> wpisy = ostatniePliki(QStringLiteral(".pit"));
    // Four saves of three files: the .txt falls out by its extension, and the file saved first and
    // again last still stands first, so a renewal keeps the entry's place.
    ASSERT_EQ(wpisy.size(), 2u);
    EXPECT_EQ(wpisy[0].nazwa, QStringLiteral("Żółty zestaw.pit"));
    EXPECT_EQ(wpisy[0].sciezka, a);
    // Month, day and time parts are padded to two digits (3 becomes 03, 9 becomes 09); without
    // that the keys would not sort as text.
    EXPECT_EQ(wpisy[0].klucz, QStringLiteral("20250302 14:05:09"));
    EXPECT_EQ(wpisy[1].nazwa, QStringLiteral("inny.PIT"));
    EXPECT_EQ(ostatniePliki(QStringLiteral(".txt")).size(), 1u);

    const QByteArray xml = xbel();
    // The path has a space and Polish letters, so the list is searched for its percent-encoded
    // form.
    EXPECT_TRUE(xml.contains(QUrl::fromLocalFile(a).toEncoded())) << xml.constData();
    EXPECT_TRUE(xml.contains("application/x-kalmir-pit"));
    EXPECT_TRUE(xml.contains("<desc>Kalmir 2024</desc>"));
    EXPECT_TRUE(xml.contains("count=\"2\""));
    // The trailing space in the pattern keeps elements of the bookmark namespace, such as
    // bookmark:applications, out of the count.
    EXPECT_EQ(xml.count("<bookmark "), 3);
}

TEST_F(OstatniePlikiTest, FileGoneIsLeftOut)
{
    const QString a = plik(QStringLiteral("a.pit"));
    const QString b = plik(QStringLiteral("b.pit"));
    ASSERT_TRUE(dodajOstatniPlik(a));
    ASSERT_TRUE(dodajOstatniPlik(b));
    // Only the file goes; its entry is still in the list, so the omission has to happen when the
    // list is read.
    QFile::remove(a);
    const auto wpisy = ostatniePliki(QStringLiteral(".pit"));
    ASSERT_EQ(wpisy.size(), 1u);
    EXPECT_EQ(wpisy[0].sciezka, b);
}

TEST_F(OstatniePlikiTest, OtherApplicationsEntriesStay)
{
    QFile f(plikOstatnich());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString obcy = plik(QStringLiteral("obcy.pit"));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\""
            " xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <bookmark href=\"" +
            QUrl::fromLocalFile(obcy).toEncoded() +
            "\" added=\"2020-01-01T00:00:00Z\" modified=\"2020-01-01T00:00:00Z\" "
            "visited=\"2020-01-01T00:00:00Z\">\n"
            "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
            "<bookmark:applications><bookmark:application name=\"edytor\" exec=\"&apos;edytor %u&apos;\""
            " modified=\"2020-01-01T00:00:00Z\" count=\"7\"/></bookmark:applications></metadata></info>\n"
            "  </bookmark>\n"
            "  <bookmark href=\"https://example.invalid/strona.pit\" added=\"2020-01-01T00:00:00Z\"/>\n"
            "</xbel>\n");
    f.close();
    ASSERT_TRUE(dodajOstatniPlik(plik(QStringLiteral("nasz.pit"))));
    const QByteArray xml = xbel();
    // The foreign entry must keep its application and its count of 7: saving a different file
    // renews nothing in it.
    EXPECT_TRUE(xml.contains("name=\"edytor\""));
    EXPECT_TRUE(xml.contains("count=\"7\""));
    EXPECT_TRUE(xml.contains("https://example.invalid/strona.pit"));
    // A web address is no file of the list.
    const auto wpisy = ostatniePliki(QStringLiteral(".pit"));
    ASSERT_EQ(wpisy.size(), 2u);
    EXPECT_EQ(wpisy[0].nazwa, QStringLiteral("obcy.pit"));
    EXPECT_EQ(wpisy[1].nazwa, QStringLiteral("nasz.pit"));
}

TEST_F(OstatniePlikiTest, DamagedListIsNeitherReadNorOverwritten)
{
    QFile f(plikOstatnich());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xbel><bookmark href=");
    f.close();
    EXPECT_FALSE(dodajOstatniPlik(plik(QStringLiteral("a.pit"))));
    // Byte for byte the same: a list that cannot be parsed is left alone, not replaced by a fresh
    // one that would lose whatever it held.
    EXPECT_EQ(xbel(), QByteArray("<xbel><bookmark href="));
    EXPECT_TRUE(ostatniePliki(QStringLiteral(".pit")).empty());
}

TEST_F(OstatniePlikiTest, ExternalEntitiesAreNotFollowed)
{
    const QString tajny = plik(QStringLiteral("tajny.txt"));
    QFile f(plikOstatnich());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE xbel [<!ENTITY e SYSTEM \"" +
            QUrl::fromLocalFile(tajny).toEncoded() +
            "\">]>\n<xbel version=\"1.0\"><bookmark href=\"file:///x&e;.pit\"/></xbel>\n");
    f.close();
    EXPECT_TRUE(ostatniePliki(QStringLiteral(".pit")).empty());
}

TEST_F(OstatniePlikiTest, UnwritableListFolderFailsAndKeepsTheList)
{
    // A list folder that cannot be made.
    const QString zablokowany = plik(QStringLiteral("zwykly plik"));
    // A regular file stands where the data folder should be, so no list can be made below it.
    qputenv("XDG_DATA_HOME", zablokowany.toUtf8());
    EXPECT_FALSE(dodajOstatniPlik(plik(QStringLiteral("a.pit"))));
    qputenv("XDG_DATA_HOME", dane.path().toUtf8());

    ASSERT_TRUE(dodajOstatniPlik(plik(QStringLiteral("a.pit"))));
    const QByteArray przed = xbel();
    const QString b = plik(QStringLiteral("b.pit"));
    // 0555 takes write permission from the folder, not from the list in it: no file can be
    // created, renamed or removed there.
    ASSERT_EQ(::chmod(QFile::encodeName(dane.path()).constData(), 0555), 0);
    int wynik = 0; // 0 refused, 1 written, 2 no unprivileged user
    if (::geteuid() == 0) {
        // Permissions do not bind root: the entry is added as an ordinary user.
        wynik = kl::test::exitStatus(kl::test::spawn([&]() -> int {
            // The group goes first: once the user is no longer root, the process may not change
            // its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 2;
            return dodajOstatniPlik(b) ? 1 : 0;
        }));
    } else {
        wynik = dodajOstatniPlik(b) ? 1 : 0;
    }
    ::chmod(QFile::encodeName(dane.path()).constData(), 0755);
    // The folder is writable again by now, so the early return of GTEST_SKIP does not keep
    // QTemporaryDir from deleting it.
    if (wynik == 2)
        GTEST_SKIP() << "no unprivileged user to write as";
    EXPECT_EQ(wynik, 0);
    EXPECT_EQ(xbel(), przed);
}
