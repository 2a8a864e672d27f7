#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/waiting/OknoOczekiwania.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kl {

class Sygnal;
class WatekPobierania;

// The rate of a currency on a day as pobierz finds it: the rate (0 when none
// was found, 1 for the home currency), the number of the table it comes
// from (empty when unknown) and the day whose rate it is (where a search
// that found nothing stopped).
struct KL_EXPORT KursDnia {
    Decimal kurs;
    QString tabela;
    QDate dzien;

    // {rate, table number, day}, as the business code passes it on.
    Value jakoTablica() const;
    bool operator==(const KursDnia &o) const = default;
};

// Exchange rates: the rate of a currency on a day from a rate service (a
// provider, a subclass that knows one service) with table KURS as the record
// and the fallback, conversions between a currency and the złoty with a rate
// the caller holds, and the remark that records the rate a document used.
//
// A rate is the price in złoty of as many units of the currency as its
// converter (Waluta::przelicznik) says; with the ECB provider it is the
// count of currency units per euro.
class KL_EXPORT Kursy : public std::enable_shared_from_this<Kursy> {
public:
    virtual ~Kursy();
    Kursy(const Kursy &) = delete;
    Kursy &operator=(const Kursy &) = delete;

    // --- What a provider defines.

    // Downloads the provider's document of a code and day (the parameter is
    // the provider's own qualifier); runs on a worker thread. The text;
    // the empty text when the service has no document for the request;
    // undefined when the download failed.
    virtual Value Url(const QString &kod, const QDate &dzien, const Value &parametr) = 0;
    // The rate of a code and day: undefined when the download failed, -1 when
    // the service has no rate for that day, a number (the rate alone) or an
    // array {rate, table number}.
    virtual Value Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno) = 0;

    // The provider's clock: today and the hour its rules go by.
    virtual QDateTime teraz() const;

    // --- Downloads, for providers.

    // Runs Url on a worker thread behind a waiting window (the given one, or
    // one of its own closed before it returns) while this thread waits;
    // documents already fetched come from a cache of at most 10. The text;
    // the empty text when the service had nothing or the user cancelled;
    // undefined when the download failed.
    Value pobierzHTML(const QString &kod, const QDate &dzien, OknoOczekiwania *okno = nullptr,
                      const Value &parametr = Value(), bool cache = true);
    // The worker's body: Url's answer delivered to the download that
    // started it, then its signal set.
    void pobierzHTMLWatek(const QString &kod, const QDate &dzien, const Value &parametr,
                          WatekPobierania &pobieranie);

    // --- Class operations.

    // Makes the default provider, a new KursyNBP.
    static void initClass();
    static std::shared_ptr<Kursy> oKursy();

    // The rate of a code on a day (default today), tried on that day and up
    // to 7 days before it, with days allowed counting down per day tried.
    // A failed download ends the search with the failure dialog, a download
    // the user cancelled without one; both give the empty result of that day.
    static KursDnia pobierz(const QString &kod, const QDate &dzien = QDate(), OknoOczekiwania *okno = nullptr,
                            int dni = 30, std::shared_ptr<Kursy> dostawca = nullptr);
    // Whether rates may be downloaded: not when the firm's Ustawienia.ini
    // says "Nie" under [Aktualizacja] Kursy.
    static bool AktualizujZInternetu();

    static Decimal przeliczBezZaokraglenia(const Decimal &kwota, const Decimal &kurs, const QString &waluta);
    static Decimal przelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta);
    static Decimal przeliczCene(const Decimal &cena, const Decimal &kurs, const QString &waluta);
    static Decimal przeliczOdwrotnieBezZaokraglenia(const Decimal &kwota, const Decimal &kurs,
                                                    const QString &waluta);
    static Decimal przeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs, const QString &waluta);
    static Decimal przeliczOdwrotnieCene(const Decimal &cena, const Decimal &kurs, const QString &waluta);
    // "Zastosowano kurs 1 EUR = 4.2718 PLN (Tabela 001/A/NBP/2025 z dnia 02.01.2025)".
    static QString zastosowanoKurs(const Decimal &kurs, const QString &waluta, const QString &tabela,
                                   const QDate &dzien);

    // --- Members.

    // The provider's name in the waiting text; set by the provider.
    QString cNazwa;
    // The signal and the answer of the most recent download.
    std::shared_ptr<Sygnal> oAnuluj;
    Value cHTML;

    // Whether the user cancelled a download of this provider since pobierz
    // last asked it for a rate: pobierzHTML then gives the empty text, as for
    // a day without a document, and this tells the two apart.
    bool anulowano() const { return m_anulowano; }

    struct WpisCache {
        QDate dzien;
        Value parametr;
        QString tekst;
    };
    // None until the first download that uses the cache.
    std::optional<std::vector<WpisCache>> aCache;

protected:
    Kursy() = default;

private:
    bool m_anulowano = false;

    static KursDnia szukaj(QString kod, const QDate &dzienProby, const QDate &dzienStartu,
                           OknoOczekiwania *okno, int dni, const std::shared_ptr<Kursy> &dostawca);
};

} // namespace kl
