#pragma once

#include "annual/compose/Kreator.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// The form pane of a wizard test, which also stands as the main window the
// wizards hand the focus back to.
inline void przygotujOknoGlowne(QWidget &okno)
{
    przygotujObszarFormularza(okno);
    okno.setFocusPolicy(Qt::StrongFocus);
    GOkno().okno = &okno;
}

// The main window forgotten, and what the test showed taken down.
inline void zamknijOknoGlowne()
{
    GOkno().okno.clear();
    zamknijFormularzIZestaw();
}

// The control of the shown page: the pages left behind wait hidden for
// their deletion under the same names.
template <typename T = QWidget> T *pole(Kreator &k, const QString &nazwa)
{
    for (T *w : k.drawingArea()->findChildren<T *>(nazwa, Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    return nullptr;
}

// The text lines of the shown page, less the captions named.
inline QStringList linie(Kreator &k, const QStringList &bez = {})
{
    QStringList wynik;
    for (QLabel *l : k.drawingArea()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->isVisible() && l->objectName().isEmpty() && !bez.contains(l->text()))
            wynik << l->text();
    return wynik;
}

inline void kliknij(Kreator &k, int przycisk)
{
    QPushButton *p = k.aPrzycisk(przycisk);
    ASSERT_TRUE(p);
    QTest::mouseClick(p, Qt::LeftButton);
}

// Ticks or unticks a box as the mouse does, on its square.
inline void kliknijZaznaczenie(QCheckBox *p)
{
    ASSERT_TRUE(p);
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(8, p->height() / 2));
}

// Types the text key by key; letters beyond ASCII come as the text of
// their key.
inline void piszKlawiszami(QWidget *w, const QString &tekst)
{
    for (QChar c : tekst) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The shown page's description box, as it reads without the edges' blanks.
inline QString opis(Kreator &k)
{
    auto *o = pole<POLEOPISU>(k, QStringLiteral("Opis"));
    return o ? o->toPlainText().trimmed() : QStringLiteral("<brak>");
}

} // namespace kl::test
