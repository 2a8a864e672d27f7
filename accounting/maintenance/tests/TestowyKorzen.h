/*
 * Constructing the object builds the folders, points the program-wide paths at them and makes a
 * firm for 2024 the current one, with waiting windows switched off. Destroying it closes the
 * firm's work areas, clears the current firm and puts the paths back. As both ends act on shared
 * state, two such objects should not be alive at once. The path from korzen() ends with a slash,
 * so names are appended to it directly.
 */
#pragma once

// A firm root in a temporary folder with the program folder beside it, set
// into the program-wide variables and as the open firm; files are written
// and read by their path under the root.

#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace kl::wertola::test {

class TestowyKorzen {
public:
    TestowyKorzen()
    {
        m_zachowane = publiczne();
        QDir(m_dir.path()).mkpath(QStringLiteral("Program"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Program/Dane"));
        ZmiennePubliczne &p = publiczne();
        p.KatalogProgramu = m_dir.filePath(QStringLiteral("Program"));
        p.KatalogKorzenia = korzen();
        p.KatalogBiura = p.KatalogProgramu + QStringLiteral("/Biuro");
        p.KatalogDanych = p.KatalogKorzenia + QStringLiteral("2024/");
        p.GOkno = nullptr;
        p.wersjaSieciowa = false;
        FirmContext::Settings ustawienia;
        ustawienia.root = korzen();
        ustawienia.year = 2024;
        m_firma = std::make_unique<FirmContext>(ustawienia);
        FirmContext::setCurrent(m_firma.get());
        OknoOczekiwania::ustawBezOkien(true);
    }
    ~TestowyKorzen()
    {
        m_firma->areas().closeAll();
        FirmContext::setCurrent(nullptr);
        OknoOczekiwania::ustawBezOkien(false);
        // The four folder paths get their saved values back, while the firm names and flags are
        // simply cleared.
        ZmiennePubliczne &p = publiczne();
        p.KatalogProgramu = m_zachowane.KatalogProgramu;
        p.KatalogKorzenia = m_zachowane.KatalogKorzenia;
        p.KatalogBiura = m_zachowane.KatalogBiura;
        p.KatalogDanych = m_zachowane.KatalogDanych;
        p.gFirma.clear();
        p.gFirmaZrodlo.clear();
        p.BiuroNaLokalnejKopiiDanych = false;
        p.lPominCheckInFirmy = false;
        p.wersjaSieciowa = false;
    }

    QString korzen() const { return m_dir.filePath(QStringLiteral("Program/Dane")) + QLatin1Char('/'); }
    QString sciezka(const QString &nazwa) const { return m_dir.filePath(nazwa); }
    void zapisz(const QString &sciezka, const QByteArray &tresc) const
    {
        // Missing folders are made on the way, and an existing file is replaced, not appended to.
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QFile f(sciezka);
        f.open(QIODevice::WriteOnly);
        f.write(tresc);
    }
    // A file that cannot be opened gives an empty array, just like an empty file.
    static QByteArray czytaj(const QString &sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    FirmContext &firma() { return *m_firma; }

private:
    // Members are destroyed in reverse order, so the firm goes before the folder its files lie in.
    QTemporaryDir m_dir;
    ZmiennePubliczne m_zachowane;
    std::unique_ptr<FirmContext> m_firma;
};

} // namespace kl::wertola::test
