#pragma once

#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/tree/MenuFormularzyFormularz.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace kl::test {

// The forms tree as the main window holds it, over a year profile whose
// every form is declared empty and whose openers only record their calls
// ("PITB(1,0,0)") and answer true. The open set, the controller's gate and
// the window's tree are put back when it goes.
class SrodowiskoMenu {
public:
    explicit SrodowiskoMenu(int rok = 2024);
    ~SrodowiskoMenu();
    SrodowiskoMenu(const SrodowiskoMenu &) = delete;
    SrodowiskoMenu &operator=(const SrodowiskoMenu &) = delete;

    // A new open set of that settlement type, not yet initialised.
    FormularzZestawienie &zestaw(int nSklada);
    // The set's forms created, then the tree built from it.
    void stworz();

    // Every item, one line each: indent by depth, caption, [image], info.
    QString zrzut() const;
    // The item at a path of captions ("Pit-36/Pit/B/Małżonek").
    MenuFormularzyFormularz *element(const QString &sciezka) const;
    // Every item in display order.
    std::vector<MenuFormularzyFormularz *> wszystkie() const;
    // A real left click on the item's row.
    void kliknij(QTreeWidgetItem *element);

    // The openers' calls so far, taken away.
    QStringList wywolania();

    QWidget okno;
    MenuFormularzy *menu = nullptr;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// The opener call that opens that form of the set from the forms tree; the
// first copy stands for every copy of an attachment.
QString wywolanieDla(const FormularzDane &fd, int nSklada);

} // namespace kl::test
