/*
 * Composes the about text from the application object, or from Qt's application data when there is
 * none, and shows it.
 */
#include "suite/application/help/OPROGRAMIE.h"

#include "suite/application/APLIKACJA.h"
#include "suite/application/help/AdresProduktu.h"
#include "suite/functions/Dialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace kl {

QString tekstOProgramie()
{
    QString nazwa = oApp() ? oApp()->cNazwa : QString();
    if (nazwa.isEmpty())
        nazwa = QGuiApplication::applicationDisplayName();
    const QString wersja = oApp() ? oApp()->wersja() : QCoreApplication::applicationVersion();
    // All three values go in with one arg call, so a "%2" inside the name would stay as text.
    return QStringLiteral("%1\r\rWersja %2\r\r%3").arg(nazwa, wersja, adresProduktu());
}

void OPROGRAMIE()
{
    POWIADOMIENIE(tekstOProgramie(), QStringLiteral("O programie"));
}

} // namespace kl
