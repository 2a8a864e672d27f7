#pragma once

#include "basics/rates/Kursy.h"

#include <QStringList>

#include <mutex>

namespace kl {

// The central bank's average rates: from its web API, one currency on one
// day, or from its daily table files found through the yearly listings,
// as the option AktualizacjaKursyZrodlo chooses. The default provider.
class KL_EXPORT KursyNBP : public Kursy {
public:
    static std::shared_ptr<KursyNBP> utworz();
    // Runs the class initialiser of Kursy.
    static void INITCLASS();

    // The option's value when it is one of the bank's three addresses (web
    // API, static files, main server), the web API's otherwise.
    QString baseUrl() const;
    bool trybApi() const;

    // The parameter is the table letter.
    Value Url(const QString &kod, const QDate &dzien, const Value &parametr) override;
    Value Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno) override;

    // "A" or "B": the table that quotes the code.
    static QString literaTabeli(const QString &kod);

    // A fetched listing of a year's table files of one table letter.
    struct Katalog {
        int rok = 0;
        QString litera;
        QString ostatniDzien; // YYMMDD of the last line
        QDate pobrano;
        QString godzina; // "HH" when fetched
        QStringList linie;
    };
    // The listing cache; Url changes it on worker threads, so a copy is taken
    // under the provider's lock.
    std::optional<std::vector<Katalog>> aDirs() const;

protected:
    // init: the name in the waiting text.
    KursyNBP();

private:
    QString plikDnia(const QDate &dzien, const QString &litera, const QString &baza, bool *blad);

    mutable std::mutex m_dirsMutex;
    std::optional<std::vector<Katalog>> m_aDirs;
};

} // namespace kl
