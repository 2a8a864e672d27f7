#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kl {

class PoleRozgalezione;
class PrzyciskZIkona;

// The modal window from which the accounting program starts a tax year's
// annual-settlement program for the firm: plainly, with a set it saved, or
// for an owner who gets a new set; it also deletes a saved set. Making the
// object opens the window (new); wykonaj then runs it until it closes.
class KL_EXPORT KalmirLauncher : public OknoModalne {
public:
    // Without a year, the accounting year.
    explicit KalmirLauncher(std::optional<int> rok = {});
    ~KalmirLauncher() override;

    KalmirLauncher &init(std::optional<int> rok = {});
    bool destroy() override;
    // Starts the program for the marked entry and closes the window; null
    // (and the window stays) when the marked item only groups others.
    KalmirLauncher *uruchom();
    // Deletes the marked saved set once the user confirms.
    KalmirLauncher &usun();
    // Delete is enabled exactly while a saved set is marked.
    void uaktualnijPrzyciski();

    // Whether entry x goes before entry y in the list.
    static bool SortPozycje(const Value &x, const Value &y);

private:
    KalmirLauncher &uzupelnijPozycje();
    void tworzPola(std::optional<int> nGora = {});
    void organizujPrzyciski();
    QString utworzUID() const;

    int nRok = 0;
    QSize aRozmiar;
    std::unique_ptr<PoleRozgalezione> oLista;
    // Open, delete, cancel.
    std::vector<std::unique_ptr<PrzyciskZIkona>> aPrzyciski;
    Value aPozycje;

    friend struct KalmirLauncherTestAccess;
};

} // namespace kl
