#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <functional>
#include <vector>

namespace kl {

// The base of the actions that lead from one document to a related one. A subclass decides
// what to look for (wyszukaj) and how the user chooses among several hits (wybierz); the
// base shows a document in the list window of its table (pokaz).
//
// The list windows are classes of the module libraries, reached only by the macro texts
// "PlanWpisow()", "PlanDziennika()", "PlanDokumentowMagazynu()" and "PlanFaktur()" through
// the expression evaluator, so this library has no link to them.
class KL_EXPORT WyszukajDokument {
public:
    virtual ~WyszukajDokument();

    // Finds the documents related to the current row.
    virtual Value wyszukaj(const ValueList &argumenty) = 0;
    // Opens the list window of the reference's table ({table name, record number}) and
    // moves the first such window among the children of the main window's drawing area
    // onto the record. A table without a list window opens nothing. The selected work area
    // is kept.
    static void pokaz(const Value &referencja);
    // Lets the user choose one of several references.
    virtual Value wybierz(const ValueList &argumenty) = 0;

    // The child windows of the main window's drawing area, in order, as objects with the
    // member Przegladarka; the program installs it (no main window: none).
    using OknaObszaru = std::function<std::vector<ObjectRef>()>;
    static void ustawOknaObszaru(OknaObszaru okna);
};

} // namespace kl
