/*
 * Deletes accounting documents and checks what happens to the records tied to them, which
 * questions are asked and which outside steps are called. A case adds the related rows first and
 * the document last, because usunDokumentKsiegowy works on the current row. Answers are queued
 * before the call and used up in the order of the questions. Defining KL_NA_SERWERZE compiles the
 * same cases under a second suite name.
 */
#include "basics/documents/lifecycle/tests/FirmaUsuwania.h"

#include <gtest/gtest.h>

using namespace kl;

// The server's run of the cases is told apart by its suite name.
#ifdef KL_NA_SERWERZE
#define UsuwanieDokumentuTest UsuwanieDokumentuTestSql
#endif

namespace {

const QString kPytanieDW =
    QStringLiteral("Czy chcesz zmienić stan zaksięgowania powiązanego dowodu wewnętrznego?");
const QString kPytanieKasa = QStringLiteral("Czy chcesz usunąć także powiązany dokument kasowy?");
// Follows a "no" about a single warehouse document and ends without a full stop, unlike the notice
// after the list of several is cancelled.
const QString kNieOznaczono = QStringLiteral(
    "Dokument księgowy został usunięty. Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany");

class UsuwanieDokumentuTest : public test::TestUsuwania {
protected:
    // Deletes document FA 1/2024 linked to one booked warehouse invoice of that
    // number and invoice date, answering the question about the invoice.
    void usunZFaktura(const Value &dataFaktury, bool odpowiedz)
    {
        // The date is a Value and not a QDate, so that a case can pass no value at all as well as
        // an empty date.
        fakturaMagazynowa(QStringLiteral("FA 1/2024"), 1, dataFaktury);
        dokument(QStringLiteral("FA 1/2024"));
        // Queued before the deletion, which asks its question during the call.
        dialogi.answer(odpowiedz);
        FunkcjeKsiegowe::usunDokumentKsiegowy();
    }
    // The question about that invoice, its date as shown.
    static QStringList pytanieOFakture(const char *dzien)
    {
        // Only the date varies; the amount 1230.00 and the partner ABC are those of the invoice
        // the fixture adds.
        return {QStringLiteral(
                    "Czy chcesz oznaczyć dokument magazynowy jako niezaksięgowany FA FA 1/2024 z dnia ") +
                QLatin1String(dzien) + QStringLiteral(" na kwotę 1230.00 dla ABC?")};
    }
    // The defaults match the date and partner of the test document, so a case names only what
    // should differ.
    void kasa(const QString &numer, const QDate &data = dataDokumentu(),
              const QString &partner = QStringLiteral("ABC"))
    {
        dodaj(QStringLiteral("KASA"), {{{QStringLiteral("ROK"), 2024},
                                        {QStringLiteral("NAZWA_SKR"), partner},
                                        {QStringLiteral("NUMER_DOK"), numer},
                                        {QStringLiteral("DATA_DOK"), data}}});
    }
    // The parts correspond to a document number: month 3 and number 5 of 2024 answer to
    // "DW/2024/03/5".
    void dowod(int miesiac, int numer, int stan)
    {
        dodaj(QStringLiteral("DW"), {{{QStringLiteral("ROK"), 2024},
                                      {QStringLiteral("MIESIAC"), miesiac},
                                      {QStringLiteral("NUMER"), numer},
                                      {QStringLiteral("STAN"), stan}}});
    }
    void zaplata(const char *kwota)
    {
        // Year, partner, number and document date repeat those of the test document, which ties
        // the payment to it.
        dodaj(QStringLiteral("ZAPLATK"),
              {{{QStringLiteral("ROK"), 2024},
                {QStringLiteral("NAZWA_SKR"), QStringLiteral("ABC")},
                {QStringLiteral("NUMER_DOK"), QStringLiteral("FA 1/2024")},
                {QStringLiteral("DATA_DOK"), dataDokumentu()},
                {QStringLiteral("DATA"), dataDokumentu()},
                {QStringLiteral("KWOTA"), *Decimal::parse(std::string_view(kwota))}}});
    }
    // A register entry of the same document with a paid amount its payments no longer back.
    void wpisZZaplata()
    {
        // The paid amount of 50 matches no payment row, so any recalculation shows up as a changed
        // WARTOSC_Z.
        dodaj(QStringLiteral("WPISY"), {{{QStringLiteral("ROK"), 2024},
                                         {QStringLiteral("NAZWA_SKR"), QStringLiteral("ABC")},
                                         {QStringLiteral("NUMER_DOK"), QStringLiteral("FA 1/2024")},
                                         {QStringLiteral("DATA"), dataDokumentu()},
                                         {QStringLiteral("ROZL_TYP"), 1},
                                         {QStringLiteral("WARTOSC_R"), Decimal(500)},
                                         {QStringLiteral("WARTOSC_Z"), Decimal(50)}}});
    }
    // Reads the first WPISY row only, and at() throws if the table is empty.
    Decimal zaplaconoWpisu() { return wiersze(QStringLiteral("WPISY"), {"WARTOSC_Z"}).at(0).at(0).number(); }
};

TEST_F(UsuwanieDokumentuTest, TheDocumentGoesWithItsPaymentsAttachmentsAndPortalCopyInsideTheSection)
{
    zaplata("100.00");
    wpisZZaplata();
    dokument(QStringLiteral("FA 1/2024"), false, "100.00");
    // The deletion works in other tables too and has to come back to the area that was selected
    // before.
    const int wybrany = obszary().selected();

    EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy());

