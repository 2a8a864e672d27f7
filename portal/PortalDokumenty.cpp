/*
 * Tells the portal that a deleted document is no longer synchronised. The calls to the portal are
 * injected as a set of functions, and UsunDokument is registered by name, so neither side has to
 * link to the other. Each failed condition ends the work silently.
 */
#include "portal/PortalDokumenty.h"

#include "runtime/FunctionRegistry.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"

#include <mutex>

namespace kl {

namespace {

// Guards g_polaczenie, which may be replaced while another thread is reading it.
std::mutex g_mutex;
PortalDokumenty::Polaczenie g_polaczenie;

PortalDokumenty::Polaczenie polaczenie()
{
    // Returns a copy, so the callbacks run after the lock is released and may themselves install a
    // new link without a deadlock.
    std::lock_guard<std::mutex> blokada(g_mutex);
    return g_polaczenie;
}

// The shared library finds the portal by this name as soon as the portal library is loaded.
const bool g_zarejestrowany = (PortalDokumenty::zarejestruj(), true);

} // namespace

void PortalDokumenty::ustawPolaczenie(Polaczenie nowe)
{
    std::lock_guard<std::mutex> blokada(g_mutex);
    g_polaczenie = std::move(nowe);
}

QString PortalDokumenty::trescPatcha(const QString &uid)
{
    return QStringLiteral("[DOKUMENT]\r\nUID=") + uid + QStringLiteral("\r\nUID_SYNC=0");
}

void PortalDokumenty::UsunDokument()
{
    FirmContext *firma = FirmContext::current();
    const WorkArea *obszar = firma ? firma->areas().current() : nullptr;
    if (!obszar)
        return;
    const int poleUid = obszar->fieldPos(u"UID");
    const int poleSync = obszar->fieldPos(u"UID_SYNC");
    if (poleUid <= 0 || poleSync <= 0)
        return;
    // Only 1 and 2 go on; a row with 0 or 3, for example, sends nothing.
    const Decimal sync = obszar->get(poleSync).number();
    if (sync != Decimal(1) && sync != Decimal(2))
        return;
    const Polaczenie p = polaczenie();
    if (!p.jestZalogowany || !p.jestZalogowany())
        return;
    const QString uid = obszar->get(poleUid).text();
    const QString tresc = trescPatcha(uid);
    // A missing function counts as a refusal, so the document patch is not tried either.
    if (!p.PatchLedgerEntry || !p.PatchLedgerEntry(uid, tresc))
        return;
    if (p.PatchDocument)
        p.PatchDocument(uid, tresc);
}

void PortalDokumenty::zarejestruj()
{
    (void)g_zarejestrowany;
    FunctionRegistry::instance().add(QStringLiteral("PortalApi:UsunDokument"), [](const ValueList &) {
        UsunDokument();
        return Value();
    });
}

} // namespace kl
