#include "StartTestu.h"

#include "basics/years/DaneRoczne.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

const QString kTytulWspolnika = QStringLiteral("Wertola \"Borealii\" - Firma [Nowe dane właściciela]");

} // namespace

TEST_F(StartTest, TheNewYearRunWinsOverTheCompanyEditorAndStartsTheServer)
{
    const int kod = uruchom({QStringLiteral("-u"), QStringLiteral("-e")});
    EXPECT_EQ(kod, 0);
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("0")});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("nowyRok:") + QString::number(biezacyRok())));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("edycjaFirmy")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("URUCHOM:") + program() + QStringLiteral("/Serwer")));
    EXPECT_EQ(m_dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Zakończono tworzenie danych.")});
    // The server gets the firm: the lock was let go before it started.
    EXPECT_FALSE(m_z.blokadaPrzyUruchomieniu);
    EXPECT_FALSE(m_z.bylo(QStringLiteral("okno:create")));
    EXPECT_FALSE(ladowanieRozpoczete());
}

TEST_F(StartTest, ANewYearNotCreatedStartsNoServerAndStillEndsWithZero)
{
    m_z.nowyRokUdany = false;
    EXPECT_EQ(uruchom({QStringLiteral("-u")}), 0);
    EXPECT_TRUE(m_dialogi.texts(DialogKind::Notice).isEmpty());
    for (const QString &w : m_z.wywolania)
        EXPECT_FALSE(w.startsWith(QStringLiteral("URUCHOM:"))) << w.toStdString();
}

TEST_F(StartTest, TheCompanyEditorAloneEndsWithZeroWithoutTheMainWindow)
{
    EXPECT_EQ(uruchom({QStringLiteral("-e")}), 0);
    EXPECT_TRUE(m_z.bylo(QStringLiteral("edycjaFirmy")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("okno:create")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("petla")));
}

TEST_F(StartTest, MaintenanceOnlyEndsAfterTheMaintenanceWhenTheYearFolderExists)
{
    utworzRok(biezacyRok());
    EXPECT_EQ(uruchom({QStringLiteral("-x")}), 0);
    EXPECT_TRUE(m_z.bylo(QStringLiteral("indeksowanie")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("okno:create")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("petla")));
}

TEST_F(StartTest, MaintenanceOnlyWithoutTheYearFolderIsANormalFirstStart)
{
    EXPECT_EQ(uruchom({QStringLiteral("-x")}), 0);
    EXPECT_TRUE(m_z.bylo(QStringLiteral("pierwszyStart")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("nowyRok:") + QString::number(biezacyRok())));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("okno:create")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("petla")));
    EXPECT_FALSE(ladowanieRozpoczete());
}

TEST_F(StartTest, TheNormalStartRunsItsStepsInOrder)
{
    utworzRok(biezacyRok());
    EXPECT_EQ(uruchom({QString(), QString(), QStringLiteral("7")}), 0);
    EXPECT_EQ(m_z.wywolania,
              (QStringList{QStringLiteral("noweOkno:7"), QStringLiteral("sprawdzWersje"),
                           QStringLiteral("indeksowanie"), QStringLiteral("okno:create"),
                           QStringLiteral("okno:show"), QStringLiteral("okno:invalidateRect"),
                           QStringLiteral("watek"), QStringLiteral("petla"), QStringLiteral("okno:destroy"),
                           QStringLiteral("zakonczenieFormularza"), QStringLiteral("deindeksowanie:0")}));
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("0")});
    EXPECT_TRUE(ladowanieRozpoczete());
    EXPECT_EQ(ostatniNapisLadowania(), QStringLiteral("Przygotowywanie do uruchomienia"));
    EXPECT_TRUE(publiczne().GOkno.isNull());
}

