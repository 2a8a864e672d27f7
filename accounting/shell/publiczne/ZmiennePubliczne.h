#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

namespace kl::wertola {

class Okno;

// The accounting program's program-wide variables, in one place. The
// initialisation sets them to their starting values (DEFINICJE and the
// switches of the command line); the start-up, the office mode and the
// folder refresh change them later. GUI thread only.
struct KL_EXPORT ZmiennePubliczne {
    // The product title shown to the user, set first by the entry.
    QString NazwaProgramu;

    // Set by the initialisation itself.
    Value oInstrukcja;
    QString gFirma;
    QString gFirmaZrodlo;
    QString gFirmaZrodloParametr;
    bool lFirmaMozeBycIstniejacaLokalna = false;
    bool lPominCheckInFirmy = false;
    bool lNiepowodzenie = true;
    QString cNiepowodzenie;
    bool lTrybTestowania = false;

    // DEFINICJE, in its order.
    QPointer<Okno> GOkno;
    QStringList MiesiacE;
    QStringList KWARTALY;
    QStringList POLOWY_ROKU;
    QStringList LICZBY_RZYMSKIE;
    // Folders end with the separator, except the program and office folders.
    QString KatalogProgramu;
    QString KatalogBiura;
    bool BiuroNaLokalnejKopiiDanych = false;
    QString KatalogKorzenia;
    QString KatalogRdzenia;
    QString KatalogDanych;
    int TypNumeracji = 0;
    std::array<int, 12> NumeracjaMiesiaca{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    QString Firma;
    QString FirmaPelna;
    QString RodzajDzialalnosci;
    int MiesiacKsiegowy = 1;
    int RokKsiegowy = 0;
    bool Ryczalt = false;
    bool WVat = true;
    Value aWVat;
    bool RejestryNVat = false;
    std::array<bool, 4> Vat_Kw{};
    std::array<bool, 4> Vat_UE_Kw{};
    std::array<bool, 4> Ryczalt_KW{};
    bool CzyOdliczacKwoteWolna = false;
    bool CzyUlgaDlaKlasySredniej = false;
    bool CzyUlgaDlaSeniorowLubRodzin4 = false;
    QPixmap XbpBitmapYes;
    QPixmap XbpBitmapNo;
    QPixmap XbpBitmapCross;
    QPixmap XbpBitmapLock;
    QPixmap XbpBitmapPaperClip;
    QPixmap XbpBitmapKsef;
    QPixmap XbpBitmapCalculator;

    // The main window's drawing area, the parent of the module windows and
    // of the non-modal wizard windows; set by the main window when it is
    // created, null before (such windows then open on their own).
    QPointer<QWidget> obszarRoboczy;
    // Whether the program runs as the network version (-n).
    bool wersjaSieciowa = false;
    // The manual backup of the company data (BackUp), which the start-up
    // installs; empty until then.
    std::function<void()> BackUp;
};

KL_EXPORT ZmiennePubliczne &publiczne();

// Ends the program with the exit code (the exit procedure runs first): what
// the start-up installed with ustawAPPQUIT, or else the application's own
// exit with that code. Tests install a recorder.
KL_EXPORT void APPQUIT(int kod);
KL_EXPORT void ustawAPPQUIT(std::function<void(int)> koniec);

} // namespace kl::wertola
