#include "annual/forms/dsf1/Dsf1.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "basics/identifiers/NIP.h"
#include "basics/identifiers/PESEL.h"
#include "suite/functions/Dialogs.h"

namespace kl::dsf1 {

void DodajPolaUzasadnieniaDlaOrdZU(FormularzDane &fd, int pozycjaCelu)
{
    for (int i = 0; i < PolaUzasadnienia; ++i)
        fd.DodajPole(pozycjaCelu, 1, 1, 2, -1);
}

void ObsluzSkladanieOrdZU(FormularzDane &fd, int pozycjaCelu)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const bool korekta = fd.W(pozycjaCelu) == Decimal(2);
    const int osoba = fd.KtoSklada();
    const auto ordzu = z->ZnajdzFormularz(osoba, QStringLiteral("ORDZU"), std::nullopt, fd.cFormularz);
    if (korekta && !ordzu)
        z->DodajFormularz(osoba, QStringLiteral("ORDZU"), fd.cFormularz);
    else if (!korekta && ordzu)
        z->OdlaczFormularzWskazany(ordzu);
}

void PrzepiszDateZPeselu(FormularzDane &fd, int pozPesel, int subPesel, int pozData, int subData)
{
    const QString pesel = fd.Pole(pozPesel, subPesel).trimmed();
    if (!pesel.isEmpty())
        fd.TSub(pozData, subData, PESEL::data(pesel));
}

void SprawdzNipFormularza(const FormularzDane &fd, int pozycja, int subPole)
{
    QString nip = fd.Pole(pozycja, subPole).trimmed();
    nip.remove(QLatin1Char('-'));
    if (nip.isEmpty())
        return;
    QString powod;
    if (nip.size() != 10 || !std::all_of(nip.begin(), nip.end(), [](QChar c) { return c.isDigit(); }))
        powod = QStringLiteral("Wymagane 10 cyfr.");
    else if (!NIP::crc(nip))
        powod = QStringLiteral("Nieprawidłowa suma kontrolna.");
    if (!powod.isEmpty())
        POWIADOMIENIE(QStringLiteral("Wprowadzony NIP jest nieprawidłowy.\n") + powod);
}

void SprawdzPeselFormularza(const FormularzDane &fd, int pozData, int pozPesel, int subData, int subPesel)
{
    const QString pesel = fd.Pole(pozPesel, subPesel).trimmed();
    if (pesel.isEmpty())
        return;
    QString powod;
    if (pesel.size() != 11 || !std::all_of(pesel.begin(), pesel.end(), [](QChar c) { return c.isDigit(); }))
        powod = QStringLiteral("Wymagane 11 cyfr.");
    else if (!PESEL::crc(pesel))
        powod = QStringLiteral("Nieprawidłowa suma kontrolna.");
    else {
        const QString data = fd.Pole(pozData, subData).trimmed();
        const QDate zPeselu = PESEL::data(pesel);
        if (!data.isEmpty() && zPeselu.isValid() && data != zPeselu.toString(QStringLiteral("ddMMyyyy")))
            powod = QStringLiteral("Data urodzenia nie zgadza się z numerem PESEL.");
    }
    if (!powod.isEmpty())
        POWIADOMIENIE(QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy.\n") + powod);
}

} // namespace kl::dsf1
