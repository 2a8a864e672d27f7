#pragma once

#include "runtime/Value.h"
#include "suite/core/widgets/OknoModalne.h"

#include <memory>

namespace kl {

// The window that asks whether several warehouse documents of a deleted
// accounting document are to be marked as not booked: it lists them and
// confirms all or none.
class OknoPotwierdzeniaDokumentowMagazynowych : public OknoModalne {
public:
    // One listed document.
    struct Wiersz {
        QString numer;
        Value nazwaSkr;
        Value dataFaktury;
        Value dataDokumentu;
        Value wartosc;
    };

    // dokumenty: the {table name, record number} pairs that "OK" marks.
    OknoPotwierdzeniaDokumentowMagazynowych(std::vector<Wiersz> wiersze, Value dokumenty);
    ~OknoPotwierdzeniaDokumentowMagazynowych() override;

    // Creates and shows the window; false when no window can be made.
    bool pokaz();

    // What the buttons do.
    void potwierdz();
    void anuluj();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
