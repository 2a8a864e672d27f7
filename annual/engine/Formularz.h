#pragma once

#include "annual/engine/CPole.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZakladkaFormularza.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class Czcionka;
class FormularzDane;
class PrzestrzenPrezentacji;

// One page of the shown form: its printed template (Tlo), its field slots
// and everything that ties it to the screen. Positions are in page units,
// tenths of a millimetre on the pX x pY sheet, y upwards from the bottom;
// a device position is x*wX/pX - X, y*wY/pY - Y, never rounded.
class KL_EXPORT Formularz {
public:
    // The page's change handler: (nr, active field, tab strip, the page's tab
    // when the focus is lost, none after an edit).
    using BlokZmiany = std::function<void(std::optional<int>, int, KLGrupaZakladek *, ZakladkaFormularza *)>;
    // The field-change hook: (nr, new active field, the one before, tab strip).
    using BlokZmianyPola = std::function<void(std::optional<int>, int, int, KLGrupaZakladek *)>;

    // A bare page with its number and no slots, as the value store's own
    // tests build one.
    explicit Formularz(int nr);
    // init: nIlPole slots on a pX x pY sheet shown at w x h pixels times
    // FormSkala, on tab Zz of the strip Z; handlers are installed on Zz.
    Formularz(int nIlPole, double nPX, double nPY, double nWX, double nWY, KLGrupaZakladek *Z,
              ZakladkaFormularza *Zz, QString cBitmapa = QStringLiteral("rys"));
    virtual ~Formularz();
    Formularz(const Formularz &) = delete;
    Formularz &operator=(const Formularz &) = delete;

    // Slot n (from 1); none for an empty slot or a number off the page.
    CPole *pole(int n) const;

    // --- values by field number
    Decimal w(int n) const;
    Decimal WNOgr(int n) const;
    Formularz &p(int n, const Decimal &wartosc);
    Formularz &nzero(int n, const Decimal &wartosc);
    Formularz &ogr(int n, const Decimal &wartosc);
    Formularz &ogrinfo(int n, const Decimal &kwota, const QString &tekst);
    Formularz &info(const QString &tekst);
    Formularz &MakeAllEditable();
    Formularz &Sprawdz();
    Formularz &Aktywuj(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);

    // --- painting
    Formularz *Rysuj(PrzestrzenPrezentacji *rysowanie, PrzestrzenPrezentacji *odbior, bool lDruk, bool lCzysc,
                     QPointF pozycja, QSizeF rozmiar, bool lPelne, bool lSumator);
    virtual Formularz &FormBegin(bool lSumator = false);
    Formularz &FormEnd();
    Formularz *PrzerysujPola(bool lTylkoZaznacz = false, std::optional<int> n = std::nullopt,
                             bool lUkrytaStrona = false);
    Formularz &PrzerysujPole(int n);

    // --- fields by kind
    Formularz &RysujPoleEx(int n, bool lAktywne, bool lZTlem);
    Formularz &RysujPole(PrzestrzenPrezentacji *cel, PrzestrzenPrezentacji *okno, QPointF przesuniecie,
                         QSizeF widoczne, int n, bool lAktywne, bool lPanelSumatora = false);
    Formularz &FPole(QPointF pozycja, QSizeF rozmiar, const QString &opis);

    // --- text
    Formularz &Tekst(QPointF pozycja, double szerokosc, double wysokosc, const Value &tekst,
                     bool lPrawo = false, bool lSrodek = false, double *koniec = nullptr);
    // Width of a text in page units; none when it is not a text.
    std::optional<double> TekstWielkosc(double wysokosc, const Value &tekst);
    // How many characters of the text, from start (1-based), to try in one
    // line of that many pixels; the click reaction asks it too.
    int ileMozeSieZmiescicWLinii(const QString &tekst, int start, double szerokosc,
                                 const Czcionka &czcionka) const;
    // Whether the active field is a multi-line text field.
    bool poleMultilini() const;

    // --- lines and boxes
    Formularz &Linia(QPointF od, QPointF doPunktu);
    Formularz &Prost(QPointF lewyDolny, QPointF prawyGorny);
    Formularz &ProstK(QPointF lewyDolny, QPointF prawyGorny, int kolor);
    Formularz &ProstW(QPointF lewyDolny, QPointF prawyGorny, int kolor);
    Formularz &ProstR(QPointF lewyDolny, QPointF prawyGorny, std::optional<int> kolor);
    Formularz &ProstG(QPointF lewyDolny, QPointF prawyGorny);
    std::vector<double> PoliczProst(const std::vector<double> &prost) const;

    // --- combs and dates
    Formularz &TekstPola(QPointF pozycja, double szerokosc, double wysokosc, const Value &tresc, int n,
                         int nKursor, bool lBezGrzebienia = false);
    Formularz &TekstData(QPointF pozycja, double szerokosc, double wysokosc, const Value &tresc, int nKursor,
                         bool lBezGrzebienia = false);
    Formularz &TekstDataM(QPointF pozycja, double szerokosc, double wysokosc, const Value &tresc, int nKursor,
                          bool lBezGrzebienia = false);

