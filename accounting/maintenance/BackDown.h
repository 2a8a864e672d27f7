#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace kl::wertola {

// The restore of the firm's data from an archive, keeping the control table.
// The creation builds the restore window; the caller runs it modally with
// EVENTLOOP(okno()). Archives whose entries would leave the firm root are
// refused whole.
class KL_EXPORT BackDown {
public:
    BackDown();
    ~BackDown();

    // Whether the user is offered a backup of the current data first.
    bool lPytajCzyPrzedPrzywroceniemUtworzycKopie = true;
    // Evaluated when the user cancels.
    Value bAnuluj;

    QWidget *okno() const;

    // The restore itself, as the window's "Przywróć" runs it: false with the
    // message shown when the archive is refused or cannot be read.
    bool przywroc(const QString &archiwum);
    // The cancel of the window (its button or its close box): evaluates
    // bAnuluj and closes.
    void anuluj();

private:
    QPointer<QWidget> m_okno;
    bool m_zakonczone = false;
    std::shared_ptr<BackDown *> m_ja;
};

} // namespace kl::wertola
