#pragma once

#include "annual/wizards/KreatorF.h"
#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kl {

// The wizard "Dane osobowe": NIP, PESEL, birth date, names and address of
// the taxpayer and, for a couple, of the spouse, read from the open set's
// personal data and written back to it on the result page. Constructing it
// runs it; it returns when its window has closed, at once (showing nothing)
// without an open set or, but in the programs of 2018 and 2019, with a set
// already sent as an e-declaration. The 2018 program asks for the post
// office too.
class KL_EXPORT KreatorDO : public KreatorF {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install one
    // and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(KreatorDO &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    KreatorDO();
    static void INITCLASS();

    // The function library's modal loop the running year's wizard waits in.
    using Petla = void (*)(QWidget *);
    static Petla petla();

    // Whether the wizard opened its window.
    bool otwarty() const { return m_otwarty; }

    void Start();
    void DanePodatnika();
    void DaneMalzonka();
    void Koniec();

private:
    void init();
    // The fields of a person page for row osoba (1 or 2) of the personal
    // data; returns the NIP field.
    QWidget *DaneKogos(int osoba, bool malzonek = false);
    bool WpiszDaneDoFormularza();
    bool WpiszDaneDoFormularzaKogos(int osoba, const QString &idStrony,
                                    const std::optional<QString> &idStronyAdresu = {});
    bool WpiszDaneDoFormularzaKogosKonkretna(int osoba, int element, const QString &idStrony,
                                             const QString &nazwaPola);
    // Whether the page of this ID was built: its NIP field has a filed value.
    bool jestStrona(const QString &idStrony) const;

    bool m_otwarty = false;
};

} // namespace kl
