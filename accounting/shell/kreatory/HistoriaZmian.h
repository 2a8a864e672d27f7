#pragma once

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "runtime/Export.h"

#include <QPointer>
#include <QString>

namespace kl::rdzen {
class POLEOPISU;
}

namespace kl::wertola {

// The change history "Historia zmian" from the program folder's
// "Poprawki.text". calosc false (the start-up call): shown once after each
// update, listing the changes since the version last seen; true (the
// menu): the whole history. Create with new; it owns itself.
class KL_EXPORT HistoriaZmian : public OknoKreatora {
public:
    explicit HistoriaZmian(bool calosc = false);

    void dostosuj() override;

    QString cOstatniaWersja;
    QPointer<kl::rdzen::POLEOPISU> oTekst;

    static QString plikHistorii();
    // The listing from line 3 up to the header of that version; empty when
    // there is nothing to show.
    static QString lista(const QByteArray &plik, const QString &ostatniaWersja);

protected:
    // It ends itself once its window has gone.
    ~HistoriaZmian() override = default;
    void content() override;
};

} // namespace kl::wertola
