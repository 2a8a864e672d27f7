#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace kl {

class EDeklaracja;
struct KontrolkiWynikuWysylki;

// The register window "Zestawienie e-deklaracji": the e-declarations of the
// open set with their send state; creating, previewing, checking, signing,
// saving, importing, sending, receipts, corrections and prints of the one
// selected. Each operation on the selected e-declaration first makes it
// current and does nothing without one.
class KL_EXPORT PlanEDeklaracji : public OknoModalne {
public:
    PlanEDeklaracji();
    ~PlanEDeklaracji() override;

    // The list's selected e-declaration becomes the current one.
    bool WybierzBiezacaEDeklaracje();
    // The income amount the accounting program keeps for the company with
    // that NIP, when it is of the year two years back; 0 otherwise.
    Decimal PobierzKwote(const QString &nip);
    // The digest read from the current e-declaration's receipt, or "".
    QString pobierzUpoHash();
    // The digest of the bytes as the receipt gives it.
    static QString obliczHash(const QByteArray &bajty);

    // Builds and shows the window; null, with nothing built, without a set.
    PlanEDeklaracji *init();
    void stworzWybor(QWidget *przycisk);
    void stworzEDeklaracje();
    void StworzEDeklaracjeWszystkie();
    void podglad();
    void uwagi();
    void zapiszPlik();

    // Signing: the choice window, a qualified or external XAdES signature.
    void OknoPodpisu();
    void podpiszPodpisem(const QString &cTyp = QString());
    // Signed files.
    void zapiszPodpisana();
    void importujPodpisana();
    // Signing with authorisation data.
    void OknoPodpisywaniaDanymi(std::function<void()> bZrobGdyUdaloSiePodpisac);
    bool PodpiszDanymi(std::function<void()> bZrobGdyUdaloSiePodpisac, const QString &nip, const QString &pesel,
                       const QDate &dataUrodzenia, const QString &imie, const QString &nazwisko,
                       const Decimal &kwota);
    void PorazkaPodpisywania();
    void zapiszWybor();

    // Sending and receipts.
    void OknoWysylki();
    void wyslij();
    void sprawdz(int czekaj = 0);
    void wydrukujPotwierdzenie();

    // Corrections of the send state.
    void zmienStanWyslania();
    void zmienNumerReferencyjny();
    void zmienNumerReferencyjnyNa(const QString &numer, OknoModalne *okno);

    static QString StatusNaTekst(int status, int typPodpisu);
    static QString StatusPodpisuNaTekst(int status, int typPodpisu);
    void OknoPodpisuZaproponujWysylke(OknoModalne *okno);
    void OknoWysylkiUstawWynik(const KontrolkiWynikuWysylki &kontrolki);
    // The gateway's address, production or test; "" when the choice was
    // cancelled.
    QString UstalAdresWysylki();
    void uaktualnijPrzyciski();
    void uaktualnijListe();
    void sprawdzSchemat(bool cichy = false);
    void pokazUwagiJezeliSa();

    QTreeWidget *oLista = nullptr;
    QPushButton *oPrzyciskWielofunkcyjny = nullptr;
    std::shared_ptr<EDeklaracja> oWybranaEDeklaracja;
};

// The prints of the selected e-declaration: the program's own confirmation
// of sending, and the official receipt.
KL_EXPORT void DRUKUJPOTWIERDZENIEWYSLANIAEDEKLARACJI(PlanEDeklaracji &plan);
KL_EXPORT void DRUKUJUPOEDEKLARACJI(PlanEDeklaracji &plan);

} // namespace kl
