#include "annual/shell/KLGrupaZakladek.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/shell/ZakladkaFormularza.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/printer/Kolory.h"

#include <QLabel>
#include <QTabBar>

namespace kl {

namespace {
constexpr int WYSOKOSC_PASKA = 26;
}

KLGrupaZakladek::KLGrupaZakladek(QWidget *obszar, QPoint pozycja, QSize odstep)
    : QWidget(obszar), m_pasek(new QTabBar(this)), m_tytulEtykieta(new QLabel(this)), m_odstep(odstep)
{
    if (obszar)
        setGeometry(QRect(pozycja, obszar->size() - QSize(pozycja.x(), pozycja.y())));
    m_pasek->setFocusPolicy(Qt::NoFocus);
    m_pasek->hide();
    m_tytulEtykieta->hide();
    connect(m_pasek, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < liczbaZakladek())
            ustawAktywna(m_zakladki[static_cast<size_t>(i)]);
    });
    show();
}

ZakladkaFormularza *KLGrupaZakladek::Zakladka(int n) const
{
    return n >= 1 && n <= liczbaZakladek() ? m_zakladki[static_cast<size_t>(n - 1)] : nullptr;
}

QSizeF KLGrupaZakladek::RealSize() const
{
    return QSizeF(width(), std::max(0, height() - WYSOKOSC_PASKA - m_odstep.height()));
}

void KLGrupaZakladek::formularz(const QString &tytul, int n)
{
    m_tytul = tytul;
    m_tytulEtykieta->setText(tytul);
    m_tytulEtykieta->show();
    for (int i = 1; i <= n; ++i) {
        auto *z = new ZakladkaFormularza(this);
        z->hide();
        m_zakladki.push_back(z);
        m_pasek->addTab(QString::number(i));
    }
    m_pasek->setVisible(n > 0);
    // The first page's tab is the selected one from the start.
    if (!m_wybrana && !m_zakladki.empty()) {
        m_wybrana = m_zakladki.front();
        m_wybrana->show();
    }
    StanFormularzy &s = stanFormularzy();
    s.Filosc = n;
    F().assign(static_cast<size_t>(std::max(0, n)), nullptr);
    s.FormSzary = kolorRGB(217, 217, 217);
    s.FormCiemny = kolorRGB(191, 191, 191);
    s.FormKolor = kolorRGB(217, 217, 217);
    dostosuj();
}

void KLGrupaZakladek::utworzono()
{
    auto &strony = F();
    const int ile = static_cast<int>(strony.size());
    for (int i = 1; i <= ile; ++i) {
        if (Formularz *f = strony[static_cast<size_t>(i - 1)].get()) {
            f->nr = i;
            f->nrmin = 1;
            f->nrmax = ile;
        }
    }
    StanFormularzy &s = stanFormularzy();
    if (!strony.empty() && strony.front()) {
        const Formularz &pierwsza = *strony.front();
        if (s.oScrH)
            s.oScrH->ustawPozycje(pierwsza.X);
        if (s.oScrV)
            s.oScrV->ustawPozycje(pierwsza.wY - pierwsza.Y - s.oScrV->rozmiarSuwaka());
    }
}

void KLGrupaZakladek::dostosuj()
{
    if (parentWidget())
        resize(parentWidget()->size() - QSize(x(), y()));
    m_tytulEtykieta->setGeometry(4, 0, std::max(0, width() / 2 - 4), WYSOKOSC_PASKA);
    m_pasek->setGeometry(width() / 2, 0, width() - width() / 2, WYSOKOSC_PASKA);
    const QSizeF r = RealSize();
    for (ZakladkaFormularza *z : m_zakladki)
        z->setGeometry(0, height() - static_cast<int>(r.height()), static_cast<int>(r.width()),
                       static_cast<int>(r.height()));
}

void KLGrupaZakladek::resizeEvent(QResizeEvent *)
{
    dostosuj();
}

void KLGrupaZakladek::usunWszystkie()
{
    StanFormularzy &s = stanFormularzy();
    for (ZakladkaFormularza *z : m_zakladki) {
        // The scroll bars outlive the tabs they stood on.
        for (SuwakFormularza *suwak : {s.oScrH, s.oScrV})
            if (suwak && suwak->parentWidget() == z)
                suwak->setParent(nullptr);
        z->naUtrateFocusu = nullptr;
        z->naFocus = nullptr;
        z->deleteLater();
        z->hide();
    }
    m_zakladki.clear();
    m_wybrana = nullptr;
    const QSignalBlocker blokada(m_pasek);
    while (m_pasek->count() > 0)
        m_pasek->removeTab(0);
    m_pasek->hide();
    m_tytulEtykieta->hide();
}

void KLGrupaZakladek::nastepna()
{
    for (int i = 1; i < liczbaZakladek(); ++i)
        if (Zakladka(i) == m_wybrana) {
            ustawAktywna(Zakladka(i + 1));
            return;
        }
}

void KLGrupaZakladek::poprzednia()
{
    for (int i = 2; i <= liczbaZakladek(); ++i)
        if (Zakladka(i) == m_wybrana) {
            ustawAktywna(Zakladka(i - 1));
            return;
        }
}

void KLGrupaZakladek::ustawAktywna(ZakladkaFormularza *zakladka)
{
    if (!zakladka || zakladka == m_wybrana)
        return;
    ZakladkaFormularza *stara = m_wybrana;
    zakladka->show();
    if (stara)
        stara->hide();
    m_wybrana = zakladka;
    zakladka->setFocus(Qt::OtherFocusReason);
    for (int i = 1; i <= liczbaZakladek(); ++i)
        if (Zakladka(i) == zakladka) {
            const QSignalBlocker blokada(m_pasek);
            m_pasek->setCurrentIndex(i - 1);
        }
}

} // namespace kl
