#pragma once

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "runtime/Export.h"

#include <QDate>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

namespace kl::rdzen {
class POLEOPISU;
}

namespace kl::wertola {

// The backup reminder "Kopia bezpieczeństwa": once the interval has passed
// since the last backup ("Archiwum"/"Ostatnie" of "Ustawienia"). Decides by
// itself whether it is due: create it with new and keep no pointer.
class KL_EXPORT PowiadomienieOArchiwum : public OknoKreatora {
public:
    PowiadomienieOArchiwum();

    void dostosuj() override;

    QPointer<kl::rdzen::POLEOPISU> oTekst;
    std::array<std::unique_ptr<kl::PrzyciskZIkona>, 2> aPrzycisk;

    static bool potrzebneArchiwum(const QDate &dzis = QDate::currentDate());
    // The age of the last backup in days; none when no backup is recorded
    // (or its date cannot be read).
    static std::optional<qint64> iloscDniOdArchiwum(const QDate &dzis = QDate::currentDate());

protected:
    // It ends itself once its window has gone.
    ~PowiadomienieOArchiwum() override = default;
    void content() override;
};

} // namespace kl::wertola