    // The list is compared in order: attachments first, then the portal copy, with the section
    // still held.
    EXPECT_EQ(wywolania, (QStringList{QStringLiteral("usunZalaczniki FA 1/2024"),
                                      QStringLiteral("UsunDokument FA 1/2024"), QStringLiteral("w sekcji")}));
    EXPECT_EQ(obszary().selected(), wybrany);
    EXPECT_EQ(ile(QStringLiteral("DZIENNIK")), 0u);
    EXPECT_EQ(ile(QStringLiteral("ZAPLATK")), 0u);
    // The register entry's paid amount follows its payments again.
    EXPECT_EQ(zaplaconoWpisu(), Decimal(0));
    // The section has to be left once the deletion is over, or later bookings would find it taken.
    EXPECT_FALSE(SEKCJASIECIOWA::wewnatrz(QStringLiteral("Księgowanie dokumentów")));
    // With no cash document, internal proof or warehouse invoice in the tables there is nothing to
    // ask about.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(UsuwanieDokumentuTest, WhileAnotherHoldsTheSectionNothingIsDeleted)
{
    dokument(QStringLiteral("FA 1/2024"));
    const int wybrany = obszary().selected();
    // Shortens the wait so that the refusal comes after about 50 ms and not after the full waiting
    // time.
    SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds(50));
    // The test takes the section under the same name the deletion uses, so the deletion cannot
    // enter it.
    ASSERT_TRUE(SEKCJASIECIOWA::wejdz(QStringLiteral("Księgowanie dokumentów"), false));

    EXPECT_FALSE(FunkcjeKsiegowe::usunDokumentKsiegowy());

