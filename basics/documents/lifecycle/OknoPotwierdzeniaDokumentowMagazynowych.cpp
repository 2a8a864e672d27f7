/*
 * Shows the warehouse documents in a list and asks whether to mark them as not posted. pokaz()
 * builds the window, and the list reaches the rows through callbacks that move and read one shared
 * index. The choice arrives later through potwierdz() or anuluj(), which both close the window
 * first; confirming then passes on the document value given to the constructor.
 */
#include "basics/documents/lifecycle/OknoPotwierdzeniaDokumentowMagazynowych.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/functions/Dialogs.h"

#include <algorithm>

namespace kl {

struct OknoPotwierdzeniaDokumentowMagazynowych::Impl {
    std::vector<Wiersz> wiersze;
    // Carried through unchanged for the confirmation; the rows above serve only for display.
    Value dokumenty;
    // The browse's current row.
    qint64 biezacy = 0;
    PrzegladarkaSkalowalna *przegladarka = nullptr;
    std::unique_ptr<PrzyciskZIkona> ok;
    std::unique_ptr<PrzyciskZIkona> anuluj;

    qint64 ile() const { return static_cast<qint64>(wiersze.size()); }
    const Wiersz *wiersz() const
    {
        // The index is 0 even for an empty list, so the range test is what keeps the columns from
        // reading a row that does not exist.
        return biezacy >= 0 && biezacy < ile() ? &wiersze[size_t(biezacy)] : nullptr;
    }
};

OknoPotwierdzeniaDokumentowMagazynowych::OknoPotwierdzeniaDokumentowMagazynowych(std::vector<Wiersz> wiersze,
                                                                                 Value dokumenty)
    : d(std::make_unique<Impl>())
{
    d->wiersze = std::move(wiersze);
    d->dokumenty = std::move(dokumenty);
}

OknoPotwierdzeniaDokumentowMagazynowych::~OknoPotwierdzeniaDokumentowMagazynowych()
{
    // The buttons go before the window that holds their widgets.
    d->ok.reset();
    d->anuluj.reset();
}

bool OknoPotwierdzeniaDokumentowMagazynowych::pokaz()
{
    init(QSize(700, 480),
         QStringLiteral("Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych"));
    create();
    // Without a drawing area there is nothing to place the controls on, so the caller gets false
    // before any are made.
    if (!drawingArea())
        return false;

    // The callbacks capture this plain pointer, so they may run only while the window object
    // lives.
    Impl *w = d.get();
    w->przegladarka = new PrzegladarkaSkalowalna(drawingArea(), QPointF(10, 45), QSizeF(680, 420));
    PrzegladarkaSkalowalna::Nawigacja n;
    n.skip = [w](qint64 ile) {
        // The browse needs the distance really moved: in five rows, at index 3, a skip of 10 stops
        // at index 4 and returns 1. The inner max keeps the upper bound at 0 for an empty list, as
        // clamp needs bounds in order.
        const qint64 cel = std::clamp(w->biezacy + ile, qint64(0), std::max(qint64(0), w->ile() - 1));
        const qint64 przesuniecie = cel - w->biezacy;
        w->biezacy = cel;
        return przesuniecie;
    };
    n.goFirst = [w] { w->biezacy = 0; };
    n.goLast = [w] { w->biezacy = std::max(qint64(0), w->ile() - 1); };
    // Positions count from 1 while the index counts from 0.
    n.position = [w] { return w->biezacy + 1; };
    n.physPosition = [w] { return w->biezacy + 1; };
    n.lastPosition = [w] { return w->ile(); };
    n.firstPosition = [] { return qint64(1); };
    n.brakRekordu = [w] { return w->wiersze.empty(); };
    w->przegladarka->ustawNawigacje(std::move(n));
    // Makes a column reader from a pointer to a row field. The row is looked up at each call, so
    // one reader serves whichever row is current; without a row it gives an empty value.
    const auto pole = [w](Value Wiersz::*p) {
        return [w, p] { return w->wiersz() ? w->wiersz()->*p : Value(); };
    };
    w->przegladarka->ustawWierszeNaglowka(2);
    // numer has its own reader because pole() accepts only fields of type Value.
    w->przegladarka->addColumn([w] { return w->wiersz() ? Value(w->wiersz()->numer) : Value(); }, 8,
                               QStringLiteral("Numer dokumentu"));
    w->przegladarka->addColumn(pole(&Wiersz::nazwaSkr), 25, QStringLiteral("Kontrahent"));
    w->przegladarka->addColumn(pole(&Wiersz::dataFaktury), 10, QStringLiteral("Data faktury/\rparagonu"));
    w->przegladarka->addColumn(pole(&Wiersz::dataDokumentu), 10, QStringLiteral("Data\rdokumentu"));
    w->przegladarka->addColumn(pole(&Wiersz::wartosc), 13, QStringLiteral("Wartość"));
    // Choosing a row confirms, as "OK" does.
    w->przegladarka->naItemSelected = [this] { potwierdz(); };
    w->przegladarka->show();

    w->ok = std::make_unique<PrzyciskZIkona>(drawingArea(), QPoint(245, 10), QSize(100, 25),
                                             QStringLiteral("OK"), 9);
    w->ok->activate = [this] { potwierdz(); };
    w->anuluj = std::make_unique<PrzyciskZIkona>(drawingArea(), QPoint(355, 10), QSize(100, 25),
                                                 QStringLiteral("Anuluj"), 24);
    w->anuluj->activate = [this] { anuluj(); };

    show();

    w->przegladarka->setFocus();
    w->przegladarka->refreshAll();
    // True means that the window was built and shown, not that the user confirmed.
    return true;
}

void OknoPotwierdzeniaDokumentowMagazynowych::potwierdz()
{
    // The value is copied out first, so that nothing of this object is needed after destroy().
    const Value dokumenty = d->dokumenty;
    destroy();
    FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty);
}

void OknoPotwierdzeniaDokumentowMagazynowych::anuluj()
{
    // No document is touched on this path; the message tells the user that the warehouse documents
    // keep their marking.
    destroy();
    POWIADOMIENIE(QStringLiteral("Dokument księgowy został usunięty. Żaden dokument magazynowy nie został "
                                 "oznaczony jako niezaksięgowany."));
}

} // namespace kl