TEST_F(StartTest, DiagnosticsAndTheLocalCopyMakeTheMaintenanceQuick)
{
    for (const char *przelacznik : {"-d", "-i"}) {
        utworzRok(biezacyRok());
        m_z.wywolania.clear();
        wyzerujZakonczenie();
        uruchom({QString::fromLatin1(przelacznik)});
        EXPECT_TRUE(m_z.bylo(QStringLiteral("indeksowanie:quick"))) << przelacznik;
        // Diagnostics on: no close-down of the database at the end.
        EXPECT_EQ(m_z.bylo(QStringLiteral("deindeksowanie:0")), QByteArray(przelacznik) == "-i")
            << przelacznik;
        zamknijWszystkieTabele();
    }
}

TEST_F(StartTest, ARememberedYearWithoutItsFolderGivesWayToTheLatestYearWithData)
{
    utworzRok(2019);
    utworzRok(2021);
    utworzRok(biezacyRok() + 1); // a later year does not count
    QDir().mkpath(korzen());
    QFile ini(korzen() + QStringLiteral("Ustawienia.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Program]\nRokKsiegowy=2023\n");
    ini.close();

    uruchom({});
    EXPECT_EQ(publiczne().RokKsiegowy, 2021);
    EXPECT_EQ(publiczne().KatalogDanych, korzen() + QStringLiteral("2021/"));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("indeksowanie")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("pierwszyStart")));
    // The year opened is remembered for the next start.
    EXPECT_EQ(zapamietanyRok(), 2021);
}

TEST_F(StartTest, OnlyLaterYearsCountAsNoDataAndGoToTheFirstStart)
{
    utworzRok(biezacyRok() + 1);
    m_z.wyborPierwszegoStartu = 2;
    uruchom({});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("pierwszyStart")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("odtworzenie")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("indeksowanie")));
}

TEST_F(StartTest, TheFirstStartClosedWithoutAChoiceEndsWithOne)
{
    m_z.wyborPierwszegoStartu = 3;
    EXPECT_EQ(uruchom({}), 1);
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("1")});
    EXPECT_FALSE(m_z.bylo(QStringLiteral("okno:create")));
    EXPECT_FALSE(QFileInfo::exists(OPCJERDZENIA::plikDomyslny()));
}

TEST_F(StartTest, TheOfficeModeSkipsTheUpdateCheckAndTheFirstStartDialog)
{
    uruchom({QStringLiteral("-f"), QStringLiteral("/srv/biuro/firma"), QString()});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("checkOut:/srv/biuro/firma")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("sprawdzWersje")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("pierwszyStart")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("nowyRok:") + QString::number(biezacyRok())));
    EXPECT_EQ(publiczne().gFirmaZrodloParametr, QStringLiteral("/srv/biuro/firma"));
}

TEST_F(StartTest, OnlyASoleTraderWithoutOwnersGetsTheOwnerEditorBeforeTheWindowShows)
{
    struct Przypadek {
        const char *forma;
        int wspolnikow;
        bool edytor;
    };
    for (const Przypadek &p : {Przypadek{"F", 0, true}, Przypadek{"F", 1, false}, Przypadek{"P", 0, false}}) {
        QDir(korzen()).removeRecursively();
        zapiszFirme(biezacyRok(), QString::fromLatin1(p.forma), p.wspolnikow);
        m_z.wywolania.clear();
        wyzerujZakonczenie();
        uruchom({});
        const int edytor = m_z.wywolania.indexOf(QStringLiteral("edycjaWspolnikow:") + kTytulWspolnika);
        EXPECT_EQ(edytor >= 0, p.edytor) << p.forma << p.wspolnikow;
        if (p.edytor) {
            EXPECT_LT(edytor, m_z.wywolania.indexOf(QStringLiteral("okno:show")));
        }
        zamknijWszystkieTabele();
    }
}

