#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/profile/YearProfile.h"

#include <QStringList>

#include <memory>

namespace kl::test {

// A tax year's profile installed for one test: the year's own PIT/DS
// entries, stand-ins for the main returns' stores (three positions, the
// third the reference number of PIT-36) and, when asked, an opener of PIT/DS
// that only notes its arguments.
class ProfilPitDS : public ZainstalowanyProfil {
public:
    explicit ProfilPitDS(int rok, bool zapisujOtwarcia = false)
        : ZainstalowanyProfil(rok, [this, zapisujOtwarcia](YearProfile &p) {
              for (const char *id : {"PIT36", "PIT36L"})
                  p.zmienFormularz(QString::fromLatin1(id)).inicjalizuj = [](FormularzDane &fd) {
                      fd.UstalLiczbePol(3);
                      for (int n = 1; n <= 3; ++n)
                          fd.DodajPole(n, 1, n);
                  };
              if (zapisujOtwarcia)
                  p.zmienFormularz(QStringLiteral("PITDS")).uruchom = [this](const ValueList &a) {
                      QStringList w;
                      for (const Value &v : a)
                          w << QString::number(v.number().toInt64());
                      m_otwarcia << w.join(QLatin1Char(','));
                      return true;
                  };
          })
    {
    }

    QStringList otwarcia() const { return m_otwarcia; }

private:
    QStringList m_otwarcia;
};

// An open set of one taxpayer (nSklada 1) or of spouses, with the
// taxpayer's PIT-36.
class ZestawPitDS {
public:
    explicit ZestawPitDS(int nSklada = 1) : z(std::make_shared<FormularzZestawienie>())
    {
        z->nSklada = nSklada;
        z->lInicjalizacja = false;
        z->lPit36[1] = true;
        z->StworzFormularz(1, QStringLiteral("PIT36"));
        oAktywneZestawienie() = z;
    }

    // A new copy of the person's PIT/DS for that return, as the set adds it.
    FormularzDane &kopia(int osoba, const char *glowny)
    {
        const QString g = QString::fromLatin1(glowny);
        z->DodajFormularz(osoba, QStringLiteral("PITDS"), g);
        const int n = g == QLatin1String("PIT36") ? z->nPit36PitDS[osoba] : z->nPit36LPitDS[osoba];
        const auto fd = z->WybierzWszystkie(osoba, QStringLiteral("PITDS"), n, g);
        return *fd.at(0);
    }

    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace kl::test
