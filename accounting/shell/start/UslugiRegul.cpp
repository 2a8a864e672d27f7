// Gives the shared business rules the program values they read: whether the
// firm keeps the lump-sum register, whether the tax scale deducts the
// tax-reducing amount, and the marks of document lists; and lets the
// e-invoice client refresh the main window's title and know whether the firm
// pays VAT.
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/InstalatoryUslug.h"
#include "basics/documents/lifecycle/ObrazyDokumentow.h"
#include "basics/tax/CzyOdliczacKwoteWolna.h"
#include "basics/tax/Ryczalt.h"
#include "einvoice/UstawieniaKSeF.h"

#include <QPixmap>

namespace kl::wertola {

namespace {

void instaluj(UslugiStartu &)
{
    ustawRyczalt([] { return publiczne().Ryczalt; });
    ustawCzyOdliczacKwoteWolna([] { return publiczne().CzyOdliczacKwoteWolna; });
    ustawObrazyDokumentow([](ObrazDokumentu rodzaj) {
        const ZmiennePubliczne &p = publiczne();
        switch (rodzaj) {
        case ObrazDokumentu::Ksef:
            return p.XbpBitmapKsef;
        case ObrazDokumentu::Zalacznik:
            return p.XbpBitmapPaperClip;
        case ObrazDokumentu::Brak:
            break;
        }
        return p.XbpBitmapNo;
    });
    ustawieniaKSeF().wVat = [] { return publiczne().WVat; };
    ustawieniaKSeF().odswiezTytul = [] {
        if (Okno *okno = publiczne().GOkno)
            okno->Aktualizuj();
    };
}

const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
