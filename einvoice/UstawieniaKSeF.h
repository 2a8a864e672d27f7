#pragma once

#include "runtime/Export.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace kl {

// The settings of the e-invoice client. The program may change them at
// start-up; tests point the hosts at a local service and replace the waits,
// the clock and the session windows.
struct KL_EXPORT UstawieniaKSeF {
    // The three published environments of the e-invoice system.
    QString hostProdukcyjny = QStringLiteral("ksef.mf.gov.pl");
    QString hostPrzedprodukcyjny = QStringLiteral("ksef-demo.mf.gov.pl");
    QString hostTestowy = QStringLiteral("ksef-test.mf.gov.pl");

    // Pages the loading failures offer.
    QString stronaPobierania = QStringLiteral("https://www.wertola.pl/pobierz");
    QString stronaNetFramework = QStringLiteral("https://dotnet.microsoft.com/download/dotnet-framework");
    QString stronaVisualCpp =
        QStringLiteral("https://learn.microsoft.com/cpp/windows/latest-supported-vc-redist"
                       "#visual-studio-2015-2017-2019-and-2022");
    // The tax authority's page on the test environments, quoted in the warnings.
    QString stronaInformacyjna = QStringLiteral("https://www.podatki.gov.pl/ksef/");

    // The key text of the stored token: with the last six characters of the
    // company's NIP before it, the key of the token's encryption. It is the
    // installation's, not the program's: the program sets it at start-up.
    QString kluczTokenu = QStringLiteral("Wl4Kf7Tk2Q");

    // How the client waits between session polls (the GUI thread keeps
    // serving its events meanwhile).
    std::function<void(std::chrono::milliseconds)> czekaj;
    // The time of day in seconds since midnight, for the session cache.
    std::function<int()> sekundyDnia;

    // The session windows; empty: the real modal windows. wyborSesji answers
    // "InitSigned", "InitToken" or "" (closed); oknoTokenu the token, or
    // none when the window was closed without one.
    std::function<QString()> wyborSesji;
    std::function<std::optional<QString>()> oknoTokenu;
    // Asked after every successful selection of an environment, for the main
    // window's title.
    std::function<void()> odswiezTytul;
    // Whether the .NET runtime the protocol library needs is there; on this
    // platform the library needs none.
    std::function<bool()> netFramework461;
    // The program's version for the call log's header; empty: that of the
    // application object.
    std::function<QString()> numerWersji;
    // Whether the component is to use the proxy (the program option).
    std::function<bool()> wymusProxy;
    // Whether the firm is a VAT payer, as the program holds it (the import
    // of received invoices asks); empty: the firm record's flag.
    std::function<bool()> wVat;
};

KL_EXPORT UstawieniaKSeF &ustawieniaKSeF();

} // namespace kl
