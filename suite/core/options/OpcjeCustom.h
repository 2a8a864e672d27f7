#pragma once

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kl {

// The base of a module's page in the program options: the page itself (a
// drawing area whose positions count from its bottom-left corner), its
// section headers and the enabled state the options window sets. Without a
// page widget (no widget application) it keeps its state and draws nothing.
class OpcjeCustom {
public:
    explicit OpcjeCustom(QWidget *strona = nullptr) : m_strona(strona) {}
    virtual ~OpcjeCustom() = default;
    OpcjeCustom(const OpcjeCustom &) = delete;
    OpcjeCustom &operator=(const OpcjeCustom &) = delete;

    QWidget *strona() const { return m_strona; }

    // Draws a section header at y; answers the y of the row below it.
    double header(double y, const QString &tytul)
    {
        m_naglowki.append(tytul);
        if (m_strona) {
            auto *napis = new QLabel(tytul, m_strona);
            QFont f = napis->font();
            f.setBold(true);
            napis->setFont(f);
            umiescOdDolu(napis, QPoint(10, int(y)), QSize(565, 20));
        }
        return y - 30;
    }
    const QStringList &naglowki() const { return m_naglowki; }

    virtual bool enable()
    {
        m_wlaczona = true;
        return true;
    }
    virtual bool disable()
    {
        m_wlaczona = false;
        return true;
    }
    bool wlaczona() const { return m_wlaczona; }
    // Repaints the page.
    void invalidateRect()
    {
        if (m_strona)
            m_strona->update();
    }

private:
    QPointer<QWidget> m_strona;
    QStringList m_naglowki;
    bool m_wlaczona = true;
};

} // namespace kl