    SEKCJASIECIOWA::opusc(QStringLiteral("Księgowanie dokumentów"));
    // The waiting time is a shared setting and would carry over to later tests if it were not put
    // back.
    SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds(30'000));
    EXPECT_EQ(obszary().selected(), wybrany);
    EXPECT_EQ(ile(QStringLiteral("DZIENNIK")), 1u);
    // Neither the attachments nor the portal copy may be touched when the section was not entered.
    EXPECT_TRUE(wywolania.isEmpty());
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(UsuwanieDokumentuTest, AReversalOrAnUnnumberedDocumentTouchesNoRelatedDocument)
{
    struct Przypadek {
        QString numer;
        bool storno;
        QStringList wywolania;
    };
    // The two cases are held back for different reasons. The first number would match the proof of
    // month 3, number 5, but the document is a reversal; the second is no reversal but has no
    // number to search by.
    const Przypadek przypadki[] = {
        {QStringLiteral("DW/2024/03/5"),
         true,
         {QStringLiteral("usunZalaczniki DW/2024/03/5"), QStringLiteral("UsunDokument DW/2024/03/5"),
          QStringLiteral("w sekcji")}},
        {QString(),
         false,
         {QStringLiteral("usunZalaczniki"), QStringLiteral("UsunDokument"), QStringLiteral("w sekcji")}},
    };
    for (const Przypadek &p : przypadki) {
        wywolania.clear();
        // The related rows of both rounds pile up in the tables, so the checks on DW and OBROTYD
        // below look at the last row, the one added in this round.
        wpisZZaplata();
        dowod(3, 5, 1);
        kasa(p.numer);
        fakturaMagazynowa(p.numer, 1, QDate(2024, 3, 14));
        dokument(p.numer, p.storno);

        EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy());

        EXPECT_EQ(wywolania, p.wywolania);
        EXPECT_EQ(ile(QStringLiteral("DZIENNIK")), 0u);
        EXPECT_TRUE(dialogi.shown().empty()) << p.numer.toStdString();
        EXPECT_EQ(wiersze(QStringLiteral("DW"), {"STAN"}).back().at(0).number(), Decimal(1));
        EXPECT_EQ(wiersze(QStringLiteral("OBROTYD"), {"STAN"}).back().at(0).number(), Decimal(1));
        // Comparing addresses tells the first round from the second: one cash row after the first
        // and two after the second means that none was deleted.
        EXPECT_EQ(wiersze(QStringLiteral("KASA"), {"NUMER_DOK"}).size(), (&p == przypadki ? 1u : 2u));
        // Paid amounts are not recomputed.
        EXPECT_EQ(zaplaconoWpisu(), Decimal(50));
        // Closes the document's table before the next round adds its own rows.
        ZAMKNIJZBIOR();
    }
}

TEST_F(UsuwanieDokumentuTest, TheInternalProofIsMarkedNotBookedOnlyOnYes)
{
    // State 2 shows that the mark sets STAN to 0 whatever non-zero state was there, and proof 6
    // that the neighbouring number is left alone.
    dowod(3, 5, 2);
    dowod(3, 6, 1);
    dokument(QStringLiteral("DW/2024/03/5"));
    dialogi.answer(false);
    // The false switches off the warehouse part, leaving only the question about the internal
    // proof.
    FunkcjeKsiegowe::usunDokumentKsiegowy(QStringLiteral("DZIENNIK"), false);
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{kPytanieDW});
    EXPECT_EQ(wiersze(QStringLiteral("DW"), {"STAN"}), (std::vector<ValueList>{{Value(2)}, {Value(1)}}));
    ZAMKNIJZBIOR();

    // The first document was deleted in spite of the "no", so the second attempt needs a new one.
    dokument(QStringLiteral("DW/2024/03/5"));
    dialogi.answer(true);
    FunkcjeKsiegowe::usunDokumentKsiegowy(QStringLiteral("DZIENNIK"), false);
    EXPECT_EQ(wiersze(QStringLiteral("DW"), {"STAN"}), (std::vector<ValueList>{{Value(0)}, {Value(1)}}));
    ZAMKNIJZBIOR();

    // A number that is no internal proof, or a proof that is not there, asks nothing.
    for (const QString &numer : {QStringLiteral("FA 1/2024"), QStringLiteral("DW/2024/04/5")}) {
        // The second number has the right form, but the table holds proofs of month 3 only, so
        // month 4 finds nothing.
        dokument(numer);
        FunkcjeKsiegowe::usunDokumentKsiegowy(QStringLiteral("DZIENNIK"), false);
        ZAMKNIJZBIOR();
    }
    // Both questions come from the two earlier deletions; the loop added none.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 2);
    EXPECT_EQ(dialogi.pendingAnswers(), 0u);
}

