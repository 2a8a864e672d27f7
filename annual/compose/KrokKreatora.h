#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QWidget;

namespace kl {

class Kreator;
class PoleZwijane;

// The page object of a wizard: one page at a time, built by the wizard's
// page method (ustawID first, utworz to show it), with its lines, its two
// answers or its fields. Answers are filed by page ID when the page is left
// and read back with dozor; the pages visited form the way back.
class KL_EXPORT KrokKreatora : public QObject {
public:
    using Blok = std::function<void()>;
    using BlokDalej = std::function<void(bool)>;
    using Odczyt = std::function<Value()>;
    using Zapis = std::function<void(const Value &)>;

    explicit KrokKreatora(Kreator &kreator);
    ~KrokKreatora() override;

    // Takes the shown page down and starts the page of this ID.
    void ustawID(const QString &id);
    QString id() const { return m_id; }
    void ustawObecny(Blok blok);
    // A closing page: its forward button reads "Zakończ".
    void ustawKoniec();
    bool koniec() const { return m_koniec; }
    // A line of text under the previous one; "" an empty line.
    void dodajLinie(const QString &tekst);
    // Two answers; "&" in a caption marks its key letter, the key codes
    // (the character codes of the letter or digit) select the answer.
    void dodajTakNie();
    void dodajTakNie(const QString &pierwsza, const QString &druga, int klawiszPierwszej, int klawiszDrugiej);
    // The second answer preselected.
    void ustawNie();
    // Preselects the first (true) or the second answer.
    void ustawDomyslnaOdpowiedz(bool pierwsza);
    // A control that belongs to the page and goes with it.
    void dodajElement(QWidget *kontrolka);
    // The control whose value is the page's answer; the setter gets the
    // filed answer back when the page is built again.
    void dodajPole(QWidget *kontrolka, Odczyt odczyt = {}, Zapis zapis = {});
    void dodajPole(PoleZwijane &pole);
    // A control whose value is filed under the name.
    void dodajDoPol(const QString &nazwa, QWidget *kontrolka, Odczyt odczyt = {}, Zapis zapis = {});
    void dodajDoPol(const QString &nazwa, PoleZwijane &pole);
    void ustawGdyOtwarty(Blok blok);
    // Shows the page.
    void utworz();
    // Run by the forward button with true for the first answer (and for a
    // page without answers).
    void ustawDalej(BlokDalej blok);
    void dalej();

    // The page's answer, none while it was never built; with a name, the
    // value of that control.
    Value dozor(const QString &id) const;
    Value dozor(const QString &id, const QString &nazwa) const;
    int IleLinii() const { return int(m_linie.size()); }
    // Run when the page is taken down.
    Blok bZniszcz;

    // What the window needs: the forward block, the way back, the answers.
    bool pierwszaOdpowiedz() const;
    QRadioButton *odpowiedz(int numer) const;
    QStringList linie() const { return m_linie; }
    bool moznaWstecz() const { return m_historia.size() > 1; }
    void wstecz();
    // Files the page's answers and removes its controls.
    void zdejmij();
    // The keys of the answers and Enter, from the window's drawing area.
    bool obsluzKlawisz(int klawisz, Qt::KeyboardModifiers modyfikatory);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    struct Pole {
        QPointer<QWidget> kontrolka;
        Odczyt odczyt;
        Zapis zapis;
    };
    struct Odwiedzona {
        QString id;
        Blok obecny;
    };
    static Pole pole(QWidget *kontrolka, Odczyt odczyt, Zapis zapis);
    static Pole pole(PoleZwijane &pole);
    void zapamietaj();
    Value odpowiedzTeraz() const;

    Kreator &m_kreator;
    QString m_id;
    Blok m_obecny;
    bool m_koniec = false;
    bool m_zbudowana = false;
    QStringList m_linie;
    bool m_takNie = false;
    std::array<QString, 2> m_podpisy;
    std::array<int, 2> m_klawisze{};
    std::optional<bool> m_domyslna;
    std::vector<QPointer<QWidget>> m_kontrolki;
    std::optional<Pole> m_pole;
    std::vector<std::pair<QString, Pole>> m_nazwane;
    Blok m_gdyOtwarty;
    BlokDalej m_dalej;
    QPointer<QButtonGroup> m_grupa;
    std::array<QPointer<QRadioButton>, 2> m_odpowiedzi;

    QHash<QString, Value> m_odpowiedziStron;
    QHash<QString, QHash<QString, Value>> m_polaStron;
    std::vector<Odwiedzona> m_historia;
};

} // namespace kl
