#pragma once

#include "einvoice/KSEFAPI.h"

#include <QByteArray>
#include <QString>

namespace kl {

// An answer buffer of the component: n blanks it writes into, with a NUL
// beyond them so that a component writing all n bytes still ends the text.
class BuforKSeF {
public:
    explicit BuforKSeF(int n) : m_n(n), m_d(n + 1, ' ') { m_d[n] = '\0'; }
    char *p() { return m_d.data(); }
    // Everything the buffer holds, blanks and NULs included.
    QString surowy() const { return QString::fromUtf8(m_d.constData(), m_n); }
    // The answer text: converted and trimmed.
    QString tekst() const { return KSEFAPI::Trim(surowy()); }

private:
    int m_n;
    QByteArray m_d;
};

} // namespace kl
