/*
 * Turns caption, action, style and attribute records into Qt menu actions and attaches menus to a
 * menu bar. The original record values are kept as dynamic properties on each action, which is
 * where the static readers find them again. The dark look is likewise a property on the bar, read
 * when a menu is attached, so it has to be switched on before the menus are added.
 */
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"

#include <QAction>
#include <QMenuBar>
#include <QPalette>

namespace kl {

namespace {

const char *const wlasnoscCaption = "klCaption";
const char *const wlasnoscStyl = "klStyl";
const char *const wlasnoscAtrybut = "klAtrybut";
const char *const wlasnoscCiemny = "klCiemny";

void opisz(QAction *a, const QString &caption, int styl, int atrybut)
{
    a->setProperty(wlasnoscCaption, caption);
    a->setProperty(wlasnoscStyl, styl);
    a->setProperty(wlasnoscAtrybut, atrybut);
    // The flag is tested as a bit, so it may be combined with others; without it the action keeps
    // its enabled state.
    if (atrybut & XBPCUSTOMMENU::AtrybutWylaczony)
        a->setEnabled(false);
}

void ciemnaPaleta(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(45, 45, 45));
    p.setColor(QPalette::Base, QColor(45, 45, 45));
    p.setColor(QPalette::Button, QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

XBPCUSTOMMENU::XBPCUSTOMMENU(QWidget *rodzic) : QMenu(rodzic) {}

XBPCUSTOMMENU::~XBPCUSTOMMENU() = default;

// Copies the public title into Qt's own title, so title must be set first; a later change needs
// another call.
XBPCUSTOMMENU &XBPCUSTOMMENU::create()
{
    setTitle(naTekstQt(title));
    return *this;
}

QString XBPCUSTOMMENU::naTekstQt(const QString &caption)
{
    QString wynik;
    wynik.reserve(caption.size() + 2);
    for (QChar c : caption) {
        // A literal "&" is doubled so that Qt does not take it for an access key: "~Kup & idź"
        // becomes "&Kup && idź".
        if (c == QLatin1Char('&'))
            wynik += QStringLiteral("&&");
        else if (c == QLatin1Char('~'))
            wynik += QLatin1Char('&');
        else
            wynik += c;
    }
    return wynik;
}

QAction *XBPCUSTOMMENU::addItem(const QString &caption, std::function<void()> akcja, int styl, int atrybut)
{
    QAction *a = nullptr;
    if (styl == StylSeparator) {
        a = addSeparator();
    } else {
        a = addAction(naTekstQt(caption));
        // An empty function is left unconnected, since calling it would throw. With the action
        // itself as context, the connection ends when the action is deleted.
        if (akcja)
            QObject::connect(a, &QAction::triggered, a, [akcja = std::move(akcja)] { akcja(); });
    }
    opisz(a, caption, styl, atrybut);
    return a;
}

QAction *XBPCUSTOMMENU::addItem(XBPCUSTOMMENU *menu, int atrybut)
{
    // addMenu returns the sub-menu's own menuAction, so the record is stored on that and a
    // disabling attribute greys out the whole entry.
    QAction *a = addMenu(menu);
    opisz(a, menu->title, 0, atrybut);
    return a;
}

QAction *XBPCUSTOMMENU::dodajDoPaska(QMenuBar *pasek, XBPCUSTOMMENU *menu, int atrybut)
{
    // addMenu does not take ownership, so a parentless menu is given to the bar. The flags are
    // passed along because setParent without them would clear the pop-up window type.
    if (!menu->parent())
        menu->setParent(pasek, menu->windowFlags());
    if (ciemny(pasek))
        ciemnaPaleta(menu);
    QAction *a = pasek->addMenu(menu);
    opisz(a, menu->title, 0, atrybut);
    return a;
}

void XBPCUSTOMMENU::popup(QWidget *przy, QPoint pozycja)
{
    // Without a widget the position is taken as screen coordinates.
    QMenu::popup(przy ? przy->mapToGlobal(pozycja) : pozycja);
}

void XBPCUSTOMMENU::UseImmersiveDarkMode(QMenuBar *pasek)
{
    if (!pasek)
        return;
    pasek->setProperty(wlasnoscCiemny, true);
    ciemnaPaleta(pasek);
}

bool XBPCUSTOMMENU::ciemny(const QMenuBar *pasek)
{
    return pasek && pasek->property(wlasnoscCiemny).toBool();
}

// A null action, or one that carries no record, gives an empty caption; the style and attribute
// readers give 0.
QString XBPCUSTOMMENU::caption(const QAction *pozycja)
{
    return pozycja ? pozycja->property(wlasnoscCaption).toString() : QString();
}

int XBPCUSTOMMENU::styl(const QAction *pozycja)
{
    return pozycja ? pozycja->property(wlasnoscStyl).toInt() : 0;
}

int XBPCUSTOMMENU::atrybut(const QAction *pozycja)
{
    return pozycja ? pozycja->property(wlasnoscAtrybut).toInt() : 0;
}

} // namespace kl
