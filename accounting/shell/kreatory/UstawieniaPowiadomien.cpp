/*
 * Gives both reminders one way to open the settings store and to turn its texts into dates and
 * intervals.
 */
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"

#include "runtime/Conversions.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/options/interwalPowiadomien.h"

namespace kl::wertola::ustawieniaPowiadomien {

INIFILE otworz()
{
    return Ustawienia::ini(QStringLiteral("Ustawienia"), true);
}

QString wersjaProgramu()
{
    return oApp() ? oApp()->wersja() : QString();
}

QString tekstDaty(const QDate &d)
{
    if (!d.isValid())
        return {};
    // The options' separator comes first, the runtime's without options, and a dot replaces an
    // unacceptable one: 5 March 2025 becomes 05.03.2025.
    QString separator = Opcje() ? Opcje()->separatorDaty : QString(dateSeparator());
    if (!OPCJERDZENIA::poprawnySeparator(separator))
        separator = QStringLiteral(".");
    return d.toString(QStringLiteral("dd")) + separator + d.toString(QStringLiteral("MM")) + separator +
           d.toString(QStringLiteral("yyyy"));
}

QDate data(const QString &tekst)
{
    // Blanks around the stored text are cut off before parsing.
    return ctod(QStringView(tekst).trimmed());
}

int interwal(const QString &tekst)
{
    return interwalPowiadomien(tekst);
}

} // namespace kl::wertola::ustawieniaPowiadomien
