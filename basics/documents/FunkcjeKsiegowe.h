#pragma once

#include "basics/documents/DatyDokumentu.h"
#include "basics/documents/DokumentKsiegowy.h"
#include "basics/documents/KolumnyKsiazki.h"
#include "basics/documents/WartosciKsiegowe.h"
#include "basics/documents/lifecycle/IdentyfikatoryDokumentu.h"
#include "basics/documents/lifecycle/KorektyIZleDlugi.h"
#include "basics/documents/lifecycle/TerminyIPrzychody.h"
#include "basics/documents/lifecycle/UsuwanieDokumentu.h"
#include "basics/documents/records/KopiowanieWierszy.h"
#include "basics/documents/records/OkresyDokumentu.h"
#include "basics/documents/records/PolaOpisowe.h"

namespace kl {

// The bookkeeping rules of accounting documents: rows of the journal
// DZIENNIK and of the register table WPISY. Every member is a class
// operation; most read the row on which the caller has positioned the
// selected work area and neither select nor move it. The families live in
// the bases, one header each.
class KL_EXPORT FunkcjeKsiegowe : public FunkcjeKsiegoweTozsamosc,
                                  public FunkcjeKsiegoweDaty,
                                  public FunkcjeKsiegoweKolumny,
                                  public FunkcjeKsiegoweWartosci,
                                  public FunkcjeKsiegoweOpisy,
                                  public FunkcjeKsiegoweOkresy,
                                  public FunkcjeKsiegoweUsuwanie,
                                  public FunkcjeKsiegoweKopiowanie,
                                  public FunkcjeKsiegoweIdentyfikatory,
                                  public FunkcjeKsiegoweKorekty,
                                  public FunkcjeKsiegoweTerminy {
public:
    FunkcjeKsiegowe() = delete;
};

} // namespace kl
