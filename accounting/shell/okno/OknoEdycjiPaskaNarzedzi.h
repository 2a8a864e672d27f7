#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QTreeWidgetItem;

namespace kl {
class DrzewoSkalowalne;
class ElementDrzewa;
class PrzegladarkaSkalowalna;
class PrzyciskZIkona;
class RAMKAPRZYCISKOW;
class XBPCUSTOMMENU;
} // namespace kl

namespace kl::wertola {

// The dialog "Edycja paska narzędzi": the stored toolbar list as a tree of
// entries in order, with buttons to add a command from the command table,
// add a separator, move, remove, save ("OK") or cancel. It works on its own
// copy; the stored list changes only on "OK", which also rebuilds the main
// window's toolbar. The class services add or remove a command by name
// without the dialog.
class KL_EXPORT OknoEdycjiPaskaNarzedzi : public OknoModalne {
public:
    // Builds, loads and shows the dialog. Made with otworz, it owns itself
    // and goes when it is closed.
    OknoEdycjiPaskaNarzedzi();
    ~OknoEdycjiPaskaNarzedzi() override;
    static OknoEdycjiPaskaNarzedzi *otworz();

    // Limit check, then the pick window "Dodaj nową funkcję".
    bool dodaj();
    // Appends an entry as the last item and selects it; at the limit false,
    // with the failure message unless cichy.
    bool wstaw(const QString &nazwa, const QString &makro, int obraz, bool cichy = false);
    bool przesunWGore();
    bool przesunWDol();
    bool usun();
    // Writes the list to the store, rebuilds the toolbar; true.
    bool zapisz();
    // "OK" and "Anuluj".
    void ok();
    void anuluj();

    int maxIlosc() const;
    int ilosc() const;

    // The pop-up menu of the toolbar's add button, with its one item
    // "~Edytuj".
    static XBPCUSTOMMENU *dodajUsun(QWidget *przycisk);
    // Stores the name in the first empty position, saves, rebuilds.
    static void dodajElement(const QString &nazwa);
    // Empties the first position holding the name, saves, rebuilds.
    static void usunElement(const QString &nazwa);

    static QString komunikatLimitu();

    DrzewoSkalowalne *oTree = nullptr;

    // The entries' texts and hidden values, in order; the selected entry's
    // position (0: none).
    QStringList pozycje() const;
    QStringList makra() const;
    int wybrana() const;
    void wybierz(int pozycja);
    // The pick window while it is open (tests choose a row through it).
    OknoModalne *oknoWyboru() const { return m_wybor.get(); }
    PrzegladarkaSkalowalna *przegladarkaWyboru() const { return m_przegladarka; }
    // The pick window's "OK" (or a row chosen) and "Anuluj".
    void wybierzWOknieWyboru();
    void anulujWyborze();

private:
    void zbuduj();
    void wczytaj();
    void zamknijPozniej();
    void zamknijWybor();
    ElementDrzewa *nowyElement(const QString &tekst, const QString &makro, int obraz) const;
    // The selected entry one place up (-1) or down (1); false with none.
    bool przesun(int oIle);
    ElementDrzewa *wybrany() const;

    bool m_wlasny = false;
    std::unique_ptr<RAMKAPRZYCISKOW> m_ramka;
    std::unique_ptr<OknoModalne> m_wybor;
    PrzegladarkaSkalowalna *m_przegladarka = nullptr;
    std::unique_ptr<PrzyciskZIkona> m_wyborOk;
    std::unique_ptr<PrzyciskZIkona> m_wyborAnuluj;
    int m_obszarWyboru = 0;
    int m_wybranyPrzed = 0;
};

} // namespace kl::wertola
