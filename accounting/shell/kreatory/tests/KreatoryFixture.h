#pragma once

#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QPushButton;

namespace kl::wertola::test {

// A firm folder for the settings store, the program's options and version,
// a drawing area standing in for the main window's, and recorders for the
// program's end and the browser.
class KreatoryFixture : public ::testing::Test {
protected:
    static constexpr const char *Wersja = "2025.2.2.4251";

    void SetUp() override;
    void TearDown() override;

    // The stored text of the settings store "Ustawienia".
    QString ustawienie(const QString &sekcja, const QString &klucz) const;
    void ustaw(const QString &sekcja, const QString &klucz, const QString &wartosc);
    QString plikUstawien() const;
    // A date as the program writes it (options' separator).
    static QString tekstDaty(const QDate &data);

    // The wizard window with that title in the drawing area; null when none.
    QWidget *okno(const QString &tytul) const;
    // The buttons of a window with that caption.
    static std::vector<QPushButton *> przyciski(QWidget *okno, const QString &podpis);
    static QPushButton *przycisk(QWidget *okno, const QString &podpis);
    // Position from the bottom-left of the parent, and size, in pixels (the
    // tests run at scale 1, so pixels are design units).
    static QRect odDolu(const QWidget *w);
    // Lets queued deletions and layouts run.
    static void przetworz();

    QTemporaryDir katalog;
    std::unique_ptr<kl::FirmContext> firma;
    std::unique_ptr<QWidget> obszar;
    std::unique_ptr<kl::ScriptedDialogs> dialogi;
    std::vector<int> zakonczenia;
    QStringList otwarteStrony;
};

} // namespace kl::wertola::test
