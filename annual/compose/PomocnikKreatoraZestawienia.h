#pragma once

#include "annual/compose/WierszPomocnikaKreatoraZestawienia.h"
#include "annual/engine/Para.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/tree/DrzewoSkalowalne.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace kl {

class FormularzZestawienie;

// The set-composition tree of the new-set wizard's choice page: the filing
// mode with its option, then each person's returns and attachments as add,
// remove and option rows. Clicking a row's label, or Space on the marked
// row, runs the row on the set and rebuilds the tree from the set. It edits
// only the set's selection members; it creates and removes no forms.
class KL_EXPORT PomocnikKreatoraZestawienia : public DrzewoSkalowalne {
public:
    using Wiersz = WierszPomocnikaKreatoraZestawienia;

    // The set (not owned), then the six arguments of the base: parent,
    // owner, position from the bottom-left, size, presentation parameters
    // and visibility. Builds no rows; the handlers are on.
    PomocnikKreatoraZestawienia(FormularzZestawienie *zestaw, QWidget *rodzic, QObject *wlasciciel,
                                QPoint pozycja, QSize rozmiar, const Value &pp = Value(),
                                bool widoczny = true);
    ~PomocnikKreatoraZestawienia() override;

    // The window exists from construction; kept for the control protocol.
    PomocnikKreatoraZestawienia &create();

    // Removes every top-level item, the last first, their actions dropped.
    void usun();
    // Expands the non-row items from the given one (the root when null).
    void rozwin(QTreeWidgetItem *element = nullptr);
    // True: the mark, mouse and key handlers run; false: they do nothing.
    void wlacz(bool wlaczony = true);
    // The field protocol of a wizard page: no value of its own; setData
    // refreshes from the set whatever it is given.
    Value getData() const;
    void setData(const Value & = Value());
    // Rebuilds the rows from the set and merges them into the view.
    void Uaktualnij();
    // A press of the left button at a position of the viewport (none: no
    // position), and a key code (Qt::Key_Space runs the marked row).
    void OnClick(const std::optional<QPoint> &pozycja);
    void OnKey(int klawisz);

    FormularzZestawienie *oAktywneZestawienie = nullptr;
    Wiersz *oSelectedItem = nullptr;
    std::optional<QRect> oSelectedItemRect;
    std::optional<QPoint> aLastClickPos;

    // The row model of the last refresh.
    const std::vector<Wiersz::Ref> &wiersze() const { return aWiersze; }
    // The view item of the row found by identifiers from the top level
    // down; null when there is none.
    Wiersz *element(const QStringList &sciezka) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    PomocnikKreatoraZestawienia &odlaczZbedne(const std::vector<Wiersz::Ref> &wiersze,
                                              QTreeWidgetItem *element);
    PomocnikKreatoraZestawienia &uzupelnijBrakujace(const std::vector<Wiersz::Ref> &wiersze,
                                                    QTreeWidgetItem *element);
    PomocnikKreatoraZestawienia &uzupelnijBrakujace(const Wiersz &wiersz, QTreeWidgetItem *element,
                                                    int pozycja);
    PomocnikKreatoraZestawienia &UaktualnijWiersze();
    Wiersz *NowyWiersz(Wiersz *rodzic, const QString &cID, const QString &cTresc,
                       const QString &cTooltip = {}, int nIkona = 0, Wiersz::Akcja bWykonaj = {});
    void oznaczony(QTreeWidgetItem *element);

    // The rows of the returns and attachments, person 1 or 2.
    PomocnikKreatoraZestawienia &DodajPit28(int k, Wiersz *rodzic);
    PomocnikKreatoraZestawienia &DodajPit3637(int n, Wiersz *rodzic, bool wspolnie);
    PomocnikKreatoraZestawienia &DodajPit36L(int k, Wiersz *rodzic);
    PomocnikKreatoraZestawienia &DodajPit38(int k, Wiersz *rodzic);
    PomocnikKreatoraZestawienia &DodajPit39(int k, Wiersz *rodzic);
    PomocnikKreatoraZestawienia &DodajDsf1(int k, Wiersz *rodzic);
    PomocnikKreatoraZestawienia &DodajPitD(Wiersz *rodzic = nullptr);
    PomocnikKreatoraZestawienia &DodajPitZG(int k, Wiersz *rodzic);
    Wiersz *wierszFlagi(Wiersz *rodzic, const QString &id, const QString &tresc,
                        Para<bool> FormularzZestawienie::*m, int k, bool zalacznik,
                        Wiersz::Akcja porzadki = {});
    Wiersz *wierszLicznika(Wiersz *rodzic, const QString &id, const QString &tresc,
                           Para<int> FormularzZestawienie::*m, int k,
                           Para<int> FormularzZestawienie::*razem = nullptr);
    // The PIT-36 attachment rows of person k under a parent row.
    void DodajZalacznikiPit36(int k, Wiersz *rodzic, bool wspolnie);

    std::vector<Wiersz::Ref> aWiersze;
    bool m_wlaczone = false;
    int m_odswiezenia = 0;
};

} // namespace kl
