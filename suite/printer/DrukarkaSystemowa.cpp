/*
 * Runs a QPrinter job behind the WyjscieDruku interface, with one presentation space serving the
 * whole job.
 */
#include "suite/printer/DrukarkaSystemowa.h"

#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QPrinter>

namespace kl {

DrukarkaSystemowa::DrukarkaSystemowa(std::unique_ptr<QPrinter> drukarka) : m_drukarka(std::move(drukarka))
{
    const QRectF obszar = m_drukarka->pageLayout().paintRect(QPageLayout::Millimeter);
    // Device dots per tenth of a millimetre: an inch has 254 of these, so 600 dpi gives about
    // 2.36.
    const double pikseli = m_drukarka->resolution() / 254.0;
    m_przestrzen = std::make_unique<PrzestrzenPrezentacji>(m_drukarka.get(), pikseli,
                                                           QSizeF(obszar.width() * 10, obszar.height() * 10));
}

DrukarkaSystemowa::~DrukarkaSystemowa()
{
    m_przestrzen->zakoncz();
}

PrzestrzenPrezentacji &DrukarkaSystemowa::przestrzen()
{
    return *m_przestrzen;
}

void DrukarkaSystemowa::nowaStrona()
{
    // newPage() needs a painter active on the printer, so the painter is asked for first.
    m_przestrzen->malarz();
    m_drukarka->newPage();
}

bool DrukarkaSystemowa::zakoncz()
{
    m_przestrzen->malarz();
    m_przestrzen->zakoncz();
    return m_drukarka->printerState() != QPrinter::Error && m_drukarka->printerState() != QPrinter::Aborted;
}

} // namespace kl