    // --- choices
    Formularz &Wybor(QPointF pozycja, QSizeF rozmiar, const Value &tresc, int m, bool lTylkoWybrana = false);
    Formularz *WyborO(QPointF pozycja, QSizeF rozmiar, const Value &tresc, bool lTylkoZaznaczone = false);
    void WyborNP(QPointF pozycja, double szerokosc, double wysokosc, const Value &tresc,
                 const std::optional<QStringList> &teksty, bool lSkreslaj, bool lSiodmy = false);
    Formularz &WyborS(QPointF pozycja, double szerokosc, double wysokosc, const Value &tresc,
                      int nSkreslenie);

    // --- focus
    Formularz &Zaznacz(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lMysz = false,
                       std::optional<QPointF> klik = std::nullopt, bool lPokaz = false);
    bool Odznacz(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    Formularz &NaZmianePolaPrzyUtracieFocusu(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void WykonajAktPole(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);

    // --- mouse: kind 1 click, 2 press, 3 motion, 4 release or double click,
    // at a position in pixels of the tab window from its lower-left corner.
    Formularz &Myszka(int rodzaj, QPointF pozycja, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    // The active field's reaction to a click at a position of the page area.
    Formularz &MyszkaKlik(QPointF pozycja, bool lPrawo, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);

    // --- keyboard
    // Every key while the page holds the focus; false when the page has no
    // fields, is not the shown one, or handed the key to its summator pane.
    bool Klawiatura(int klawisz, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);

    // --- clipboard
    // The active field's content, or its split group's boxes joined by a
    // carriage return and a space.
    QString Kopiuj() const;
    // Writes a text into the active field or spreads it over its group.
    Formularz &Wklej(const Value &tekst);

    // Expires with the page: handlers kept elsewhere check it first.
    std::weak_ptr<const bool> zywy() const { return m_zywy; }

    // The page's tab strip and tab, as init received them.
    KLGrupaZakladek *zakladki() const { return m_Z; }
    ZakladkaFormularza *zakladka() const { return m_Zz; }

    // Members, as the page builders, the form runtime and the value store use them.
    std::shared_ptr<FormularzDane> oFormularzDane;
    QString bitmapa;
    double X = 0;
    double Y = 0;
    double wX = 0;
    double wY = 0;
    double pX = 0;
    double pY = 0;
    std::optional<double> oX;
    std::optional<double> oY;
    int ilPole = 0;
    std::vector<std::shared_ptr<CPole>> Pole;
    int aktPole = 0;
    int aktPoleP = 0;
    std::function<void(Formularz &)> Tlo;
    PrzestrzenPrezentacji *oPSForm = nullptr;
    BlokZmiany Zmiana;
    BlokZmianyPola NaZmianePola;
    bool przerysuj = false;
    std::optional<QSizeF> PSPageSize;
    std::optional<QRectF> PSViewport;
    QPointF Pos;
    QPointF PosOst;
    bool wcisniety = false;
    // Empty until the tab strip numbers the pages; -1 on summator pages.
    std::optional<int> nr;
    int nrglowny = -1;
    std::optional<int> nrmin;
    std::optional<int> nrmax;
    Value klawiaturaloop;
    int PoleKursor = 0;
    bool AktSum = false;
    std::shared_ptr<Formularz> FormSum;
    bool JestSum = false;
    std::function<void(int)> bPrzerysujPole;
    double XX = 0;
    double YY = 0;
    double wXX = 0;
    double wYY = 0;

protected:
    // Summator pages set their members themselves.
    struct BezInit {};
    explicit Formularz(BezInit) {}
    // Draws from now on into that surface at the page's full size, from its
    // origin (the caller keeps the scroll origin it needs back).
    void rysujNa(PrzestrzenPrezentacji *cel);

private:
    void zainstalujObsluge();
    // Whether the drawing goes to the print output's own operations, and
    // whether the font comes from the printing library.
    bool przezWyjscie() const;
    std::unique_ptr<Czcionka> nowaCzcionka() const;
    void ustawKolor(int pierwszy, int drugi);
    void ustawCzcionke(const Czcionka *c);
    double szerokosc(const QString &t);
    void pisz(QPointF p, const QString &t);
    void linia(QPointF a, QPointF b);
    void prostokat(QPointF a, QPointF b, int tryb = 0);
    QPointF naUrzadzenie(QPointF p) const;
    // The combs' shared body: box i spans [dx + a*u, dx + b*u].
    void grzebien(QPointF pozycja, double szerokosc, double wysokosc, const QString &tresc, int n,
                  double jednostki, const std::function<std::pair<double, double>(int)> &pudelko, int nKursor,
                  bool lBezGrzebienia);
    bool kursorWidoczny(const CPole &f, bool lAktywne) const;
    bool aktywneWZakresie() const;
    void zastosujZmiane(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void kursorWTekscie(CPole &f, QPointF klik, bool lPrawo);
    bool trybEksperta() const;
    std::function<Value(int)> blokKlawiatury();
    bool szukajWstecz(int klawisz, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    bool szukajNaprzod(int klawisz, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void odznaczWNawigacji(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void naStrone(int kierunek, KLGrupaZakladek *Z);
    void opuscSumator(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void otworzSumator(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void wklejZeSchowka(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void edytuj(int klawisz, KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    void zmianaWyboru(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lPolePotem);
    void zlamLinie(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
    bool kursorWGore();
    bool kursorWDol();
    // A field that continues field n's split group.
    bool kontynuujeGrupe(int n) const;

    std::shared_ptr<const bool> m_zywy = std::make_shared<const bool>(true);
    QPointer<KLGrupaZakladek> m_Z;
    QPointer<ZakladkaFormularza> m_Zz;
};

} // namespace kl
