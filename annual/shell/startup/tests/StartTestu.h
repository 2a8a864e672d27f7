#pragma once

#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kl::test {

// A start-up in a folder of its own: the user's settings and data folders,
// the current folder and the program folder lie in a temporary folder and
// are given back afterwards; started programs are recorded, not run.
class StartTestu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_stareSrodowisko = {{"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")},
                             {"XDG_DATA_HOME", qgetenv("XDG_DATA_HOME")},
                             {"PATH", qgetenv("PATH")}};
        qputenv("XDG_CONFIG_HOME", sciezka(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", sciezka(QStringLiteral("dane")).toLocal8Bit());
        m_staryBiezacy = QDir::currentPath();
        m_staryProgram = KatalogProgramu();
        m_uruchamiacz = ustawUruchamiacz([this](const QString &program, const QStringList &argumenty) {
            uruchomione.push_back({program, argumenty});
            return true;
        });
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }
    void TearDown() override
    {
        for (const auto &[nazwa, wartosc] : m_stareSrodowisko)
            qputenv(nazwa, wartosc);
        QDir::setCurrent(m_staryBiezacy);
        KatalogProgramu() = m_staryProgram;
        ustawUruchamiacz(std::move(m_uruchamiacz));
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }

    QString sciezka(const QString &wzgledna) const { return QDir(m_dir.path()).filePath(wzgledna); }
    // A folder made under the temporary one; its absolute, clean path.
    QString folder(const QString &wzgledna) const
    {
        QDir().mkpath(sciezka(wzgledna));
        return QFileInfo(sciezka(wzgledna)).canonicalFilePath();
    }
    static void plik(const QString &sciezka, const QByteArray &tresc = "x")
    {
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tresc);
    }
    static QString tresc(const QString &sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static bool jestFolder(const QString &sciezka) { return QFileInfo(sciezka).isDir(); }
    // Desktop tools that can be found (and are never run: the starter is
    // replaced).
    void narzedziaPulpitu()
    {
        const QString bin = folder(QStringLiteral("bin"));
        for (const QString &n :
             {QStringLiteral("update-mime-database"), QStringLiteral("update-desktop-database")}) {
            plik(bin + QLatin1Char('/') + n, "#!/bin/sh\n");
            QFile(bin + QLatin1Char('/') + n).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", bin.toLocal8Bit());
    }

    std::vector<std::pair<QString, QStringList>> uruchomione;

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_stareSrodowisko;
    QString m_staryBiezacy;
    QString m_staryProgram;
    Uruchamiacz m_uruchamiacz;
};

} // namespace kl::test
