#pragma once

// What the office-mode tests share, on disk and over FTP: answering the
// found-local-data window, reading a file out of the office archive, and the
// text of a check-out that ends with the fatal dialog.

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/tests/TestowyKorzen.h"
#include "accounting/office/OknoDanychLokalnych.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kl::wertola::test {

// What the found-local-data window showed, and the key that ended it.
struct Widziane {
    QStringList napisy;
    QList<int> przyciski; // the buttons' heights
    int yNaglowka = 0;    // the first header line, from the bottom
    QString tytul;
    bool pokazane = false;
};

// Answers the next found-local-data window: F2 / F5 through their shortcuts,
// Enter on the focused default button, or 0 to close it by its frame.
inline void odpowiedz(int klawisz, Widziane *widziane)
{
    auto sprobuj = std::make_shared<std::function<void()>>();
    *sprobuj = [=] {
        OknoModalne *o = OknoDanychLokalnych::biezace();
        if (!o || !o->okno()) {
            QTimer::singleShot(5, *sprobuj);
            return;
        }
        widziane->pokazane = true;
        for (QPushButton *b : o->drawingArea()->findChildren<QPushButton *>())
            widziane->przyciski << b->height();
        widziane->tytul = o->title();
        for (QLabel *l : o->drawingArea()->findChildren<QLabel *>()) {
            widziane->napisy << l->text();
            if (l->text().startsWith(QStringLiteral("Na lokalnym komputerze")))
                widziane->yNaglowka = polozenieOdDolu(l).y();
        }
        if (klawisz == Qt::Key_Return) {
            for (QPushButton *b : o->drawingArea()->findChildren<QPushButton *>())
                if (b->isDefault()) {
                    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(b, &e);
                }
            return;
        }
        if (klawisz == 0) {
            o->okno()->close();
            return;
        }
        for (QShortcut *s : o->okno()->findChildren<QShortcut *>())
            if (s->key() == QKeySequence(klawisz))
                Q_EMIT s->activated();
    };
    QTimer::singleShot(0, *sprobuj);
}

// The file `nazwa` of the office archive `archiwum`, unpacked under the root.
inline QByteArray zArchiwum(const TestowyKorzen &k, const QString &archiwum, const QString &nazwa)
{
    const QString cel = k.sciezka(QStringLiteral("sprawdz"));
    QDir(cel).removeRecursively();
    EXPECT_TRUE(ArchiwumFirmy::rozpakuj(archiwum, cel, nullptr));
    return TestowyKorzen::czytaj(cel + QLatin1Char('/') + nazwa);
}

// A check-out that ends with the fatal dialog; its text.
inline QString fatalny(const std::function<void()> &krok)
{
    try {
        krok();
    } catch (const FatalExit &f) {
        return f.text;
    }
    return QStringLiteral("(program goes on)");
}

} // namespace kl::wertola::test
