#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"

#include "runtime/Conversions.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OPCJERDZENIA.h"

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
    QString separator = Opcje() ? Opcje()->separatorDaty : QString(dateSeparator());
    if (!OPCJERDZENIA::poprawnySeparator(separator))
        separator = QStringLiteral(".");
    return d.toString(QStringLiteral("dd")) + separator + d.toString(QStringLiteral("MM")) + separator +
           d.toString(QStringLiteral("yyyy"));
}

QDate data(const QString &tekst)
{
    return ctod(QStringView(tekst).trimmed());
}

int interwal(const QString &tekst)
{
    const QString t = tekst.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    // More than nine digits is damage, not a number of days.
    const int dni = n > 0 && n <= 9 ? t.left(n).toInt(&ok) : 0;
    return ok && dni > 0 ? dni : DomyslnyInterwal;
}

} // namespace kl::wertola::ustawieniaPowiadomien