TEST_F(UsuwanieDokumentuTest, EachCashDocumentOfTheKeyIsOfferedOnceAndDeletedOnYes)
{
    // Rows 1, 3 and 5 fit the document; row 2 has another date and row 4 another partner. Yes, no,
    // yes deletes rows 1 and 5 and leaves 2, 3 and 4. The refused row stays in the table between
    // two deletions, so the search has to move past it and not offer it again.
    kasa(QStringLiteral("FA 1/2024"));
    kasa(QStringLiteral("FA 1/2024"), QDate(2024, 3, 16));
    kasa(QStringLiteral("FA 1/2024"));
    kasa(QStringLiteral("FA 1/2024"), dataDokumentu(), QStringLiteral("XYZ"));
    kasa(QStringLiteral("FA 1/2024"));
    dokument(QStringLiteral("FA 1/2024"));
    // Yes, no, yes for the three of the same year, partner, number and date.
    dialogi.answer({true, false, true});

    FunkcjeKsiegowe::usunDokumentKsiegowy();

    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{kPytanieKasa, kPytanieKasa, kPytanieKasa}));
    QStringList zostaly;
    for (const ValueList &w : wiersze(QStringLiteral("KASA"), {"NAZWA_SKR", "DATA_DOK"}))
        zostaly << w[0].text().trimmed() + QLatin1Char(' ') + w[1].toDisplay();
    EXPECT_EQ(zostaly, (QStringList{QStringLiteral("ABC 16.03.2024"), QStringLiteral("ABC 15.03.2024"),
                                    QStringLiteral("XYZ 15.03.2024")}));
}

TEST_F(UsuwanieDokumentuTest, ANumberWithANulCharacterSkipsOnlyTheCashDocuments)
{
    if (test::kNaSerwerze)
        GTEST_SKIP() << "the server keeps no NUL character in a text";
    // The trailing NUL does not stop the number from being read as proof 5 of month 3, while the
    // cash row with the very same number is not offered.
    const QString numer = QStringLiteral("DW/2024/03/5") + QChar(0);
    kasa(numer);
    dowod(3, 5, 1);
    dokument(numer);
    // A single answer is enough, since the internal proof is the only thing asked about.
    dialogi.answer(true);
    FunkcjeKsiegowe::usunDokumentKsiegowy();
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{kPytanieDW});
    EXPECT_EQ(ile(QStringLiteral("KASA")), 1u);
}

TEST_F(UsuwanieDokumentuTest, OneLinkedWarehouseDocumentIsAskedAboutByItsNumberDateValueAndPartner)
{
    // With exactly one linked invoice a plain question is asked instead of the list window.
    usunZFaktura(QDate(2024, 3, 10), true);
    EXPECT_EQ(dialogi.texts(DialogKind::Question), pytanieOFakture("10.03.2024"));
    // One document has its own singular wording; several are given with their number.
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Dokument księgowy został usunięty.\r\nZostał oznaczony jako "
                                         "niezaksięgowany jeden dokument magazynowy.")});
    EXPECT_EQ(wiersze(QStringLiteral("OBROTYD"), {"STAN"}), (std::vector<ValueList>{{Value(0)}}));
}

TEST_F(UsuwanieDokumentuTest, NoKeepsTheWarehouseDocumentAndAnEmptyInvoiceDateIsShownAsSuch)
{
    usunZFaktura(QDate(), false);
    // An empty date keeps its dots and blanks in the question and is not replaced by another date.
    EXPECT_EQ(dialogi.texts(DialogKind::Question), pytanieOFakture("  .  .    "));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{kNieOznaczono});
    EXPECT_EQ(wiersze(QStringLiteral("OBROTYD"), {"STAN"}), (std::vector<ValueList>{{Value(1)}}));
}

