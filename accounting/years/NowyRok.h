#pragma once

#include "accounting/company/EdycjaFirmy.h"
#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace kl::wertola {

// The creation of an accounting year's data: the year folder under the
// firm root, with the tables carried over from the latest earlier year that
// has data (the company record with the year's number changed, the owners,
// the accounts, partners, goods and VAT rates; the year's own records are
// not), then the company-data editor as the wizard's window.
class KL_EXPORT NowyRok {
public:
    // rok: RokKsiegowy + 1; the caller may set it afterwards.
    NowyRok();

    int rok = 0;

    // Creates the year's data and opens the editor oOkno, titled "Tworzenie
    // nowej firmy" for a firm's first year, else "Poprawianie danych firmy";
    // RokKsiegowy and KatalogDanych then name the new year. False with
    // "Dane dla roku … już istnieją" when the year's folder exists, and with
    // a failure message when it cannot be made.
    bool utworz();

    // The company-data editor, null until utworz made it.
    std::unique_ptr<EdycjaFirmy> oOkno;
    QWidget *okno() const { return oOkno ? oOkno->okno() : nullptr; }
    // The year the tables were carried over from, 0 for a firm's first year.
    int rokPoprzedni() const { return m_poprzedni; }

    // The year tables carried over to a new year, by dictionary name.
    static QStringList tablePrzenoszone();

private:
    int m_poprzedni = 0;
};

} // namespace kl::wertola
