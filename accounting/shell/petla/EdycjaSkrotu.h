#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

namespace kl {
class PrzegladarkaSkalowalna;
}

namespace kl::wertola {

class PolePrzegladarki;

// The edit window of one keyboard shortcut: the key from KLAWISZE and the
// command from FUNKCJE. A key already bound to another row is refused. The
// hooks run as the record edit windows run them: build, fill, then on
// "Zapisz" validate and save, and the list is refreshed afterwards.
class KL_EXPORT EdycjaSkrotu : public QWidget {
public:
    // tytul, the work area of SKROTY, the record (0: a new binding) and the
    // list control to refresh after a save.
    EdycjaSkrotu(const QString &tytul, int workSpace, qint64 rekord, PrzegladarkaSkalowalna *lista);

    void TworzPola();
    bool SaZmiany();
    bool ZapiszZmiany();
    bool PolaWypelnione();
    void WypelnijPola();

    // "Zapisz": validation, then the save; false keeps the window open.
    bool zatwierdz();
    void NieprawidlowePole(const QString &komunikat, int pole);

    QSize Rozmiar;
    std::array<QPointer<PolePrzegladarki>, 2> Pole;
    QWidget *drawingarea = nullptr;
    int WorkSpace = 0;
    qint64 Rekord = 0;

private:
    QPointer<PrzegladarkaSkalowalna> m_lista;
};

} // namespace kl::wertola
