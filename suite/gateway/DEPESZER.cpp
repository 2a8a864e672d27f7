#include "suite/gateway/DEPESZER.h"

#include "suite/gateway/DepeszerAbi.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace kl {

namespace {

// The component's default place: the folder this library was loaded from,
// never a search path, so no other file of that name is picked up.
QString domyslnyPlik()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&domyslnyPlik), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/libDepeszer.so");
}

// A loaded component stays loaded until the process ends: sessions of it may
// still be alive, and unloading a library that uses Qt is not safe.
const DepeszerApi *zaladuj()
{
    static std::mutex mutex;
    static std::map<QString, const DepeszerApi *> zaladowane;
    const QString ustawiony = ustawieniaDepeszera().plikKomponentu;
    const QString plik = QFileInfo(ustawiony.isEmpty() ? domyslnyPlik() : ustawiony).absoluteFilePath();
    std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = zaladowane.find(plik); it != zaladowane.end())
        return it->second;
    void *uchwyt = dlopen(plik.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!uchwyt)
        throw std::runtime_error(
            ("Nie można załadować komponentu bramki e-deklaracji: " + QString::fromLocal8Bit(dlerror()))
                .toStdString());
    const auto wejscie = reinterpret_cast<DepeszerWejscie>(dlsym(uchwyt, KL_DEPESZER_WEJSCIE));
    const DepeszerApi *api = wejscie ? wejscie() : nullptr;
    if (!api || api->wersja != KL_DEPESZER_WERSJA_INTERFEJSU) {
        dlclose(uchwyt);
        throw std::runtime_error(
            ("Komponent bramki e-deklaracji " + plik + " ma nieznany interfejs.").toStdString());
    }
    zaladowane.emplace(plik, api);
    return api;
}

} // namespace

UstawieniaDepeszera &ustawieniaDepeszera()
{
    static UstawieniaDepeszera u;
    return u;
}

DEPESZER::DEPESZER() = default;

DEPESZER::~DEPESZER()
{
    if (m_api && m_sesja)
        m_api->zwolnij(m_sesja);
}

void DEPESZER::przygotuj()
{
    if (!m_api) {
        m_api = zaladuj();
        m_sesja = m_api->utworz();
        if (!m_sesja)
            throw std::runtime_error("Komponent bramki e-deklaracji nie utworzył sesji.");
    }
    m_api->ustaw(m_sesja, "URL", URL.toUtf8().constData());
    m_api->ustaw(m_sesja, "LimitCzasu",
                 QByteArray::number(qlonglong(ustawieniaDepeszera().limitCzasu.count())).constData());
}

bool DEPESZER::SendDocument(const QString &dokumentB64, bool daneAutoryzujace, const QString &jezyk,
                            int wersjaSoap, bool daneAutoryzujaceVap)
{
    przygotuj();
    return m_api->wyslijDokument(m_sesja, dokumentB64.toUtf8().constData(), daneAutoryzujace ? 1 : 0,
                                 jezyk.toUtf8().constData(), wersjaSoap, daneAutoryzujaceVap ? 1 : 0) != 0;
}

bool DEPESZER::RequestUpo(const QString &refId, const QString &jezyk, const QString &wersjaSoap, int czekajMs)
{
    przygotuj();
    return m_api->zadajUpo(m_sesja, refId.toUtf8().constData(), jezyk.toUtf8().constData(),
                           wersjaSoap.trimmed().toInt(), czekajMs) != 0;
}

QString DEPESZER::pobierz(const char *wlasciwosc) const
{
    if (!m_api || !m_sesja)
        return {};
    const char *t = m_api->pobierz(m_sesja, wlasciwosc);
    return t ? QString::fromUtf8(t) : QString();
}

QString DEPESZER::Url() const
{
    return m_api ? pobierz("Url") : URL;
}

QString DEPESZER::RefID() const
{
    return pobierz("RefID");
}

int DEPESZER::Status() const
{
    return m_api && m_sesja ? m_api->status(m_sesja) : 0;
}

QString DEPESZER::Opis() const
{
    return pobierz("Opis");
}

QString DEPESZER::UPO() const
{
    return pobierz("UPO");
}

QString DEPESZER::Error() const
{
    return pobierz("Error");
}

} // namespace kl
