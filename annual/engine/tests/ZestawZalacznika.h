#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/Para.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/profile/YearProfile.h"

#include <QStringList>

#include <memory>

namespace kl::test {

// A tax year's profile installed for one test of an attachment to PIT-36
// and PIT-36L: the year's own entries of the attachment `id` ("PITDS"),
// stand-ins for the main returns' stores (three positions, the third the
// reference number of PIT-36) and, when asked, an opener of the attachment
// that only notes its arguments.
class ProfilZalacznika : public ZainstalowanyProfil {
public:
    ProfilZalacznika(int rok, const char *id, bool zapisujOtwarcia)
        : ZainstalowanyProfil(rok, [this, id, zapisujOtwarcia](YearProfile &p) {
              for (const char *glowny : {"PIT36", "PIT36L"})
                  p.zmienFormularz(QString::fromLatin1(glowny)).inicjalizuj = [](FormularzDane &fd) {
                      fd.UstalLiczbePol(3);
                      for (int n = 1; n <= 3; ++n)
                          fd.DodajPole(n, 1, n);
                  };
              if (zapisujOtwarcia)
                  p.zmienFormularz(QString::fromLatin1(id)).uruchom = [this](const ValueList &a) {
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
// taxpayer's PIT-36, for the attachment `id` whose copies the set counts in
// `kopiePit36` and `kopiePit36L`.
class ZestawZalacznika {
public:
    ZestawZalacznika(int nSklada, const char *id, Para<int> FormularzZestawienie::*kopiePit36,
                     Para<int> FormularzZestawienie::*kopiePit36L)
        : z(std::make_shared<FormularzZestawienie>()), m_id(QString::fromLatin1(id)),
          m_kopiePit36(kopiePit36), m_kopiePit36L(kopiePit36L)
    {
        z->nSklada = nSklada;
        z->lInicjalizacja = false;
        z->lPit36[1] = true;
        z->StworzFormularz(1, QStringLiteral("PIT36"));
        oAktywneZestawienie() = z;
    }

    // Gives the person a main return of that kind.
    void glowny(int osoba, const char *id)
    {
        if (QLatin1String(id) == QLatin1String("PIT36"))
            z->lPit36[osoba] = true;
        else
            z->lPit36L[osoba] = true;
        z->StworzFormularz(osoba, QString::fromLatin1(id));
    }

    // A new copy of the person's attachment for that return, as the set
    // adds it.
    FormularzDane &kopia(int osoba, const char *glowny)
    {
        const QString g = QString::fromLatin1(glowny);
        z->DodajFormularz(osoba, m_id, g);
        const int n = ((*z).*(g == QLatin1String("PIT36") ? m_kopiePit36 : m_kopiePit36L))[osoba];
        const auto fd = z->WybierzWszystkie(osoba, m_id, n, g);
        return *fd.at(0);
    }

    std::shared_ptr<FormularzZestawienie> z;

private:
    QString m_id;
    Para<int> FormularzZestawienie::*m_kopiePit36;
    Para<int> FormularzZestawienie::*m_kopiePit36L;
};

} // namespace kl::test
