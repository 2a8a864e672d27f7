#pragma once

#include "FirmaRekordow.h"

namespace kl::test {

// The module class EwidencjaVat as the module library registers it: the class
// function answers the class object, and rokVat / miesiacVat take it first.
// Side "Z" reads the row's VZ_ROK and VZ_MIES, side "S" its VS_ROK and
// VS_MIES, no side (a list filter) the purchase side. Calls are counted.
class EwidencjaVatTestowa {
public:
    EwidencjaVatTestowa()
    {
        m_funkcje.dodaj(QStringLiteral("EwidencjaVat"), [](const ValueList &) {
            return Value(std::make_shared<DynamicObject>(QStringLiteral("EwidencjaVat")));
        });
        m_funkcje.dodaj(QStringLiteral("EwidencjaVat:rokVat"),
                        [this](const ValueList &a) { return pole(a, QStringLiteral("ROK")); });
        m_funkcje.dodaj(QStringLiteral("EwidencjaVat:miesiacVat"),
                        [this](const ValueList &a) { return pole(a, QStringLiteral("MIES")); });
    }
    int wywolania = 0;

private:
    Value pole(const ValueList &a, const QString &co)
    {
        ++wywolania;
        const QString strona = a.size() > 2 ? a[2].text() : QStringLiteral("Z");
        WorkArea *w = FirmContext::current()->areas().current();
        const QString nazwa =
            (strona == QLatin1String("S") ? QStringLiteral("VS_") : QStringLiteral("VZ_")) + co;
        return w && w->fieldPos(nazwa) > 0 ? w->get(QStringView(nazwa)) : Value();
    }
    Funkcje m_funkcje;
};

} // namespace kl::test
