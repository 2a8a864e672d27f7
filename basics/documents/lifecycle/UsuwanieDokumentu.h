#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The accounting-document rules: deleting a document and the booking state of warehouse documents. Reached as
// members of FunkcjeKsiegowe.
//
// A warehouse-document reference is a pair {table name, record number}; a list of them is an array of such
// two-element arrays, as FunkcjeMagazynu::wyszukajDokumentMagazynowy gives it.
struct KL_EXPORT FunkcjeKsiegoweUsuwanie {
    // Deletes the document on which the selected work area stands, through the table named by alias, inside
    // the network critical section "Księgowanie dokumentów", with its payments, attachments and portal copy;
    // then offers to undo what it caused: the internal proof's booked state, its cash documents and (with
    // magazyn) the booked state of its warehouse documents. False, with nothing changed, when the section
    // could not be entered. The work area selected at entry is selected again on return.
    static bool usunDokumentKsiegowy(const QString &alias = QStringLiteral("DZIENNIK"), bool magazyn = true);

    // Sets STAN 1 to 0 on each referenced row (others stay) and tells the user how many documents were
    // given.
    static void oznaczDokumentMagazynowyJakoNiezaksiegowany(const Value &dokumenty);

private:
    // Asks whether the listed warehouse documents are to be marked as not booked: one by a question, more
    // in a window that confirms all or none. dokumenty is not empty.
    static void potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(const Value &dokumenty);
};

} // namespace kl
