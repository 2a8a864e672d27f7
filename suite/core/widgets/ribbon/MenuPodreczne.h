#pragma once

#include "runtime/Export.h"

#include <QChar>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace kl {

// The core library's custom popup menu. A caption may carry a shortcut label
// after a tab ("~Zapisz\tCtrl+S"); a "~" before a letter makes it the item's
// access key. An item without caption and action is a separator. The menu is
// built for one showing and shown at a widget's lower-left corner.
class KL_EXPORT MenuPodreczne {
public:
    struct Pozycja {
        QString caption;
        std::function<void()> action;
        bool checked = false;
        bool enabled = true;
        bool separator() const { return caption.isEmpty() && !action; }
    };

    MenuPodreczne &addItem(const QString &caption, std::function<void()> action = {}, bool checked = false,
                           bool enabled = true);
    MenuPodreczne &addSeparator();

    const std::vector<Pozycja> &items() const { return m_pozycje; }
    int itemCount() const { return int(m_pozycje.size()); }
    // Item n, counted from 1.
    const Pozycja &item(int n) const { return m_pozycje.at(size_t(n - 1)); }

    // The caption as shown: without "~" and without the shortcut label.
    static QString tekst(const QString &caption);
    // The letter after "~"; a null character when there is none.
    static QChar klawiszDostepu(const QString &caption);
    // The label after the tab; empty when there is none.
    static QString skrot(const QString &caption);
    // The caption as a Qt menu takes it: "&" marks the access key.
    static QString podpisQt(const QString &caption);

    // Item n (from 1) chosen: runs its action; false, running nothing, for a
    // separator, a disabled item, an item without action or no such item.
    bool wybierz(int n);

    // Shows the menu at the anchor's lower-left corner moved by the offset
    // (x right, y up) and waits for the user; the chosen item then runs.
    // With an observer installed, the observer gets the menu instead of the
    // user and may choose an item itself.
    void popup(QWidget *kotwica, QPoint przesuniecie = {});

    using Obserwator = std::function<void(MenuPodreczne &menu, QWidget *kotwica)>;
    // Returns the observer installed before; an empty one restores the user.
    static Obserwator ustawObserwator(Obserwator obserwator);

private:
    std::vector<Pozycja> m_pozycje;
};

} // namespace kl
