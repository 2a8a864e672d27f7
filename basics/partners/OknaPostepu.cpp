/*
 * Passes the calls of progress and waiting windows to one shared presenter, which may be null.
 * Each window remembers only whether it is open, so destroy() followed by the destructor closes it
 * once.
 */
#include "basics/partners/OknaPostepu.h"

namespace kl {

namespace {
PrezenterOkienPostepu *g_prezenter = nullptr;
} // namespace

PrezenterOkienPostepu::~PrezenterOkienPostepu() = default;

// The presenter is not owned here: it must outlive its installation, and the returned one can be
// installed again.
PrezenterOkienPostepu *ustawPrezenterOkienPostepu(PrezenterOkienPostepu *prezenter)
{
    PrezenterOkienPostepu *poprzedni = g_prezenter;
    g_prezenter = prezenter;
    return poprzedni;
}

OknoPostepu::OknoPostepu(int kroki, const QString &tekst) : m_otwarte(true)
{
    if (g_prezenter)
        g_prezenter->otworz(tekst, kroki);
}

OknoPostepu::~OknoPostepu()
{
    destroy();
}

void OknoPostepu::zrob()
{
    // Steps after destroy() are ignored.
    if (m_otwarte && g_prezenter)
        g_prezenter->krok();
}

void OknoPostepu::destroy()
{
    if (!m_otwarte)
        return;
    m_otwarte = false;
    if (g_prezenter)
        g_prezenter->zamknij();
}

OknoOczekiwania::OknoOczekiwania(const QString &tekst) : m_otwarte(true)
{
    if (g_prezenter)
        g_prezenter->otworz(tekst, 0);
}

OknoOczekiwania::~OknoOczekiwania()
{
    destroy();
}

void OknoOczekiwania::destroy()
{
    if (!m_otwarte)
        return;
    m_otwarte = false;
    if (g_prezenter)
        g_prezenter->zamknij();
}

} // namespace kl
