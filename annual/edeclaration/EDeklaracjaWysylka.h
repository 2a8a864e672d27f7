#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

#include <memory>

namespace kl {

class EDeklaracja;

// The send state of one e-declaration: the signed document, how and when it
// was signed and sent, what the gateway answered and the official receipt.
// It travels inside the e-declaration's stored text; the link back to its
// e-declaration does not.
class KL_EXPORT EDeklaracjaWysylka : public Object {
public:
    EDeklaracjaWysylka();
    QString className() const override;
    void members(Members &m) override;

    // No e-declaration yet, and cleared.
    EDeklaracjaWysylka &Init();
    EDeklaracjaWysylka &Czysc();
    EDeklaracjaWysylka &UstawDlaEDeklaracji(const std::shared_ptr<EDeklaracja> &eDeklaracja);
    // A declaration built anew starts unsigned and unsent.
    EDeklaracjaWysylka &StworzWOparciuOEDeklaracje() { return Czysc(); }
    // The serialiser's holding list is a stack: the link back goes on its
    // end while the state is written and comes off it afterwards, so nested
    // objects restored in reverse order each get their own entry back.
    EDeklaracjaWysylka &PrzygotujDoSerializacji(ValueList &odlozone);
    EDeklaracjaWysylka &PoprawPoSerializacji(ValueList &odlozone);
    QString PobierzStatusDoListy() const;
    bool CzyWyslanaIPotwierdzona() const { return nStatus == 4 || nStatus == 5; }
    // Sent to the gateway (or marked as sent), whatever it answered since.
    bool CzyWyslana() const { return nStatus >= 2; }
    bool MaUPO() const { return !cGS_UPO.trimmed().isEmpty(); }

    std::weak_ptr<EDeklaracja> oEDek;
    QString cDeklaracja;
    QString cPodpisanaB64;
    // 0 created, 1 signed, 2 sent, 3 error in processing, 4 confirmed,
    // 5 marked as sent outside the program.
    int nStatus = 0;
    int nTypPodpisu = 0;
    QDate dDataPodpisu;
    QString cCzasPodpisu;
    QDate dDataWysylki;
    QString cCzasWysylki;
    QString cGS_URL;
    QString cGS_RefID;
    int nGS_Status = 0;
    QString cGS_Opis;
    QString cGS_UPO;
};

} // namespace kl
