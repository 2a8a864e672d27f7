#pragma once

#include "einvoice/KSEFAPI.h"
#include "einvoice/KSeFFormularz.h"
#include "runtime/Export.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kl {

class XMLDOCUMENT;

// The e-invoice module: it creates the program-wide oKSeFApi, keeps the
// registry of structured-invoice schemas and the user's access token,
// encrypted, in the company settings.
class KL_EXPORT KSEF {
public:
    KSEF() = delete;

    // One entry of the schema registry: the document kind's name, its form
    // code, its schema classes (oldest first) and its availability condition
    // (empty: always available).
    struct Wpis {
        QString nazwa;
        QString kod;
        QList<const KlasaFormularza *> klasy;
        std::function<bool()> dostepny;
    };
    static const QList<Wpis> &aKSEF();

    // Creates the public oKSeFApi afresh, a wrapper over the components of
    // the program folder (katalogProgramu; empty: the current folder), and
    // sets the token's key text to the installation's.
    static void inicjalizujZmienne(const QString &katalogProgramu = {});
    // The installation's token key text, from its settings under the
    // program folder ("Rdzen/WL/Ustawienia/KSeF.ini"), made there at the
    // first call; domyslny when it cannot be kept.
    static QString kluczInstalacji(const QString &katalogProgramu, const QString &domyslny);

    // The schema class for a form code or document-kind name, found by the
    // system code, else the namespace, else the date (null: today); null
    // when none fits.
    static const KlasaFormularza *formularz(const QString &kod, const QString &kodSystemowy = {},
                                            const QDate &data = {}, const QString &nameSpace = {},
                                            bool cicho = false);
    static QString kod(const QString &nazwa);
    static QStringList listaFormularzy();
    static QStringList kodySystemowe(const QString &nazwa);
    // An instance of the invoice's schema holding the document; null when no
    // schema fits.
    static std::unique_ptr<KSeFFormularz>
    wczytaj(const std::variant<QString, std::shared_ptr<XMLDOCUMENT>> &faktura, bool cicho = false);
    static std::unique_ptr<KSeFFormularz> wczytajZPliku(const QString &plik, bool cicho = false);

    // The stored token; none when no token is stored.
    static std::optional<QString> token();
    // Stores the token encrypted in the company settings; answers it.
    static QString token(const QString &nowy);
};

// Stores one field of the company settings (table USTAW) under its record
// lock; false when the table or the field is not there or the lock is not
// obtained. The caller assigns the settings object's member itself.
KL_EXPORT bool zapiszUstawienieFirmy(const QString &pole, const QString &wartosc);

// The program-wide e-invoice wrapper; empty until inicjalizujZmienne.
KL_EXPORT std::shared_ptr<KSEFAPI> &oKSeFApi();

} // namespace kl