TEST_F(StartTest, OnlyASystemScalingAboveTheProgramsAsks)
{
    struct Przypadek {
        double system;
        double program;
        bool pyta;
    };
    for (const Przypadek &p :
         {Przypadek{1.5, 100, true}, Przypadek{1.0, 125, false}, Przypadek{1.25, 125, false}}) {
        utworzRok(biezacyRok());
        m_z = Zapis{};
        m_z.skalaSystemu = p.system;
        m_z.skalaProgramu = p.program;
        wyzerujZakonczenie();
        ScriptedDialogs dialogi;
        if (p.pyta)
            dialogi.answer(true);
        uruchom({});
        const QStringList pytania = dialogi.texts(DialogKind::Question);
        if (p.pyta) {
            EXPECT_EQ(pytania,
                      QStringList{QStringLiteral("W systemie ustawione jest skalowanie 150% natomiast w "
                                                 "programie ustawione jest skalowanie 100%.\r\n\r\nCzy "
                                                 "chcesz zmienić ustawienia teraz?")});
            EXPECT_TRUE(m_z.bylo(QStringLiteral("oknoOpcji:Wygląd")));
        } else {
            EXPECT_TRUE(pytania.isEmpty()) << p.system << " " << p.program;
        }
        zamknijWszystkieTabele();
    }
}

TEST_F(StartTest, ASingleUserStartAgainstAnSqlServerIsRefusedWithOne)
{
    m_z.sqlLokalny = true;
    EXPECT_EQ(uruchom({}), 1);
    EXPECT_EQ(m_dialogi.texts(DialogKind::Failure), QStringList{komunikatOdmowySql()});
    EXPECT_TRUE(komunikatOdmowySql().startsWith(
        QStringLiteral("Nie można uruchomić wersji jednostanowiskowej, ponieważ serwer programu")));
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("1")});
    EXPECT_FALSE(m_z.bylo(QStringLiteral("okno:create")));
    // A failed start saves no options.
    EXPECT_FALSE(QFileInfo::exists(OPCJERDZENIA::plikDomyslny()));
}

TEST_F(StartTest, TheOfficeModeAndTheCompanyEditorAreNotRefusedForSql)
{
    m_z.sqlLokalny = true;
    EXPECT_EQ(uruchom({QStringLiteral("-e")}), 0);
    EXPECT_TRUE(m_dialogi.texts(DialogKind::Failure).isEmpty());
}

TEST_F(StartTest, ARenamedExecutableGetsANoticeAndTheStartGoesOn)
{
    utworzRok(biezacyRok());
    m_z.plik = QStringLiteral("wertola-stara");
    uruchom({});
    EXPECT_EQ(
        m_dialogi.texts(DialogKind::Notice),
        QStringList{QStringLiteral("Zmieniono nazwę pliku wykonywalnego na \"wertola-stara\".\r\n\r\n"
                                   "Zmiana może zaburzyć działanie programu oraz możliwość zainstalowania "
                                   "uaktualnień.\r\n\r\nProszę zmienić nazwę pliku wykonywalnego na "
                                   "\"wertola\".")});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("petla")));
}

TEST_F(StartTest, TheOfficeSourceIsTracedWithoutItsPassword)
{
    uruchom({QStringLiteral("-f"), QStringLiteral("ftp://biuro:Tajne#1@ftp.example.pl/firmy/abc"),
             QStringLiteral("-d")});
    const QStringList linie = DIAGNOSTYKA().linie();
    for (const QString &l : linie)
        EXPECT_FALSE(l.contains(QStringLiteral("Tajne"))) << l.toStdString();
    EXPECT_TRUE(linie.contains(
        QStringLiteral("zapamietaj firme parametr: ftp://biuro:***@ftp.example.pl/firmy/abc")));
    EXPECT_TRUE(linie.contains(QStringLiteral("uruchamiam [-f ftp://biuro:***@ftp.example.pl/firmy/abc]")));
    // The check-out itself gets the source as given.
    EXPECT_TRUE(m_z.bylo(QStringLiteral("checkOut:ftp://biuro:Tajne#1@ftp.example.pl/firmy/abc")));
}

TEST_F(StartTest, ARestoredFirmOpensOnItsLatestYear)
{
    m_z.wyborPierwszegoStartu = 2;
    uslugiStartu().odtworzenie = [this] {
        m_z.wywolania << QStringLiteral("odtworzenie");
        utworzRok(2020);
        utworzRok(2022);
    };
    uruchom({});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("odtworzenie")));
    EXPECT_EQ(publiczne().RokKsiegowy, 2022);
    EXPECT_EQ(publiczne().KatalogDanych, korzen() + QStringLiteral("2022/"));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("petla")));
}

