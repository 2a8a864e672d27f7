#pragma once

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "runtime/Export.h"

#include <QDate>
#include <QPointer>

#include <array>
#include <memory>

namespace kl::rdzen {
class POLEOPISU;
}

namespace kl::wertola {

// The update reminder: once the interval has passed since a new program
// version first started. Decides by itself whether it is due: create it
// with new and keep no pointer; when not due no window is built.
class KL_EXPORT PowiadomienieOAktualizacjach : public OknoKreatora {
public:
    PowiadomienieOAktualizacjach();

    void dostosuj() override;

    QPointer<kl::rdzen::POLEOPISU> oTekst;
    std::array<std::unique_ptr<kl::PrzyciskZIkona>, 3> aPrzycisk;

    // The due rule and the age, over the settings store "Ustawienia" and
    // the running version; today is a parameter so the rules can be tried.
    static bool potrzebnaAktualizacja(const QDate &dzis = QDate::currentDate());
    static qint64 iloscDniOdAktualizacji(const QDate &dzis = QDate::currentDate());
    // The maker's web site named in the last paragraph.
    static QString stronaProducenta();

protected:
    // It ends itself once its window has gone.
    ~PowiadomienieOAktualizacjach() override = default;
    void content() override;
};

} // namespace kl::wertola