TEST_F(UsuwanieDokumentuTest, AnInvoiceDateWithNoValueAtAllGivesWayToTheDocumentDate)
{
    obrotyd(false);
    // A Value holding nothing is not the same as an empty QDate: here the question falls back to
    // the document's date, 14 March 2024.
    usunZFaktura(Value(), false);
    EXPECT_EQ(dialogi.texts(DialogKind::Question), pytanieOFakture("14.03.2024"));
}

TEST_F(UsuwanieDokumentuTest, WithoutTheWarehouseFlagNoWarehouseQuestionIsAsked)
{
    fakturaMagazynowa(QStringLiteral("FA 1/2024"), 1, QDate(2024, 3, 10));
    dokument(QStringLiteral("FA 1/2024"));
    // Left out, the second argument means true, as the other cases show by being asked. With false
    // the document is still deleted, but its booked invoice keeps STAN 1.
    EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy(QStringLiteral("DZIENNIK"), false));
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(wiersze(QStringLiteral("OBROTYD"), {"STAN"}), (std::vector<ValueList>{{Value(1)}}));
}

TEST_F(UsuwanieDokumentuTest, MarkingChangesOnlyBookedRowsAndCountsTheDocumentsGiven)
{
    fakturaMagazynowa(QStringLiteral("FA 1/2024"), 1, QDate());
    fakturaMagazynowa(QStringLiteral("FA 2/2024"), 0, QDate());
    fakturaMagazynowa(QStringLiteral("FA 3/2024"), 1, QDate());
    // Collects pairs of table alias and record number, the form in which the marking function
    // takes its documents.
    ValueList pary;
    // A result above zero means that the table was opened.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("OBROTYD")), 0);
    for (obszar().goTop(); !obszar().eof(); obszar().skip(1))
        pary.push_back(Value::array({Value("OBROTYD"), Value(obszar().recNo())}));
    ZAMKNIJZBIOR();
    ASSERT_EQ(pary.size(), 3u);

    // The first call gets three documents of which the second is already at 0, and the second call
    // gets an empty list.
    FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(Value::array(pary));
    FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(Value::array({}));

    EXPECT_EQ(wiersze(QStringLiteral("OBROTYD"), {"STAN"}),
              (std::vector<ValueList>{{Value(0)}, {Value(0)}, {Value(0)}}));
    // The number in the notice is the length of the list, 3, though only two rows changed. No
    // accounting document is deleted here, yet the notice says so, because its text is fixed in
    // the marking step. An empty list still gives a notice, worded for none.
    EXPECT_EQ(
        dialogi.texts(DialogKind::Notice),
        (QStringList{QStringLiteral("Dokument księgowy został usunięty.\r\nZostały oznaczone jako "
                                    "niezaksięgowane 3 dokumenty magazynowe."),
                     QStringLiteral("Dokument księgowy został usunięty.\r\nŻaden dokument magazynowy nie "
                                    "został oznaczony jako niezaksięgowany.")}));
}

TEST_F(UsuwanieDokumentuTest, TheAliasNamesTheTableTheRowIsDeletedFrom)
{
    dodaj(QStringLiteral("WPISY"),
          {{{QStringLiteral("ROK"), 2024}, {QStringLiteral("NAZWA_SKR"), QStringLiteral("ABC")}}});
    // Leaves a DZIENNIK row behind as a witness that the deletion does not reach that table.
    dokument(QString());
    // Opening WPISY makes it the selected area, and the alias passed below names the same table.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WPISY")), 0);
    EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy(QStringLiteral("WPISY")));
    EXPECT_EQ(ile(QStringLiteral("WPISY")), 0u);
    EXPECT_EQ(ile(QStringLiteral("DZIENNIK")), 1u);
}

} // namespace
