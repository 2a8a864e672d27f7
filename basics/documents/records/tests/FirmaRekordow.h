#pragma once

#include "basics/documents/tests/FirmaTestowa.h"
#include "basics/rates/TabeleWalutIKrajow.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/Diagnostyka.h"

#include <QStringList>

#include <vector>

namespace kl::test {

// A firm of 2024 whose tables lie in DBF files or on the private SQL server,
// with fresh company objects; each test declares the tables it needs.
class FirmaRekordow : public FirmaTestowa {
public:
    explicit FirmaRekordow(bool naSerwerze = false)
        : FirmaTestowa(naSerwerze ? QStringLiteral("records") : QString())
    {
        if (!gotowa())
            return;
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
        zadeklarujTabeleWalutIKrajow();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("WALUTA")));
        DIAGNOSTYKA().wyczysc();
    }
    ~FirmaRekordow()
    {
        if (!gotowa())
            return;
        setOUstawieniaFirmy(nullptr);
        zamknij();
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }
    Firma &firma() { return *oFirma(); }
    UstawieniaFirmy &ustawienia() { return *oUstawieniaFirmy(); }
    WorkAreas &obszary() { return firm().areas(); }

    // Opens a table on its n-th row (in record order) and leaves it selected.
    int otworz(const QString &tabela, int n = 1)
    {
        const int a = OTWORZZBIOR(tabela);
        EXPECT_GT(a, 0) << tabela.toStdString() << ": " << XQLERROR().toStdString();
        if (a > 0) {
            biezacy().goTop();
            biezacy().skip(n - 1);
        }
        return a;
    }

    // The trimmed texts (or shown values) of one field over the table's rows, in record order.
    std::vector<QString> kolumna(const QString &tabela, const QString &pole)
    {
        std::vector<QString> out;
        const int poprzedni = obszary().selected();
        if (OTWORZZBIOR(tabela) <= 0)
            return out;
        for (biezacy().goTop(); !biezacy().eof(); biezacy().skip()) {
            const Value v = biezacy().get(QStringView(pole));
            out.push_back((v.isText() ? v.text() : v.toDisplay()).trimmed());
        }
        ZAMKNIJZBIOR();
        obszary().select(poprzedni);
        return out;
    }
};

// Registers functions for a test and takes them away afterwards.
class Funkcje {
public:
    Funkcje() = default;
    Funkcje(const Funkcje &) = delete;
    Funkcje &operator=(const Funkcje &) = delete;
    ~Funkcje()
    {
        for (const QString &n : m_nazwy)
            FunctionRegistry::instance().remove(n);
    }
    void dodaj(const QString &nazwa, Function fn)
    {
        FunctionRegistry::instance().add(nazwa, std::move(fn));
        m_nazwy << nazwa;
    }

private:
    QStringList m_nazwy;
};

} // namespace kl::test
