#pragma once

#include "basics/rates/Kursy.h"

namespace kl {

// The European Central Bank's daily reference rates: units of a currency per
// euro, from the bank's statistical data web service (SDMX-ML generic data).
// Used only when a caller passes it to Kursy::pobierz; its rates are never
// stored in KURS.
class KL_EXPORT KursyEBC : public Kursy {
public:
    static std::shared_ptr<KursyEBC> utworz();
    // Runs the class initialiser of Kursy.
    static void INITCLASS();

    // The series of the code from the first day of the day's month to a week
    // after the day (today at the latest). The third argument is not used.
    Value Url(const QString &kod, const QDate &dzien, const Value &parametr) override;
    // {rate, ""} of the day or of the first of the 7 days after it that has
    // an observation; -1 when none has; undefined when the download failed.
    Value Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno) override;

    // The address Url fetches.
    QString adres(const QString &kod, const QDate &dzien) const;

protected:
    // init: the name in the waiting text.
    KursyEBC();
};

} // namespace kl
