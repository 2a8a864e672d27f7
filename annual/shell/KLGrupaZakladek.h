#pragma once

#include "runtime/Export.h"

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QTabBar;

namespace kl {

class ZakladkaFormularza;

// The page tab strip of the shown form: a bar with the form's title and one
// numbered tab per page above the page area, in which the selected page's
// tab window shows the page.
class KL_EXPORT KLGrupaZakladek : public QWidget {
public:
    // On the drawing area at the position, with the spacing between bar and
    // page area.
    KLGrupaZakladek(QWidget *obszar, QPoint pozycja = {}, QSize odstep = {});

    // The form's title and n tabs labelled 1 to n; sets Filosc, F (n empty
    // pages) and the layout colours.
    void formularz(const QString &tytul, int n);
    // Numbers the pages of F and sets the scroll bars from page 1.
    void utworzono();
    void dostosuj();
    void usunWszystkie();
    void nastepna();
    void poprzednia();
    void ustawAktywna(ZakladkaFormularza *zakladka);

    ZakladkaFormularza *Wybrana() const { return m_wybrana; }
    // Tab n (from 1); none off the strip.
    ZakladkaFormularza *Zakladka(int n) const;
    int liczbaZakladek() const { return static_cast<int>(m_zakladki.size()); }
    // Width and height of the area in which a page's tab window shows the page.
    QSizeF RealSize() const;
    QString tytul() const { return m_tytul; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QTabBar *m_pasek;
    QLabel *m_tytulEtykieta;
    std::vector<ZakladkaFormularza *> m_zakladki;
    ZakladkaFormularza *m_wybrana = nullptr;
    QString m_tytul;
    QSize m_odstep;
};

} // namespace kl
