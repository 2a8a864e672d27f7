#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QPushButton;

namespace kl {

class KrokKreatora;

// The wizard window: a heading band, one page at a time below it and a row
// of three buttons ("< Wstecz", "Dalej >", "Anuluj") at the bottom. The pages
// are built through the page object oKrok(); a wizard's init builds the first
// page and runs the function library's event loop until destroy.
class KL_EXPORT Kreator : public OknoModalne {
public:
    Kreator();
    ~Kreator() override;

    // Title, outer size, an unused third value, the heading of the band and,
    // true, the window put in the middle of the screen.
    Kreator &init(const QString &tytul, QSize rozmiar, const Value &trzeci = Value(),
                  const QString &naglowek = {}, bool wysrodkuj = false);
    // The class initialiser every wizard calls; the base shares nothing that
    // needs preparing, so repeated calls are harmless.
    static void initClass();

    KrokKreatora &oKrok() const { return *m_krok; }
    QString naglowek() const { return m_naglowek; }
    // The buttons, 1 back, 2 forward, 3 cancel; null without a window.
    QPushButton *aPrzycisk(int numer) const;

    // The buttons' actions, also for a page's own controls.
    void dalej();
    void wstecz();
    void anuluj();

    // Takes the page down, then closes the window, which ends its loop.
    bool destroy() override;

    // A closing page of text lines only; forward closes the window.
    void stronaKonczaca(const QString &id, std::function<void()> odbuduj, const QStringList &linie);

private:
    void zbudujOkno();

    std::unique_ptr<KrokKreatora> m_krok;
    QString m_naglowek;
    std::array<QPushButton *, 3> m_przyciski{};
};

} // namespace kl
