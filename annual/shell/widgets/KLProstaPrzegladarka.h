#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/browse/EXTENDEDTHREAD.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace kl {

class WorkArea;

// A list over one dictionary table, which it opens and closes itself, that
// the user narrows by typing: while keys keep coming a yellow search bar in
// the first column's header shows the typed text and the list shows only
// the records whose search field (or any of the fields listed) holds it,
// in any case. A worker closes the search when the typing stops. Without a
// search the first column's header shows a hint. The owner adds the
// columns (with empty headings) and reads the chosen record through
// WorkSpace in its actions.
class KL_EXPORT KLProstaPrzegladarka : public PrzegladarkaSkalowalna {
public:
    // The owner gets repainted when the browse shrinks; none: the parent.
    KLProstaPrzegladarka(QWidget *rodzic, QWidget *wlasciciel, QPointF pozycja, QSizeF rozmiar,
                         const QString &tabela);
    ~KLProstaPrzegladarka() override;

    // The work area of the table; none after destroy.
    std::optional<int> WorkSpace;
    // A field name or a list of them; nothing means "NAZWA".
    Value cFieldName;
    QPointer<QWidget> oknoWyszukiwania;
    QPointer<QWidget> oknoInformacjiNaFocusie;
    QString cInformacjiNaFocusie;
    QString cInformacjiNaBrakuFocusu;
    QPointer<NAPIS> wyszukaj;
    QString cScan;
    std::shared_ptr<EXTENDEDTHREAD> oThread;

    // Omitted texts become the defaults.
    KLProstaPrzegladarka &InformacjaNaFocusie(std::optional<QString> naFocusie = std::nullopt,
                                              std::optional<QString> bezFocusu = std::nullopt);
    // Whether the current record holds the search text in any listed field.
    bool ScanFilter();
    KLProstaPrzegladarka &destroy() override;
    KLProstaPrzegladarka &SetInputFocus() override;
    KLProstaPrzegladarka &killInputFocus(const Value &a = {}, const Value &b = {}) override;
    KLProstaPrzegladarka &RefreshAll();
    // The work area of the table, for the owner's columns and actions; null
    // before the table is open and after destroy.
    WorkArea *obszar() const;
    // A column with an empty heading showing the field's text, trimmed.
    int dodajKolumnePola(const QString &pole, int szerokosc);
    KLProstaPrzegladarka &resize(QSize stary, QSize nowy) override;
    using QWidget::resize;
    // A key code as the program's key handling gives it.
    KLProstaPrzegladarka &keyboard(int k);
    KLProstaPrzegladarka &itemMarked() override;
    // Opens the search bar (what the worker's start asks for).
    KLProstaPrzegladarka &otworzOknoWyszukiwania();
    // Closes the search (what the worker's end asks for).
    KLProstaPrzegladarka &zniszczOknoWyszukiwania();
    KLProstaPrzegladarka &stworzOknoInformacjiNaFocusie(bool maFocus);
    KLProstaPrzegladarka &zniszczOknoInformacjiNaFocusie();

    static bool jestKlawiszemWyszukiwania(int k);
    static QString domyslnaInformacjaNaFocusie();

    // The record filter's check for the browse of that number.
    bool pasujeDoWyszukiwania();

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;

private:
    bool wybierzObszar() const;
    bool obsluzBazowo(int k);
    void zakonczWatek();

    int m_numer;
    bool m_zniszczona = false;
};

} // namespace kl
