#pragma once

#include "runtime/Export.h"

#include <QMenu>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;

namespace kl {

// The core library's custom menu: a drop-down or pop-up menu whose items are
// added as records {caption, action, style, attribute}. A "~" in a caption
// marks the next letter as the access key; text after a tab character is a
// shortcut label shown right-aligned (display only: no key is bound).
class KL_EXPORT XBPCUSTOMMENU : public QMenu {
public:
    // Item styles and attributes of a record.
    static constexpr int StylSeparator = 4;
    static constexpr int AtrybutWylaczony = 16384;
    static constexpr int AtrybutCiemny = 131072;

    explicit XBPCUSTOMMENU(QWidget *rodzic = nullptr);
    ~XBPCUSTOMMENU() override;

    // The menu's caption (with its "~"), as a bar entry shows it.
    QString title;
    XBPCUSTOMMENU &create();

    // Adds one item: a text with its action, or a separator (style 4).
    // Attribute 16384 shows the item disabled. Gives the item back.
    QAction *addItem(const QString &caption, std::function<void()> akcja = {}, int styl = 0, int atrybut = 0);
    // Adds a sub-menu as an item.
    QAction *addItem(XBPCUSTOMMENU *menu, int atrybut = 0);
    // Adds a menu as an entry of a menu bar; attribute 131072 marks the entry
    // for the dark look, 16384 disables it.
    static QAction *dodajDoPaska(QMenuBar *pasek, XBPCUSTOMMENU *menu, int atrybut = 0);

    // Shows the menu as a pop-up at a position of a widget (y downward).
    void popup(QWidget *przy, QPoint pozycja = {});

    // Switches the menus of that bar to the dark look.
    static void UseImmersiveDarkMode(QMenuBar *pasek);
    static bool ciemny(const QMenuBar *pasek);

    // What a record gave the item: its caption as written, its style and
    // attribute.
    static QString caption(const QAction *pozycja);
    static int styl(const QAction *pozycja);
    static int atrybut(const QAction *pozycja);
    // The caption in Qt's form: "~" becomes the access-key mark, "&" is
    // doubled.
    static QString naTekstQt(const QString &caption);
};

} // namespace kl
