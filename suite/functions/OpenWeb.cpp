/*
 * Passes an address to the replaceable opener, or to the desktop's URL handler while that opener
 * is empty.
 */
#include "suite/functions/OpenWeb.h"

#include <QDesktopServices>
#include <QUrl>

namespace kl {

namespace {

OtwieraczStron &otwieracz()
{
    static OtwieraczStron o;
    return o;
}

} // namespace

bool OPENWEB(const QString &address)
{
    if (otwieracz())
        return otwieracz()(address);
    return QDesktopServices::openUrl(QUrl(address));
}

OtwieraczStron ustawOtwieraczStron(OtwieraczStron nowy)
{
    // A moved-from function has no specified content, so it is assigned anew at once.
    OtwieraczStron poprzedni = std::move(otwieracz());
    otwieracz() = std::move(nowy);
    return poprzedni;
}

} // namespace kl
