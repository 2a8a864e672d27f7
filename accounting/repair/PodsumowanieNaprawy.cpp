/*
 * Shows the findings of a repair in a window of its own that stays open after the caller has
 * returned. One object keeps the findings, the window, the browse and the buttons; the browse
 * holds no data but moves a position through callbacks and asks for the texts at that position.
 * The OK button and the window's own close both lead to the same closing routine, which destroys
 * the window and then the object itself.
 */
#include "accounting/repair/NAPRAWIANIE.h"

#include "suite/application/help/POMOCTECHNICZNA.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>

namespace kl::wertola {

namespace {

// The summary window with what its actions reach: it lives until it is
// closed, then lets itself go.
class Podsumowanie : public QObject {
public:
    // The list is taken by value, because the window outlives the caller's vector.
    explicit Podsumowanie(std::vector<UstalenieNaprawy> ustalenia) : m_ustalenia(std::move(ustalenia)) {}

    QWidget *pokaz()
    {
        m_okno.init(QSize(795, 580), QStringLiteral("Podsumowanie naprawiania bazy danych"));
        m_okno.create();
        QWidget *obszar = m_okno.drawingArea();
        // Without a drawing area there is nothing to build on. zamknij may delete this object at
        // once, so no member may be touched after it.
        if (!obszar) {
            zamknij();
            return nullptr;
        }
        if (QWidget *w = m_okno.okno())
            w->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        m_okno.close = [this] { zamknij(); };

        m_przegladarka = new PrzegladarkaSkalowalna(obszar, QPointF(10, 45), QSizeF(775, 525));
        m_przegladarka->setObjectName(QStringLiteral("PrzegladarkaUstalen"));
        m_przegladarka->ustawNawigacje(nawigacja());
        // The columns hold no text: each call reads the finding at the current position, so moving
        // the position changes what they return.
        m_przegladarka->addColumn([this] { return element(&UstalenieNaprawy::stan); }, 15,
                                  QStringLiteral("Stan"));
        m_przegladarka->addColumn([this] { return element(&UstalenieNaprawy::opis); }, 80,
                                  QStringLiteral("Opis błędu"));

        // Buttons start at (w - 320) / 2 and follow every 110: for a width of 800 at 240, 350 and
        // 460. rozmiesc repeats this sum, so both have to be changed together.
        const int w = obszar->width();
        m_przyciski[0] = std::make_unique<PrzyciskZIkona>(obszar, QPoint((w - 320) / 2, 10), QSize(100, 25),
                                                          QStringLiteral("OK"), 9);
        m_przyciski[0]->helpLink(QStringLiteral("Naciśnij, aby zamknąć to okno"));
        m_przyciski[0]->activate = [this] { zamknij(); };
        m_przyciski[1] = std::make_unique<PrzyciskZIkona>(obszar, QPoint((w - 320) / 2 + 110, 10),
                                                          QSize(100, 25), QStringLiteral("Drukuj"), 4);
        // The print function is looked up when the button is pressed, so one installed while the
        // window is open is used.
        m_przyciski[1]->activate = [this] {
            if (const auto &drukuj = uslugiNaprawy().drukuj)
                drukuj(m_ustalenia);
        };
        m_przyciski[2] = std::make_unique<PrzyciskZIkona>(
            obszar, QPoint((w - 320) / 2 + 220, 10), QSize(200, 25), QStringLiteral("Pomoc techniczna"), 7);
        m_przyciski[2]->helpLink(QStringLiteral("Naciśnij, aby skonsultować się z twórcami oprogramowania"));
        m_przyciski[2]->activate = [] { POMOCTECHNICZNA(); };
        obszar->installEventFilter(this);

        m_przegladarka->refreshAll();
        m_okno.show();
        return m_okno.okno();
    }

protected:
    // Reacts to resizing of the drawing area only and passes the event on, so the area still
    // handles it itself.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Resize && obiekt == m_okno.drawingArea())
            rozmiesc();
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    void rozmiesc()
    {
        QWidget *obszar = m_okno.drawingArea();
        if (!obszar || !m_przegladarka)
            return;
        const int w = obszar->width();
        const int h = obszar->height();
        // Leaves 10 at each side and at the bottom and 45 above for the buttons: 795 by 580 gives
        // 775 by 525, the size set at creation.
        m_przegladarka->resize(QSize(w - 20, h - 55));
        for (int i = 0; i < 3; ++i)
            if (m_przyciski[size_t(i)])
                m_przyciski[size_t(i)]->setPos(QPoint((w - 320) / 2 + i * 110, 10));
    }

    Value element(QString UstalenieNaprawy::*pole) const
    {
        // Positions count from 1. With no findings the position is 1 and the size 0, so an empty
        // value is returned instead of reading past the list.
        if (m_pozycja < 1 || m_pozycja > qint64(m_ustalenia.size()))
            return {};
        return m_ustalenia[size_t(m_pozycja - 1)].*pole;
    }

    PrzegladarkaSkalowalna::Nawigacja nawigacja()
    {
        PrzegladarkaSkalowalna::Nawigacja n;
        // Captured by copy in the callbacks below, because this local is gone once they are
        // called.
        const auto ostatni = [this] { return qint64(m_ustalenia.size()); };
        n.skip = [this, ostatni](qint64 ile) {
            const qint64 przed = m_pozycja;
            // The position stays within the list and the distance really moved is returned: from 2
            // of 3, a skip of 5 ends at 3 and returns 1. An empty list stays at 1 and returns 0.
            m_pozycja = std::clamp<qint64>(m_pozycja + ile, 1, std::max<qint64>(1, ostatni()));
            return m_pozycja - przed;
        };
        n.goFirst = [this] { m_pozycja = 1; };
        n.goLast = [this, ostatni] { m_pozycja = std::max<qint64>(1, ostatni()); };
        n.position = [this] { return m_pozycja; };
        n.physPosition = [this] { return m_pozycja; };
        n.lastPosition = ostatni;
        n.firstPosition = [] { return qint64(1); };
        // The position is 1 even for an empty list, so emptiness has to be told separately.
        n.brakRekordu = [ostatni] { return ostatni() == 0; };
        return n;
    }

    void zamknij()
    {
        // Closing can be requested more than once; a second pass would destroy the window again
        // and delete the object twice.
        if (m_zamykane)
            return;
        m_zamykane = true;
        // The filter goes first, so the teardown of the window causes no new layout.
        if (QWidget *obszar = m_okno.drawingArea())
            obszar->removeEventFilter(this);
        m_okno.destroy();
        // From a button of the window the object goes once its handler is
        // done; without an event loop there is no handler to wait for.
        if (QCoreApplication::instance())
            QTimer::singleShot(0, this, [this] { delete this; });
        else
            delete this;
    }

    std::vector<UstalenieNaprawy> m_ustalenia;
    OknoModalne m_okno;
    PrzegladarkaSkalowalna *m_przegladarka = nullptr;
    std::array<std::unique_ptr<PrzyciskZIkona>, 3> m_przyciski;
    qint64 m_pozycja = 1;
    bool m_zamykane = false;
};

} // namespace

QWidget *PodsumowanieNaprawy(const std::vector<UstalenieNaprawy> &ustalenia)
{
    // The object owns itself and deletes itself on closing, so the caller must not keep the
    // returned window beyond that; the result is null if the window could not be built.
    auto *p = new Podsumowanie(ustalenia);
    return p->pokaz();
}

} // namespace kl::wertola
