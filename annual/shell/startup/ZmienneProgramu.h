#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace kl {

// The program-wide variables that the start-up declares (DEFINICJE), apart
// from those the model already reaches elsewhere: KatalogProgramu and
// POKAZUJ_INFORMACJE (ZmiennePubliczne.h), the main window GOkno, the
// document controller oSerializator(), the options Opcje() and the company
// objects oFirma()/oUstawieniaFirmy() of the company library. The names are
// those the suite's accounting program declares, since the outside libraries
// read them; this program itself reads only the folders and Ryczalt_KW.
struct KL_EXPORT ZmienneProgramu {
    QStringList Miesiace;
    QStringList KWARTALY;
    QStringList POLOWY_ROKU;
    QStringList LICZBY_RZYMSKIE;

    // Folders derived from KatalogProgramu (ODSWIEZSCIEZKI); KatalogKorzenia,
    // KatalogRdzenia and KatalogDanych end with "/".
    QString KatalogBiura;
    bool BiuroNaLokalnejKopiiDanych = false;
    QString KatalogKorzenia;
    QString KatalogRdzenia;
    QString KatalogDanych;

    Value oSqlManager;
    int MiesiacKsiegowy = 1;
    int RokKsiegowy = 0;
    bool Ryczalt = false;
    bool WVat = true;
    ValueList aWVat;
    bool RejestryNVat = false;
    std::array<bool, 4> Vat_Kw{};
    std::array<bool, 4> Vat_UE_Kw{};
    std::array<bool, 4> Ryczalt_KW{};
    Value MagDrukUstawieniaGlowne;
    QString cDomyslnyMagazyn;
    QString cDomyslnyMagazynNazwa;
    int nDomyslnyMagazynTyp = 0;

    // The pictures of a true and a false mark.
    QImage obrazTak;
    QImage obrazNie;

    // The printing library ignores the printer's limits when it makes the
    // printer device.
    bool IgnorujOgraniczeniaDrukarki = false;
};

KL_EXPORT ZmienneProgramu &zmienneProgramu();

} // namespace kl
