#pragma once

// What the start-up tests share: a program folder of their own, the user's
// settings in it, scripted dialogs, and every service that would open a
// real window, loop or process replaced by a recorder.
#include "accounting/company/DaneFirmy.h"
#include "accounting/company/KontekstFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/BlokadaKontroli.h"
#include "accounting/shell/start/HakiProgramu.h"
#include "accounting/shell/start/MAIN.h"
#include "accounting/shell/start/UslugiStartu.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/Processes.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kl::wertola::test {

struct Zapis {
    QStringList wywolania;
    QStringList zakonczenia; // exit codes asked of the process end, as text
    int wyborPierwszegoStartu = 1;
    bool nowyRokUdany = true;
    bool sqlLokalny = false;
    double skalaSystemu = 1.0;
    double skalaProgramu = 100;
    QString plik = QStringLiteral("wertola");
    QString tytul = QStringLiteral("Wertola \"Borealii\" - Firma");
    QList<std::chrono::milliseconds> pauzy;
    bool blokadaPrzyUruchomieniu = true;

    bool bylo(const QString &w) const { return wywolania.contains(w); }
};

class OknoTestowe : public OknoStartu {
public:
    explicit OknoTestowe(Zapis &z) : m_z(z) {}
    void create() override { m_z.wywolania << QStringLiteral("okno:create"); }
    void show() override { m_z.wywolania << QStringLiteral("okno:show"); }
    void invalidateRect() override { m_z.wywolania << QStringLiteral("okno:invalidateRect"); }
    QString title() const override { return m_z.tytul; }
    void destroy() override { m_z.wywolania << QStringLiteral("okno:destroy"); }
    QWidget *widget() const override { return nullptr; }

private:
    Zapis &m_z;
};

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_katalog.isValid());
        m_poprzedniKatalog = QDir::currentPath();
        qputenv("XDG_CONFIG_HOME", (m_katalog.path() + QStringLiteral("/konfiguracja")).toUtf8());
        qputenv("WERTOLA_KATALOG", program().toUtf8());
        QDir().mkpath(program());
        wyzerujZakonczenie();
        przywrocUslugiStartu();
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
        publiczne().wersjaSieciowa = false;
        publiczne().gFirma.clear();
        publiczne().KatalogKorzenia.clear();
        publiczne().KatalogDanych.clear();
        APPSYS();
        zainstalujAPPQUIT();
        zainstalujZapis();
        m_uruchamiacz = ustawUruchamiacz([this](const QString &program, const QStringList &) {
            m_z.wywolania << QStringLiteral("URUCHOM:") + program;
            m_z.blokadaPrzyUruchomieniu = BlokadaKontroli::zalozona();
            return true;
        });
    }

    void TearDown() override
    {
        ustawUruchamiacz(m_uruchamiacz);
        zamknijWszystkieTabele();
        zamknijKontekstFirmy();
        przywrocUslugiStartu();
        wyzerujZakonczenie();
        DIAGNOSTYKA().wlacz(false);
        publiczne().wersjaSieciowa = false;
        publiczne().gFirma.clear();
        QDir::setCurrent(m_poprzedniKatalog);
        qunsetenv("WERTOLA_KATALOG");
    }

    void zainstalujZapis()
    {
        UslugiStartu &u = uslugiStartu();
        Zapis &z = m_z;
        u.noweOkno = [&z](const QString &kolor) -> std::unique_ptr<OknoStartu> {
            z.wywolania << QStringLiteral("noweOkno:") + kolor;
            return std::make_unique<OknoTestowe>(z);
        };
        u.petlaGlowna = [&z] { z.wywolania << QStringLiteral("petla"); };
        u.watekStartowy = [&z] { z.wywolania << QStringLiteral("watek"); };
        u.pierwszyStart = [&z] {
            z.wywolania << QStringLiteral("pierwszyStart");
            if (z.wyborPierwszegoStartu == 3)
                APPQUIT(1);
            return z.wyborPierwszegoStartu;
        };
        u.indeksowanie = [&z](bool quick) {
            z.wywolania << (quick ? QStringLiteral("indeksowanie:quick") : QStringLiteral("indeksowanie"));
        };
        u.odtworzenie = [&z] { z.wywolania << QStringLiteral("odtworzenie"); };
        u.nowyRok = [&z](int rok) {
            z.wywolania << QStringLiteral("nowyRok:") + QString::number(rok);
            return z.nowyRokUdany;
        };
        u.edycjaFirmy = [&z] { z.wywolania << QStringLiteral("edycjaFirmy"); };
        u.edycjaWspolnikow = [&z](const QString &t) {
            z.wywolania << QStringLiteral("edycjaWspolnikow:") + t;
        };
        u.sprawdzWersje = [&z] { z.wywolania << QStringLiteral("sprawdzWersje"); };
        u.sqlNaSerwerzeLokalnym = [&z] { return z.sqlLokalny; };
        u.sqlSkonfigurowany = [] { return false; };
        u.skalaSystemu = [&z] { return z.skalaSystemu; };
        u.skalaProgramu = [&z] { return z.skalaProgramu; };
        u.oknoOpcji = [&z](const QString &s) { z.wywolania << QStringLiteral("oknoOpcji:") + s; };
        u.plikWykonywalny = [&z] { return z.plik; };
        u.katalogWykonywalnego = [] { return QString(); };
        u.checkOut = [&z](const QString &zrodlo, bool lokalna) {
            z.wywolania << QStringLiteral("checkOut:") + zrodlo +
                               (lokalna ? QStringLiteral(":i") : QString());
        };
        u.checkIn = [&z] { z.wywolania << QStringLiteral("checkIn"); };
        u.odswiezSciezkiBiura = [] { publiczne().KatalogKorzenia = publiczne().KatalogProgramu + "/Dane/"; };
        u.deindeksowanie = [&z](int kod) {
            z.wywolania << QStringLiteral("deindeksowanie:") + QString::number(kod);
        };
        u.kopiaBezpieczenstwa = [&z] { z.wywolania << QStringLiteral("BackUp"); };
        u.zakonczProces = [&z](int kod) { z.zakonczenia << QString::number(kod); };
        u.zakonczenieFormularza = [&z] { z.wywolania << QStringLiteral("zakonczenieFormularza"); };
        u.czekaj = [&z](std::chrono::milliseconds ms) { z.pauzy << ms; };
    }

    QString program() const { return m_katalog.path() + QStringLiteral("/program"); }
    QString korzen() const { return program() + QStringLiteral("/Dane/"); }
    static int biezacyRok() { return QDate::currentDate().year(); }

    void utworzRok(int rok) { ASSERT_TRUE(QDir().mkpath(korzen() + QString::number(rok))); }

    // The year's company record (and owners) written as the program would.
    void zapiszFirme(int rok, const QString &forma, int wspolnikow = 0)
    {
        utworzRok(rok);
        publiczne().KatalogKorzenia = korzen();
        publiczne().RokKsiegowy = rok;
        otworzKontekstFirmy();
        DaneFirmy d;
        d.nazwa = QStringLiteral("Firma");
        d.formaPrawna = forma;
        ASSERT_TRUE(DaneFirmy::zapisz(d));
        if (wspolnikow > 0) {
            auto t = dbf::DbfTable::create(korzen() + QString::number(rok) + QStringLiteral("/wspolnik.dbf"),
                                           {dbf::Field::text(QStringLiteral("NAZWISKO"), 40)},
                                           dbf::MemoKind::None);
            ASSERT_TRUE(t);
            for (int i = 0; i < wspolnikow; ++i)
                ASSERT_TRUE(t.table->append());
            t.table->close();
        }
        zamknijKontekstFirmy();
    }

    int uruchom(const QStringList &argumenty) { return MAIN(argumenty); }

    // A window the test meant to answer and did not find must not keep the
    // test waiting: after ten seconds every window is hidden, which ends its
    // modal loop, and the test's checks fail.
    void bezpiecznik()
    {
        m_bezpiecznik.setSingleShot(true);
        QObject::connect(&m_bezpiecznik, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was left open";
            for (QWidget *w : QApplication::topLevelWidgets())
                w->hide();
        });
        m_bezpiecznik.start(10000);
    }
    QTimer m_bezpiecznik;

    QTemporaryDir m_katalog;
    QString m_poprzedniKatalog;
    Zapis m_z;
    ScriptedDialogs m_dialogi;
    Uruchamiacz m_uruchamiacz;
};

} // namespace kl::wertola::test
