/*
 * Sets up what the rates tests share and puts it back afterwards. The constructor redirects the
 * settings folder through the environment, creates KURS and clears the currency cache and the
 * diagnostics; the destructor undoes this. In between, tests write settings files and add or read
 * rows through the helpers. The environment is common to the whole process, so use one object at a
 * time.
 */
#pragma once

#include "FirmaZTabelami.h"

#include "basics/rates/TabelaKURS.h"
#include "basics/rates/Waluta.h"
#include "suite/core/Diagnostyka.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace kl::test {

// A firm with an empty KURS table, a settings file of its own and the
// user's settings folder pointed at a temporary one.
class SrodowiskoKursow {
public:
    SrodowiskoKursow()
    {
        // The members are built before this body runs, so the temporary folder exists and m_firma
        // was made under the old setting.
        m_config = qEnvironmentVariable("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        Waluta::resetCache();
        zadeklarujTabeleKURS();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KURS")));
        DIAGNOSTYKA().wyczysc();
    }
    ~SrodowiskoKursow()
    {
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
        Waluta::resetCache();
        // A variable that was set but empty is treated as unset and removed.
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }
    FirmaZTabelami &firma() { return m_firma; }

    void pobieranie(bool wlaczone)
    {
        // The file is written whole, so a second call replaces the first choice.
        zapisz(m_firma.firm().rootFolder() + QStringLiteral("Ustawienia.ini"),
               wlaczone ? "[Aktualizacja]\r\nKursy=Tak\r\n" : "[Aktualizacja]\r\nKursy=Nie\r\n");
    }
    // The installation's service addresses.
    void adresy(const std::map<QString, QString> &wartosci)
    {
        // The text is built anew on each call, so addresses from an earlier call are lost unless
        // passed again.
        QByteArray t = "[Software\\WertolaBorealii\\Kursy]\n";
        for (const auto &[k, v] : wartosci)
            t += (k + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
        QDir().mkpath(m_dir.path() + QStringLiteral("/WertolaBorealii"));
        zapisz(m_dir.path() + QStringLiteral("/WertolaBorealii/rejestr.ini"), t);
    }

    struct Wiersz {
        QString waluta;
        QDate data;
        QString tabela;
        Decimal kurs;
        bool operator==(const Wiersz &) const = default;
    };
    std::vector<Wiersz> kursy()
    {
        std::vector<Wiersz> w;
        // A table that cannot be opened gives an empty list, just like a table without rows.
        if (OTWORZZBIOR(QStringLiteral("KURS")) < 0)
            return w;
        WorkArea *a = m_firma.firm().areas().current();
        for (; !a->eof(); a->skip())
            w.push_back({a->get(u"WALUTA").text().trimmed(), a->get(u"DATA").date(),
                         a->get(u"TABELA").text().trimmed(), a->get(u"KURS").number()});
        ZAMKNIJZBIOR();
        return w;
    }
    void dopiszKurs(const QString &waluta, const QDate &data, const QString &tabela, const Decimal &kurs)
    {
        m_firma.dopisz(QStringLiteral("KURS"), {{{"WALUTA", Value(waluta)},
                                                 {"DATA", Value(data)},
                                                 {"TABELA", Value(tabela)},
                                                 {"KURS", Value(kurs)}}});
    }

    // Returns void because ASSERT_TRUE can only be used in such a function. The file is opened
    // without text mode, so line ends are written exactly as given.
    static void zapisz(const QString &sciezka, const QByteArray &tresc)
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tresc);
    }

private:
    QTemporaryDir m_dir;
    QString m_config;
    FirmaZTabelami m_firma;
};

inline Decimal D(const char *t)
{
    // The parse result is not checked, so t must be a valid number.
    return *Decimal::parse(std::string_view(t));
}

// The last Monday at least two weeks before today.
inline QDate minionyPoniedzialek()
{
    // If today is a Wednesday, 14 days back is a Wednesday too and the loop goes two days further,
    // so the result lies 14 to 20 days back.
    QDate d = QDate::currentDate().addDays(-14);
    while (d.dayOfWeek() != 1)
        d = d.addDays(-1);
    return d;
}

} // namespace kl::test
