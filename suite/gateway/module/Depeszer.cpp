// The gateway component: the e-declaration gateway's SOAP service, behind the
// plain interface of DepeszerAbi.h.
#include "suite/gateway/DepeszerAbi.h"
#include "suite/gateway/module/KopertaSoap.h"
#include "suite/gateway/module/ZapytaniePost.h"

#include "runtime/Export.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

struct DepeszerSesja {
    QString url;
    long limitMs = 60000;
    // The answer of the last call, as handed out.
    std::string uzytyUrl, refId, opis, upo, blad;
    int status = 0;

    void wyczyscOdpowiedz()
    {
        uzytyUrl = url.toStdString();
        refId.clear();
        opis.clear();
        upo.clear();
        blad.clear();
        status = 0;
    }
};

namespace {

using namespace kl::depeszer;

QString tekst(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

void ustawBlad(DepeszerSesja *s, const QString &blad)
{
    s->blad = blad.toStdString();
}

// The checks every request passes before anything goes out.
bool adresPoprawny(DepeszerSesja *s)
{
    if (s->url.trimmed().isEmpty()) {
        ustawBlad(s, QStringLiteral("Nie podano adresu bramki e-deklaracji."));
        return false;
    }
    if (!dozwolonyAdres(s->url)) {
        ustawBlad(s, QStringLiteral("Adres bramki e-deklaracji musi być adresem HTTPS: ") + s->url);
        return false;
    }
    return true;
}

// Sends the request and reads the operation's response into the session;
// false, with the reason, when no status came back.
bool wymien(DepeszerSesja *s, int wersjaSoap, const QString &operacja, const QList<PoleZadania> &pola)
{
    const int wersja = wersjaSoap == 1 ? 1 : 2;
    const WynikPost w =
        wyslijPost(s->url, koperta(wersja, operacja, pola), naglowki(wersja, operacja), s->limitMs);
    if (w.status == 0) {
        ustawBlad(s, QStringLiteral("Błąd w czasie komunikacji z bramką e-deklaracji: ") + w.blad);
        return false;
    }
    const OdpowiedzBramki o = odczytaj(w.tresc, operacja, w.status);
    if (!o.blad.isEmpty()) {
        ustawBlad(s, o.blad);
        return false;
    }
    s->status = o.status;
    s->opis = o.opis.toStdString();
    s->upo = o.upo.toStdString();
    if (!o.refId.isEmpty())
        s->refId = o.refId.toStdString();
    return true;
}

DepeszerSesja *utworz()
{
    return new DepeszerSesja;
}

void zwolnij(DepeszerSesja *s)
{
    delete s;
}

void ustaw(DepeszerSesja *s, const char *wlasciwosc, const char *wartosc)
{
    if (!s || !wlasciwosc)
        return;
    if (std::strcmp(wlasciwosc, "URL") == 0)
        s->url = tekst(wartosc).trimmed();
    else if (std::strcmp(wlasciwosc, "LimitCzasu") == 0)
        s->limitMs = tekst(wartosc).toLong();
}

const char *pobierz(const DepeszerSesja *s, const char *wlasciwosc)
{
    if (!s || !wlasciwosc)
        return "";
    if (std::strcmp(wlasciwosc, "Url") == 0)
        return s->uzytyUrl.c_str();
    if (std::strcmp(wlasciwosc, "RefID") == 0)
        return s->refId.c_str();
    if (std::strcmp(wlasciwosc, "Opis") == 0)
        return s->opis.c_str();
    if (std::strcmp(wlasciwosc, "UPO") == 0)
        return s->upo.c_str();
    if (std::strcmp(wlasciwosc, "Error") == 0)
        return s->blad.c_str();
    return "";
}

int status(const DepeszerSesja *s)
{
    return s ? s->status : 0;
}

int wyslijDokument(DepeszerSesja *s, const char *dokumentB64, int daneAutoryzujace, const char *jezyk,
                   int wersjaSoap, int daneAutoryzujaceVap)
{
    if (!s)
        return 0;
    s->wyczyscOdpowiedz();
    if (!adresPoprawny(s))
        return 0;
    const QString dokument = tekst(dokumentB64).trimmed();
    if (dokument.isEmpty()) {
        ustawBlad(s, QStringLiteral("Brak podpisanego dokumentu do wysłania."));
        return 0;
    }
    // A document with authorisation data in place of a signature has the
    // gateway's service of its own.
    const QString operacja =
        daneAutoryzujace ? QStringLiteral("sendUnsignDocument") : QStringLiteral("sendDocument");
    QList<PoleZadania> pola{{QStringLiteral("document"), dokument}};
    if (daneAutoryzujace) {
        const QString j = tekst(jezyk).trimmed();
        if (!j.isEmpty())
            pola.append({QStringLiteral("language"), j});
        if (daneAutoryzujaceVap)
            pola.append({QStringLiteral("signatureType"), QStringLiteral("MPO")});
    }
    if (!wymien(s, wersjaSoap, operacja, pola))
        return 0;
    // Statuses 100-199 and an answer without a reference number are refusals.
    if (s->refId.empty() || (s->status >= 100 && s->status <= 199)) {
        ustawBlad(s, QStringLiteral("%1 %2").arg(s->status).arg(QString::fromStdString(s->opis)).trimmed());
        return 0;
    }
    return 1;
}

int zadajUpo(DepeszerSesja *s, const char *refId, const char *jezyk, int wersjaSoap, int czekajMs)
{
    if (!s)
        return 0;
    s->wyczyscOdpowiedz();
    const QString numer = tekst(refId).trimmed();
    s->refId = numer.toStdString();
    if (!adresPoprawny(s))
        return 0;
    if (numer.isEmpty()) {
        ustawBlad(s, QStringLiteral("Nie podano numeru referencyjnego dokumentu."));
        return 0;
    }
    if (czekajMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(czekajMs, 10000)));
    QList<PoleZadania> pola{{QStringLiteral("refId"), numer}};
    const QString j = tekst(jezyk).trimmed();
    if (!j.isEmpty())
        pola.append({QStringLiteral("language"), j});
    return wymien(s, wersjaSoap, QStringLiteral("requestUPO"), pola) ? 1 : 0;
}

const DepeszerApi kApi{
    KL_DEPESZER_WERSJA_INTERFEJSU, &utworz, &zwolnij, &ustaw, &pobierz, &status, &wyslijDokument, &zadajUpo};

} // namespace

extern "C" KL_EXPORT const DepeszerApi *depeszerApi()
{
    return &kApi;
}
