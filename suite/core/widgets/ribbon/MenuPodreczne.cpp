/*
 * Turns a list of captions and actions into a popup for one showing. popup hands the menu to an
 * installed observer, or else builds a QMenu with one action per item in the same order, waits for
 * the choice and passes its number, counted from 1, to wybierz, which runs the item's action.
 */
#include "suite/core/widgets/ribbon/MenuPodreczne.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace kl {

namespace {

// One observer for the whole process, constructed on first use.
MenuPodreczne::Obserwator &obserwator()
{
    static MenuPodreczne::Obserwator o;
    return o;
}

} // namespace

// "~" marks the access key; Qt marks it with "&", so a plain "&" is doubled.
QString MenuPodreczne::podpisQt(const QString &caption)
{
    // A tab is copied unchanged, and Qt shows what follows it in the shortcut column. A "~" in
    // last place has no letter to mark and stays as it is.
    QString wynik;
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&'))
            wynik += QStringLiteral("&&");
        else if (c == QLatin1Char('~') && i + 1 < caption.size())
            wynik += QLatin1Char('&');
        else
            wynik += c;
    }
    return wynik;
}

MenuPodreczne &MenuPodreczne::addItem(const QString &caption, std::function<void()> action, bool checked,
                                      bool enabled)
{
    m_pozycje.push_back(Pozycja{caption, std::move(action), checked, enabled});
    return *this;
}

MenuPodreczne &MenuPodreczne::addSeparator()
{
    m_pozycje.push_back(Pozycja{});
    return *this;
}

QString MenuPodreczne::tekst(const QString &caption)
{
    QString t = caption.section(QLatin1Char('\t'), 0, 0);
    const int tylda = t.indexOf(QLatin1Char('~'));
    if (tylda >= 0)
        t.remove(tylda, 1);
    return t;
}

QChar MenuPodreczne::klawiszDostepu(const QString &caption)
{
    const QString t = caption.section(QLatin1Char('\t'), 0, 0);
    const int tylda = t.indexOf(QLatin1Char('~'));
    return tylda >= 0 && tylda + 1 < t.size() ? t.at(tylda + 1) : QChar();
}

QString MenuPodreczne::skrot(const QString &caption)
{
    const int tab = caption.indexOf(QLatin1Char('\t'));
    return tab >= 0 ? caption.mid(tab + 1) : QString();
}

bool MenuPodreczne::wybierz(int n)
{
    // Checked first because item() uses at(), which throws for a number out of range.
    if (n < 1 || n > itemCount())
        return false;
    const Pozycja &p = item(n);
    if (p.separator() || !p.enabled || !p.action)
        return false;
    // The action may open a modal window that outlives this menu's caller.
    auto akcja = p.action;
    akcja();
    return true;
}

void MenuPodreczne::popup(QWidget *kotwica, QPoint przesuniecie)
{
    // Calls a copy, so the observer may install another one while it runs.
    if (auto o = obserwator()) {
        o(*this, kotwica);
        return;
    }
    if (!oknaDostepne())
        return;
    QMenu menu(kotwica);
    std::vector<QAction *> akcje;
    for (const Pozycja &p : m_pozycje) {
        if (p.separator()) {
            // Separators take a place too, which keeps akcje[i] in step with item i + 1.
            akcje.push_back(menu.addSeparator());
            continue;
        }
        QAction *a = menu.addAction(podpisQt(p.caption));
        a->setCheckable(p.checked);
        a->setChecked(p.checked);
        a->setEnabled(p.enabled);
        akcje.push_back(a);
    }
    // The offset's y counts upwards while Qt's grows downwards: for an anchor 30 high, offset (5,
    // 4) gives the local point (5, 26).
    const QPoint miejsce =
        kotwica ? kotwica->mapToGlobal(QPoint(przesuniecie.x(), kotwica->height() - przesuniecie.y()))
                : QCursor::pos();
    QAction *wybrana = menu.exec(miejsce);
    // A dismissed menu returns null, which matches no entry, so nothing runs.
    for (size_t i = 0; i < akcje.size(); ++i)
        if (akcje[i] == wybrana) {
            wybierz(int(i) + 1);
            break;
        }
}

MenuPodreczne::Obserwator MenuPodreczne::ustawObserwator(Obserwator o)
{
    Obserwator poprzedni = std::move(obserwator());
    obserwator() = std::move(o);
    return poprzedni;
}

} // namespace kl