TEST_F(StartTest, TheNetworkVersionTracesItselfTakesNoLockAndIsNotRefusedForSql)
{
    m_z.sqlLokalny = true;
    QStringList uslugi;
    uslugiStartu().uslugaZewnetrzna = [&uslugi](const QString &u) { uslugi << u; };
    uslugiStartu().oknoLogowania = [this] { m_z.wywolania << QStringLiteral("logowanie"); };
    // The line is written when diagnostics are on already: -d switches them
    // on only later, in the initialisation.
    DIAGNOSTYKA().wlacz(true);
    EXPECT_EQ(uruchom({QStringLiteral("-n")}), 0);
    EXPECT_TRUE(publiczne().wersjaSieciowa);
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains(QStringLiteral("Wersja sieciowa")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("logowanie")));
    EXPECT_TRUE(m_dialogi.texts(DialogKind::Failure).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(korzen() + QStringLiteral("Kontrola.dbf")));
    EXPECT_TRUE(uslugi.contains(QStringLiteral("LOGOWANIE:wyloguj")));
}

TEST_F(StartTest, TheNewYearRunCreatesTheFirmThroughItsEditor)
{
    przywrocUslugiStartu();
    const auto nowyRok = uslugiStartu().nowyRok;
    zainstalujZapis();
    uslugiStartu().nowyRok = nowyRok;
    // The user fills the new firm's editor in and saves it.
    QTimer wypelnij;
    wypelnij.setInterval(5);
    QObject::connect(&wypelnij, &QTimer::timeout, [&wypelnij] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Tworzenie nowej firmy")) {
                wypelnij.stop();
                w->findChildren<QLineEdit *>().first()->setText(QStringLiteral("Nowa Firma"));
                for (QPushButton *b : w->findChildren<QPushButton *>()) {
                    if (b->text() == QStringLiteral("Zapisz"))
                        b->click();
                }
            }
        }
    });
    wypelnij.start();
    bezpiecznik();
    EXPECT_EQ(uruchom({QStringLiteral("-u")}), 0);
    EXPECT_TRUE(QFileInfo(korzen() + QString::number(biezacyRok())).isDir());
    EXPECT_EQ(m_dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Zakończono tworzenie danych.")});
    EXPECT_TRUE(m_z.bylo(QStringLiteral("URUCHOM:") + program() + QStringLiteral("/Serwer")));
    otworzKontekstFirmy();
    DaneFirmy d;
    ASSERT_TRUE(DaneFirmy::wczytaj(d));
    EXPECT_EQ(d.nazwa, QStringLiteral("Nowa Firma"));
}

TEST_F(StartTest, TheSoleTradersOwnerIsEnteredInTheRealEditor)
{
    zapiszFirme(biezacyRok(), QStringLiteral("F"));
    przywrocUslugiStartu();
    const auto edycja = uslugiStartu().edycjaWspolnikow;
    zainstalujZapis();
    uslugiStartu().edycjaWspolnikow = edycja;
    QString tytul;
    // Events are served before the editor opens too: look until it is up.
    QTimer wypelnij;
    wypelnij.setInterval(5);
    QObject::connect(&wypelnij, &QTimer::timeout, [&tytul, &wypelnij] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->windowTitle().endsWith(QStringLiteral(" [Nowe dane właściciela]")))
                continue;
            tytul = w->windowTitle();
            const QList<QLineEdit *> pola = w->findChildren<QLineEdit *>();
            pola[0]->setText(QStringLiteral("Kowalski"));
            pola[1]->setText(QStringLiteral("Jan"));
            kl::test::saveSnapshot(w, QStringLiteral("wertola/nowe-dane-wlasciciela"));
            wypelnij.stop();
            for (QPushButton *b : w->findChildren<QPushButton *>()) {
                if (b->text() == QStringLiteral("Zapisz"))
                    b->click();
            }
        }
    });
    wypelnij.start();
    bezpiecznik();
    uruchom({});
    EXPECT_EQ(tytul, kTytulWspolnika);
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 1);
    EXPECT_TRUE(m_z.bylo(QStringLiteral("petla")));
}
