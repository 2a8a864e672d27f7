/*
 * Tests how the e-declaration register saves and imports signed documents and how it prints the
 * receipt or the confirmation of sending. The fixture puts two e-declarations in a set, opens the
 * register's plan over them and replaces file choices, message boxes and the printer choice with
 * scripted ones. Each test prepares the sending record, queues the answers, calls one action of
 * the plan, then compares files, record fields, messages and printed texts. Printed text is caught
 * by an output that logs it by sheet, and the last test writes real PDF files. The active set, the
 * printer state and the file-choice hook are shared by the whole process, so the teardown puts
 * them back.
 */
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/DrukujUPO.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/edeclaration/register/tests/PrzykladPotwierdzenia.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "runtime/Conversions.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace kl;

namespace {

const QString kPodp = QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/");

// An unreadable file gives a marker text instead of empty bytes, so a missing file can't pass for
// an empty one in a comparison.
QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// The fatal assertion needs a function returning void. It leaves only this helper, and the calling
// test goes on with the failure recorded.
void zapisz(const QString &sciezka, const QByteArray &tresc)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc);
}

// Puts the fragment in front of the last closing tag, so it becomes the final child of the root
// element and the rest of the text stays as the declaration produced it.
QString wstawPrzedKoncem(const EDeklaracja &e, const QString &wstawka)
{
    QString t = e.TekstXML();
    const qsizetype k = t.lastIndexOf(QStringLiteral("</Deklaracja>"));
    EXPECT_GT(k, 0);
    return t.insert(k, wstawka);
}

// The declaration with an enveloped XML signature, as a signing program
// gives it back.
QByteArray zXades(const EDeklaracja &e, const QString &dodatek = {})
{
    // The signature is a skeleton with an empty SignedInfo and a dummy value: enough for the
    // document to count as signed, with nothing in it to verify. The optional extra text goes
    // directly before it.
    return wstawPrzedKoncem(
               e, dodatek + QStringLiteral("<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                                           "Id=\"ID-1\"><ds:SignedInfo/><ds:SignatureValue>AAAA"
                                           "</ds:SignatureValue></ds:Signature>"))
        .toUtf8();
}

// The declaration signed with authorisation data.
QByteArray zDanymi(const EDeklaracja &e)
{
    // The podp prefix is bound on the inserted element itself, so the fragment is well formed
    // whatever prefixes the root declares.
    return wstawPrzedKoncem(
               e, QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"") + kPodp +
                      QStringLiteral("\"><podp:NIP>1234563218</podp:NIP><podp:ImiePierwsze>Łucja"
                                     "</podp:ImiePierwsze><podp:Nazwisko>Wiśniewska</podp:Nazwisko>"
                                     "<podp:DataUrodzenia>1980-02-01</podp:DataUrodzenia><podp:Kwota>"
                                     "0.00</podp:Kwota></podp:DaneAutoryzujace>"))
        .toUtf8();
}

QString b64(const QByteArray &b)
{
    return QString::fromLatin1(b.toBase64());
}

// One printed text with its position and the zero-based sheet it fell on.
struct Napis {
    QPointF punkt;
    QString tekst;
    int arkusz;
};

// A print output that keeps what was printed on it, sheet by sheet.
class ZapisWydruku : public WyjscieDruku {
public:
    // The image must be declared before the presentation space, which takes its address while the
    // members are being initialised. The comma expression whitens the image first, as a new QImage
    // holds undefined pixels. The page is 2100 by 2970 units and 0.1 brings that to the image's
    // 210 by 297 pixels.
    ZapisWydruku()
        : m_obraz(210, 297, QImage::Format_RGB32),
          m_przestrzen((m_obraz.fill(Qt::white), &m_obraz), 0.1, QSizeF(2100, 2970))
    {
    }
    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override { return m_przestrzen; }
    // Only moves the sheet index on and clears nothing, so all sheets draw over the same small
    // image. The tests read the log, not the picture.
    void nowaStrona() override { ++arkusz; }
    // Counts the calls, so that a test can tell a finished print from an abandoned one, and
    // returns the result the test has set, which lets it play an output that could not be written.
    bool zakoncz() override
    {
        ++zakonczen;
        m_przestrzen.zakoncz();
        return wynik;
    }
    void UstawKolor(int pierwszy, int drugi) override
    {
        // The colour is noted before the base class acts on it, because a rectangle drawn later
        // doesn't carry its own colour.
        kolor = pierwszy;
        WyjscieDruku::UstawKolor(pierwszy, drugi);
    }
    void Prostokat(QPointF a, QPointF b, int tryb) override
    {
        // Only rectangles drawn in mode 1 are logged, with the colour last set. Other modes are
        // drawn but leave no trace in the list.
        if (tryb == 1)
            wypelnienia.push_back(kolor);
        WyjscieDruku::Prostokat(a, b, tryb);
    }
    void Tekst(QPointF punkt, const QString &tekst) override
    {
        // Throws before the text is logged or drawn, so the print breaks off in the middle as it
        // would with a failing output. An empty trigger switches this off.
        if (!awariaPrzy.isEmpty() && tekst == awariaPrzy)
            throw std::runtime_error("awaria wyjścia");
        napisy.push_back({punkt, tekst, arkusz});
        WyjscieDruku::Tekst(punkt, tekst);
    }

    // Texts come in the order they were printed. A negative sheet number takes every sheet, while
    // 0 is the first one.
    QStringList teksty(int naArkuszu = -1) const
    {
        QStringList w;
        for (const Napis &n : napisy)
            if (naArkuszu < 0 || n.arkusz == naArkuszu)
                w << n.tekst;
        return w;
    }
    // Gives the first exact match, or null when the text was not printed. The pointer leads into
    // the vector and is good only until the next text is printed.
    const Napis *znajdz(const QString &tekst) const
    {
        for (const Napis &n : napisy)
            if (n.tekst == tekst)
                return &n;
        return nullptr;
    }
    // The text printed right after the given one.
    QString po(const QString &tekst) const
    {
        const QStringList t = teksty();
        const qsizetype i = t.indexOf(tekst);
        return i >= 0 && i + 1 < t.size() ? t[i + 1] : QStringLiteral("<nic>");
    }

    // Zero-based, so a print of one page leaves it at 0 and a print of two pages at 1.
    int arkusz = 0;
    int zakonczen = 0;
    bool wynik = true;
    int kolor = 0;
    std::vector<int> wypelnienia;
    std::vector<Napis> napisy;
    QString awariaPrzy;

private:
    QImage m_obraz;
    PrzestrzenPrezentacji m_przestrzen;
};

// One call of the file-choice hook: the window title, the proposed name, and whether it was for
// saving or for opening.
struct Wybor {
    QString tytul;
    QString proponowana;
    bool zapis;
};

// A set of two DSF-1 returns, the taxpayer's and the spouse's, with their
// e-declarations, and the register window over them.
class WydrukiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        z = std::make_shared<FormularzZestawienie>();
        kl::test::podatniczkaTestowa(z->aDaneOsobowe[1]);
        // The second person is filled in by hand, with data other than the first person's, so that
        // the two declarations differ in their text.
        auto &m = z->aDaneOsobowe[2];
        m[2] = QStringLiteral("Urząd Skarbowy w Głogowie");
        m[3] = QStringLiteral("Wiśniewski");
        m[4] = QStringLiteral("Jan");
        m[8] = QStringLiteral("02031979");
        m[13] = QStringLiteral("79030212345");
        m[14] = QStringLiteral("1");
        for (int o : {1, 2}) {
            z->lDsf1[o] = true;
            auto fd = std::make_shared<FormularzDane>(z.get(), o, QStringLiteral("DSF1"));
            fd->Oblicz();
            fd->P(20, Decimal(1500000));
            fd->Oblicz(20);
            z->aFormularzDane.push_back(fd);
        }
        // The set is made the active one before the e-declarations are created and the plan is
        // built, and stays so until the teardown.
        oAktywneZestawienie() = z;
        // Goes over a copy of the vector, so the loop holds even if creating an e-declaration
        // touches the set's own list of forms.
        for (const auto &fd : std::vector(z->aFormularzDane))
            z->StworzEDeklaracje(fd);
        // A fatal check, because ed(0) and ed(1) index the vector without a bounds check.
        ASSERT_EQ(z->aEDeklaracje.size(), 2u);
        // The import of the spouse's file is refused as another declaration, and that case means
        // something only if the two texts differ.
        ASSERT_NE(ed(0).TekstXML(), ed(1).TekstXML());

        plan = std::make_unique<PlanEDeklaracji>();
        lista = new QTreeWidget;
        plan->oLista = lista;
        wybierz(0);

        // The hook returns the previous one, which is kept for the teardown. Each call is logged
        // first and then takes the next queued answer.
        poprzedniWybor =
            Serializator::ustawWyborPliku([this](const QString &t, const QString &p, bool zapis) {
                wybory.push_back({t, p, zapis});
                // An empty queue acts as a cancelled dialog, so a dialog the test did not foresee
                // ends at once instead of blocking the run.
                if (odpowiedzi.empty())
                    return std::optional<QString>();
                const std::optional<QString> o = odpowiedzi.front();
                odpowiedzi.pop_front();
                return o;
            });
    }

    void TearDown() override
    {
        // The installed hook points to this fixture, so it must be gone before the fixture is
        // destroyed.
        Serializator::ustawWyborPliku(poprzedniWybor);
        // The choice function may hold a shared pointer to the test's output. Clearing it, the
        // last printer object and the current print stops one test's output from reaching the
        // next.
        stanDrukarki().wybor = {};
        stanDrukarki().DrukarkaOstatniaObiekt.reset();
        oDruk().reset();
        plan.reset();
        // The list is held by a QPointer, which turns null if the widget was already destroyed
        // along with the plan. Deleting null does nothing, so both cases are covered.
        delete lista.data();
        oAktywneZestawienie().reset();
    }

    EDeklaracja &ed(size_t n) { return *z->aEDeklaracje[n]; }
    EDeklaracjaWysylka &w(size_t n) { return *z->aEDeklaracje[n]->Wysylka(); }
    QString nazwa(size_t n) { return ed(n).PobierzNazweDoWyswietlenia().trimmed(); }

    // Selects list line n + 1, as the user would.
    void wybierz(size_t n)
    {
        // The list is built anew from the set at each call, in the order of the e-declarations, so
        // line n of the widget and element n of the vector belong together.
        lista->clear();
        for (const auto &e : z->aEDeklaracje)
            new QTreeWidgetItem(lista, QStringList{e->PobierzNazweDoListy()});
        lista->setCurrentItem(lista->topLevelItem(int(n)));
        lista->topLevelItem(int(n))->setSelected(true);
        // The choice is also written to the plan directly, so the test doesn't depend on the
        // widget's signals being connected.
        plan->oWybranaEDeklaracja = z->aEDeklaracje[n];
    }

    // Puts e-declaration n into the signed state: status 1, the given kind of signature and the
    // document as Base64, the form in which the record keeps it.
    void podpisana(size_t n, int typ, const QByteArray &dokument)
    {
        w(n).nStatus = 1;
        w(n).nTypPodpisu = typ;
        w(n).cPodpisanaB64 = b64(dokument);
    }

    // Back to the unsigned state. The old date of 2020 is there on purpose: after an import,
    // today's date can only have been written by the import.
    void niepodpisana(size_t n)
    {
        w(n).nStatus = 0;
        w(n).nTypPodpisu = 0;
        w(n).cPodpisanaB64.clear();
        w(n).dDataPodpisu = QDate(2020, 1, 1);
        w(n).cCzasPodpisu.clear();
    }

    // Importing the file into e-declaration n; the failures shown.
    QStringList importuj(size_t n, const QString &sciezka)
    {
        wybierz(n);
        // Replaces the whole queue with a single answer. If the import asks for a file a second
        // time, it gets a cancelled dialog.
        odpowiedzi = {sciezka};
        noweDialogi();
        plan->importujPodpisana();
        return dialogi->texts(DialogKind::Failure);
    }

    // The old presenter goes first, so that the new one is the one in place.
    void noweDialogi()
    {
        dialogi.reset();
        dialogi = std::make_unique<ScriptedDialogs>();
    }

    // Installs a printer choice that hands over this output without asking. The function shares
    // ownership of the output and stays in force until it is replaced or the test ends.
    void drukujDo(const std::shared_ptr<WyjscieDruku> &wyjscie)
    {
        stanDrukarki().wybor = [wyjscie](const StanDrukarki &) {
            WyborDrukarki wybor;
            wybor.wyjscie = wyjscie;
            return std::optional<WyborDrukarki>(wybor);
        };
    }

    std::shared_ptr<FormularzZestawienie> z;
    std::unique_ptr<PlanEDeklaracji> plan;
    QPointer<QTreeWidget> lista;
    Serializator::WyborPliku poprzedniWybor;
    std::vector<Wybor> wybory;
    // Answers for the file-choice hook, taken from the front. An empty optional is a cancelled
    // dialog.
    std::deque<std::optional<QString>> odpowiedzi;
    std::unique_ptr<ScriptedDialogs> dialogi = std::make_unique<ScriptedDialogs>();
    QTemporaryDir katalog;
};

} // namespace

// ---------------------------------------------------------------- files

TEST_F(WydrukiTest, SignedFilesSavedAndImportedBackGiveTheSameDocument)
{
    // One round trip: the kind of signature before saving, which helper makes the document, the
    // file name, whether the file is to hold Base64, and the kind after the import.
    struct Przypadek {
        int typ;
        bool danymi;
        const char *plik;
        bool zakodowany; // the file holds the Base64 text
        int typPoImporcie;
    };
    // Import gives its own kinds: a signature saved as 1 returns as 3, and authorisation data
    // saved as 2 or 4 returns as 4. The extension decides how the file is written: .b64 gets the
    // Base64 text, .xades and .xml the document itself.
    const Przypadek przypadki[] = {
        {1, false, "deklaracja.xades", false, 3},
        {1, false, "deklaracja.b64", true, 3},
        {2, true, "deklaracja.xml", false, 4},
        // Typed by hand past the one filter offered: the Base64 text, and the
        // content still tells authorisation data.
        {2, true, "reczna.b64", true, 4},
        {4, true, "zaimportowana.xml", false, 4},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.plik);
        const QByteArray dokument = p.danymi ? zDanymi(ed(0)) : zXades(ed(0));
        podpisana(0, p.typ, dokument);
        // Each case has its own file name, so saving never meets an existing file. An overwrite
        // question would break the check below that no message was shown.
        const QString sciezka = katalog.filePath(QString::fromLatin1(p.plik));
        wybory.clear();
        odpowiedzi = {sciezka};
        noweDialogi();
        plan->zapiszPodpisana();
        ASSERT_EQ(wybory.size(), 1u);
        EXPECT_EQ(wybory[0].tytul, QStringLiteral("Zapis podpisanej e-deklaracji"));
        EXPECT_EQ(wybory[0].proponowana, ed(0).PobierzNazweDoZapisu());
        EXPECT_TRUE(wybory[0].zapis);
        EXPECT_TRUE(dialogi->shown().empty());
        EXPECT_EQ(czytaj(sciezka), p.zakodowany ? dokument.toBase64() : dokument);

        // Wipes the record between saving and importing, so everything checked afterwards must
        // have come from the file.
        niepodpisana(0);
        wybory.clear();
        EXPECT_EQ(importuj(0, sciezka), QStringList());
        ASSERT_EQ(wybory.size(), 1u);
        EXPECT_EQ(wybory[0].tytul, QStringLiteral("Wczytanie podpisanej e-deklaracji"));
        // Saving proposes a name made from the e-declaration, opening proposes none.
        EXPECT_EQ(wybory[0].proponowana, QString());
        EXPECT_FALSE(wybory[0].zapis);
        EXPECT_EQ(w(0).cPodpisanaB64, b64(dokument));
        EXPECT_EQ(w(0).nTypPodpisu, p.typPoImporcie);
        EXPECT_EQ(w(0).nStatus, 1);
        EXPECT_EQ(w(0).dDataPodpisu, QDate::currentDate());
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(w(0).cCzasPodpisu).hasMatch())
            << w(0).cCzasPodpisu.toStdString();
        EXPECT_EQ(dialogi->texts(DialogKind::Notice),
                  QStringList{QStringLiteral("Zaimportowano podpisaną e-deklarację ") + nazwa(0) +
                              QLatin1Char('.')});
    }
}

// Each file name suggests one form and the content is free to be another. The record must end up
// with the Base64 of the bare document and with kind 3 for an XML signature or 4 for authorisation
// data, whatever the extension says.
TEST_F(WydrukiTest, TheKindOfAnImportedFileIsReadFromItsContent)
{
    const QByteArray xades = zXades(ed(0));
    const QByteArray danymi = zDanymi(ed(0));
    QByteArray zawiniety = xades.toBase64();
    // Breaks the Base64 text into lines of 76 characters. The first break goes in at 76 and takes
    // two characters, so the next is at 76 + 2 + 76 = 154, that is 78 further on.
    for (qsizetype i = 76; i < zawiniety.size(); i += 78)
        zawiniety.insert(i, "\r\n");
    // The bytes put into the file, the document the record should hold after the import, and the
    // kind it should be given.
    struct Przypadek {
        const char *plik;
        QByteArray tresc;
        QByteArray dokument;
        int typ;
    };
    const Przypadek przypadki[] = {
        // Base64 text under an XML name is decoded, not encoded once more.
        {"zakodowany.xml", xades.toBase64(), xades, 3},
        // An XML document under the Base64 name is stored encoded.
        {"surowy.b64", danymi, danymi, 4},
        {"dane.xades", danymi, danymi, 4},
        // The authorisation-data prefix in a comment is no authorisation data.
        {"komentarz.xades", zXades(ed(0), QStringLiteral("<!-- <podp:DaneAutoryzujace/> -->")),
         zXades(ed(0), QStringLiteral("<!-- <podp:DaneAutoryzujace/> -->")), 3},
        {"wiersze.b64", zawiniety, xades, 3},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.plik);
        // Each case starts unsigned, so a document left by the case before can't pass for this
        // one's result.
        niepodpisana(0);
        const QString sciezka = katalog.filePath(QString::fromLatin1(p.plik));
        zapisz(sciezka, p.tresc);
        EXPECT_EQ(importuj(0, sciezka), QStringList());
        EXPECT_EQ(w(0).cPodpisanaB64, b64(p.dokument));
        EXPECT_EQ(w(0).nTypPodpisu, p.typ);
        EXPECT_EQ(w(0).nStatus, 1);
    }
}

TEST_F(WydrukiTest, AFileThatIsNoSignedCopyOfThisDeclarationChangesNothing)
{
    // One message serves every file that can't be read as a signed declaration. Only a readable
    // declaration without a signature and a signed one that belongs to somebody else have messages
    // of their own.
    const QString nieczytelny =
        QStringLiteral("Plik nie zawiera podpisanej e-deklaracji albo jest uszkodzony.");
    const QByteArray xades = zXades(ed(0));
    struct Przypadek {
        const char *plik;
        QByteArray tresc;
        QString blad;
    };
    // The cases run from unreadable to nearly right. The damaged Base64 keeps its length and has
    // four characters outside the alphabet, so a decoder that skipped them would not notice. The
    // file with a DOCTYPE holds the complete signed declaration and is still refused. The unsigned
    // text and the spouse's signed one are sound XML and fail only on what they are.
    const Przypadek przypadki[] = {
        {"obciety.xades", xades.left(xades.size() / 2), nieczytelny},
        {"obraz.xml", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj"), nieczytelny},
        {"zepsuty.b64", xades.toBase64().replace(10, 4, "!@#$"), nieczytelny},
        {"pusty.xml", QByteArray(), nieczytelny},
        {"inny.xml", QByteArray("<?xml version=\"1.0\"?><Faktura><NIP>1234563218</NIP></Faktura>"),
         nieczytelny},
        {"dtd.xades",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Deklaracja [<!ENTITY a \"aaaa\">]>") +
             xades.mid(xades.indexOf("<Deklaracja")),
         nieczytelny},
        {"niepodpisana.xml", ed(0).TekstXML().toUtf8(),
         QStringLiteral(
             "Plik zawiera e-deklarację bez podpisu. Zaimportować można tylko podpisaną e-deklarację.")},
        {"malzonka.xades", zXades(ed(1)),
         QStringLiteral("Plik zawiera inną e-deklarację niż ") + nazwa(0) + QLatin1Char('.')},
    };
    // The record already holds a signed document of kind 2, a kind the import doesn't assign, with
    // a date in 2020. Had a refused import written anything, the content, the kind or the date
    // would show it.
    const QByteArray wczesniejszy = zDanymi(ed(0));
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.plik);
        podpisana(0, 2, wczesniejszy);
        w(0).dDataPodpisu = QDate(2020, 1, 1);
        const QString sciezka = katalog.filePath(QString::fromLatin1(p.plik));
        zapisz(sciezka, p.tresc);
        // Comparing the whole list also proves that there was one message and not several.
        EXPECT_EQ(importuj(0, sciezka), QStringList{p.blad});
        EXPECT_EQ(w(0).cPodpisanaB64, b64(wczesniejszy));
        EXPECT_EQ(w(0).nTypPodpisu, 2);
        EXPECT_EQ(w(0).nStatus, 1);
        EXPECT_EQ(w(0).dDataPodpisu, QDate(2020, 1, 1));
        EXPECT_TRUE(dialogi->texts(DialogKind::Notice).isEmpty());
    }
}

TEST_F(WydrukiTest, SavingASignedFileKeepsTheSetFileAndAsksBeforeReplacing)
{
    // The steps below share this e-declaration and run in order. Each one renews the dialogs, so
    // its messages are counted apart from those before.
    const QByteArray dokument = zXades(ed(0));
    podpisana(0, 1, dokument);

    // The set's own file is never written over: the document goes next to it.
    const QString zestaw = katalog.filePath(QStringLiteral("zestaw.pit"));
    zapisz(zestaw, "zestawienie");
    // Choosing zestaw.pit must lead to zestaw.xml in the same folder, with the set's file left as
    // it was.
    odpowiedzi = {zestaw};
    plan->zapiszPodpisana();
    const QString obok = katalog.filePath(QStringLiteral("zestaw.xml"));
    EXPECT_EQ(
        dialogi->texts(DialogKind::Failure),
        QStringList{QStringLiteral("Próbujesz nadpisać plik z zestawieniem rocznym. Jeśli chcesz zapisać "
                                   "zestawienie, zamknij okno e-deklaracji i skorzystaj z przycisku Zapisz z "
                                   "górnego paska.\r\rE-deklaracja zostanie zapisana do pliku ") +
                    obok});
    EXPECT_EQ(czytaj(zestaw), QByteArray("zestawienie"));
    EXPECT_EQ(czytaj(obok), dokument);

    // An existing file: "no" offers the dialog again, "yes" replaces it.
    const QString istniejacy = katalog.filePath(QStringLiteral("stary.xades"));
    zapisz(istniejacy, "stary");
    noweDialogi();
    // Two answers go with two queued file names: "no" to the first question brings the file dialog
    // back, the same name is chosen again, and "yes" then lets the file be replaced.
    dialogi->answer({false, true});
    wybory.clear();
    odpowiedzi = {istniejacy, istniejacy};
    plan->zapiszPodpisana();
    EXPECT_EQ(wybory.size(), 2u);
    EXPECT_EQ(dialogi->texts(DialogKind::Question),
              QStringList({QStringLiteral("Taki plik już istnieje, nadpisać?"),
                           QStringLiteral("Taki plik już istnieje, nadpisać?")}));
    EXPECT_EQ(czytaj(istniejacy), dokument);

    // A file that cannot be made leaves nothing behind.
    noweDialogi();
    // The folder brak does not exist, so the file can't be opened for writing.
    const QString bezKatalogu = katalog.filePath(QStringLiteral("brak/plik.xades"));
    odpowiedzi = {bezKatalogu};
    plan->zapiszPodpisana();
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{QStringLiteral("Wystąpił problem w trakcie zapisu dokumentu do pliku.")});
    EXPECT_FALSE(QFileInfo::exists(bezKatalogu));

    // Marked as sent outside the program without a signature: an empty file.
    w(0).nStatus = 5;
    // With status 5 the missing signature is no obstacle: the save goes through without a message
    // and makes a file of zero bytes.
    w(0).nTypPodpisu = 0;
    w(0).cPodpisanaB64.clear();
    noweDialogi();
    const QString pusty = katalog.filePath(QStringLiteral("zewnetrzna.xml"));
    odpowiedzi = {pusty};
    plan->zapiszPodpisana();
    EXPECT_TRUE(dialogi->shown().empty());
    EXPECT_TRUE(QFileInfo::exists(pusty));
    EXPECT_EQ(QFileInfo(pusty).size(), 0);

    // Not signed: nothing to save, and no dialog.
    niepodpisana(0);
    noweDialogi();
    wybory.clear();
    plan->zapiszPodpisana();
    // The refusal comes before the file dialog, so the hook must not have been called.
    EXPECT_TRUE(wybory.empty());
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{QStringLiteral("E-deklaracja ") + nazwa(0) +
                          QStringLiteral(" nie jest jeszcze podpisana.")});
}

TEST_F(WydrukiTest, ImportAsksAgainForAMissingFileAndRefusesASentDeclaration)
{
    // Each part queues its answers to the question and to the file dialog separately. Together
    // they decide how many times the import asks.
    const QByteArray dokument = zDanymi(ed(0));
    const QString plik = katalog.filePath(QStringLiteral("podpisana.xml"));
    zapisz(plik, dokument);
    niepodpisana(0);
    dialogi->answer(true);
    // The first name leads nowhere and raises the question, the "yes" set above opens the dialog
    // again, and the second name is the real file.
    odpowiedzi = {katalog.filePath(QStringLiteral("brak.xml")), plik};
    plan->importujPodpisana();
    EXPECT_EQ(dialogi->texts(DialogKind::Question),
              QStringList{QStringLiteral("Taki plik nie istnieje.\r\rCzy chcesz spróbować ponownie?")});
    EXPECT_EQ(w(0).cPodpisanaB64, b64(dokument));

    // "No" to trying again, and a cancelled dialog, change nothing.
    niepodpisana(0);
    noweDialogi();
    dialogi->answer(false);
    // A single name is enough here, because the "no" ends the import before the dialog could come
    // back.
    odpowiedzi = {katalog.filePath(QStringLiteral("brak.xml"))};
    plan->importujPodpisana();
    // The user closes the file dialog without choosing.
    odpowiedzi = {std::nullopt};
    plan->importujPodpisana();
    EXPECT_EQ(w(0).nStatus, 0);
    EXPECT_TRUE(w(0).cPodpisanaB64.isEmpty());

    // Every status from 2 to 5 counts as sent. The refusal comes before the file dialog and leaves
    // the status alone, while 0 and 1 still allow an import.
    for (int status : {2, 3, 4, 5}) {
        w(0).nStatus = status;
        noweDialogi();
        wybory.clear();
        plan->importujPodpisana();
        EXPECT_TRUE(wybory.empty());
        EXPECT_EQ(dialogi->texts(DialogKind::Failure),
                  QStringList{QStringLiteral("E-deklaracja ") + nazwa(0) +
                              QStringLiteral(" została już wysłana.")});
        EXPECT_EQ(w(0).nStatus, status);
    }
}

// The buttons of the save-choice window once it is open, and a click on one.
class OknoWyboru {
public:
    // Create the object before the call that opens the window: that call blocks in the window's
    // own event loop, and only the timer set here can act from inside it.
    explicit OknoWyboru(const QString &nacisnij)
    {
        // A zero timer fires as soon as an event loop runs, which here is the loop of the opened
        // window.
        QTimer::singleShot(0, [this, nacisnij] {
            for (QWidget *okno : QApplication::topLevelWidgets()) {
                // Other top-level widgets may exist at the same time, so the window is known by
                // being visible and by its title.
                if (!okno->isVisible() || okno->windowTitle() != QStringLiteral("Zapis E-Deklaracji"))
                    continue;
                // All the captions are collected before a button is clicked, since the click may
                // close the window and take the buttons with it.
                for (QPushButton *b : okno->findChildren<QPushButton *>())
                    przyciski << b->text();
                for (QPushButton *b : okno->findChildren<QPushButton *>())
                    if (b->text() == nacisnij) {
                        b->click();
                        // Leaves at once, because after the click neither the window nor its
                        // buttons can be relied on.
                        return;
                    }
                // With no button of that name the window is closed, so the test fails on its
                // checks instead of hanging in the window.
                okno->close();
            }
        });
    }
    // If no window was opened, the timer may still be waiting with a pointer to this object.
    // Running the events here lets it fire while the object is alive.
    ~OknoWyboru() { QApplication::processEvents(); }
    // Stays empty when the window never appeared, which the tests use as proof that no choice was
    // offered.
    QStringList przyciski;
};

TEST_F(WydrukiTest, TheXmlButtonOffersTheChoiceOnlyForASignedDeclaration)
{
    // The unsigned XML goes through the e-declaration's own save dialog.
    int zapisyNiepodpisanej = 0;
    const auto poprzedni = EDeklaracja::ustawWyborPliku([&](const QString &) {
        // Counts the calls, and the empty name returned below cancels the save. The count alone
        // tells whether the unsigned route was taken.
        ++zapisyNiepodpisanej;
        return QString();
    });
    {
        niepodpisana(0);
        OknoWyboru okno(QStringLiteral("Anuluj"));
        plan->zapiszWybor();
        // No window means no event loop has run, so the timer is made to fire now. Without this
        // the empty caption list below would prove nothing.
        QApplication::processEvents();
        EXPECT_TRUE(okno.przyciski.isEmpty());
        EXPECT_TRUE(wybory.empty());
        EXPECT_EQ(zapisyNiepodpisanej, 1);
    }
    const QByteArray dokument = zXades(ed(0));
    podpisana(0, 1, dokument);
    {
        // Each choice has its own block, so one helper is finished with its timer before the next
        // is made.
        OknoWyboru okno(QStringLiteral("Anuluj"));
        plan->zapiszWybor();
        EXPECT_EQ(okno.przyciski,
                  QStringList({QStringLiteral("Zapisz niepodpisaną"), QStringLiteral("Zapisz podpisaną"),
                               QStringLiteral("Anuluj")}));
        EXPECT_TRUE(wybory.empty());
        // Still 1 from the unsigned case above: "Anuluj" starts neither way of saving.
        EXPECT_EQ(zapisyNiepodpisanej, 1);
    }
    {
        OknoWyboru okno(QStringLiteral("Zapisz niepodpisaną"));
        plan->zapiszWybor();
        EXPECT_EQ(zapisyNiepodpisanej, 2);
        EXPECT_TRUE(wybory.empty());
    }
    {
        const QString plik = katalog.filePath(QStringLiteral("wybrana.xades"));
        // The signed route asks through the other file hook, the one that reads this queue.
        odpowiedzi = {plik};
        OknoWyboru okno(QStringLiteral("Zapisz podpisaną"));
        plan->zapiszWybor();
        EXPECT_EQ(okno.przyciski.size(), 3);
        ASSERT_EQ(wybory.size(), 1u);
        EXPECT_EQ(wybory[0].tytul, QStringLiteral("Zapis podpisanej e-deklaracji"));
        EXPECT_EQ(czytaj(plik), dokument);
    }
    // The hook refers to the local counter, so it is taken out before the counter goes out of
    // scope.
    EDeklaracja::ustawWyborPliku(poprzedni);
}

// ---------------------------------------------------------------- prints

namespace {

const QString kTytulUPO = QStringLiteral("Urzędowe Poświadczenie Odbioru Dokumentu Elektronicznego");
const QString kBladWydruku =
    QStringLiteral("Wystąpił błąd w czasie wydruku potwierdzenia.\r\n\r\nProszę zapisać "
                   "zestawienie i spróbować ponownie wykonać wydruk i/lub uruchomić program.");

// Gives the text of a PDF through the external pdftotext, where the last argument "-" sends it to
// standard output. Runs of blanks and line ends become single blanks, so a phrase broken over
// lines can still be found. The result is empty when the program isn't installed.
QString pdfNaTekst(const QString &pdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

TEST_F(WydrukiTest, TheExampleReceiptPrintsInTheLayoutOfTheReceipt)
{
    w(0).nStatus = 4;
    w(0).cGS_UPO = kl::test::przykladPotwierdzenia();
    auto zapis = std::make_shared<ZapisWydruku>();
    drukujDo(zapis);
    plan->wydrukujPotwierdzenie();
    EXPECT_TRUE(dialogi->shown().empty());
    EXPECT_EQ(zapis->zakonczen, 1);
    // No new sheet was begun, so the whole receipt fits on the first one.
    EXPECT_EQ(zapis->arkusz, 0);
    // Wrapped labels and values read back as their texts: lines joined by a
    // blank. The second subject's cell is empty.
    EXPECT_EQ(
        zapis->teksty().join(QLatin1Char(' ')),
        kTytulUPO +
            QStringLiteral(
                " A. NAZWA PEŁNA PODMIOTU, KTÓREMU DORĘCZONO DOKUMENT ELEKTRONICZNY Ministerstwo Finansów"
                " B. INFORMACJA O DOKUMENCIE Dokument został zarejestrowany w systemie "
                "teleinformatycznym Ministerstwa Finansów"
                " Identyfikator dokumentu: 3be2b2540e9b5d106833000a78e3404d"
                " Dnia (data, czas): 2018-07-02T08:01:21.000+02:00"
                " Skrót złożonego dokumentu - identyczny z wartością użytą do podpisu dokumentu: "
                "PEgwjvxWhV3tPDdcdAw+gAFUzOw= [BF684DD6F58FD734FC29AA31C2A771A0]"
                " Skrót dokumentu w postaci otrzymanej przez system (łącznie z podpisem "
                "elektronicznym): AFA5EAE7F455A262A4CF6890BA7986DD"
                " Dokument zweryfikowano pod względem zgodności ze strukturą logiczną: "
                "http://crd.gov.pl/wzor/2016/01/18/3120/schemat.xsd dla VAT-7 wariant 16 schemat 1-0E"
                " Identyfikator podatkowy podmiotu występującego jako pierwszy na dokumencie: 1111111111"
                " Identyfikator podatkowy podmiotu występującego jako drugi na dokumencie:"
                " Urząd skarbowy, do którego został złożony dokument: ") +
            EDeklaracja::ZdekodujKodUrzedu(QStringLiteral("1438")) +
            QStringLiteral(" Stempel czasu: MjAxOC0wNy0wMlQwODowMToyMS4wMDArMDI6MDA="
                           " Data i czas wystawienia dokumentu: UPO (6) 1/1"));
    // The expected text above calls the same decoding function. If the code were not recognised,
    // both sides would hold the fallback text and still agree, so that is ruled out here.
    EXPECT_NE(EDeklaracja::ZdekodujKodUrzedu(QStringLiteral("1438")),
              QStringLiteral("Nie udało się rozpoznać urzędu skarbowego"));
    // Grey bands: two header rows of section B, one of A, and each field
    // group's left band.
    EXPECT_EQ(zapis->wypelnienia, std::vector<int>(12, kolorRGB(217, 217, 217)));
    // The footer's fixed places.
    ASSERT_TRUE(zapis->znajdz(QStringLiteral("1/1")));
    EXPECT_EQ(zapis->znajdz(QStringLiteral("1/1"))->punkt.x(), 1850);
    EXPECT_EQ(zapis->znajdz(QStringLiteral("(6)"))->punkt.x(), 1750);
    // The vertical axis runs upwards, so the title near the top edge of the 2970 unit page has a
    // large value.
    EXPECT_GT(zapis->znajdz(kTytulUPO)->punkt.y(), 2700);
}

TEST_F(WydrukiTest, ReceiptVariantsPrintWhatTheyHold)
{
    // The receipt sits inside an Object of the signature that wraps it and has no issue time of
    // its own, so the signing time is printed instead. One subject is given by NIP and the other
    // by PESEL, to show that either number is taken, and the office code 9999 leads to the
    // fallback text.
    const QString podpisana = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ds:Signature "
        "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\">"
        "<ds:Object><Potwierdzenie wersjaSchemy=\"6-0\"><NazwaPodmiotuPrzyjmujacego>Ministerstwo "
        "Finansów</NazwaPodmiotuPrzyjmujacego><NIP1>1234563218</NIP1><PESEL2>79030212345</PESEL2>"
        "<KodUrzedu>9999</KodUrzedu></Potwierdzenie></ds:Object><ds:Object><xades:SigningTime>"
        "2025-04-30T10:00:00Z</xades:SigningTime></ds:Object></ds:Signature>");
    // Text without a receipt element and longer than what gets printed. Each piece has 29 or 30
    // characters once the entity is resolved, so thirty of them make 890.
    QString dluga;
    for (int i = 0; i < 30; ++i)
        dluga += QStringLiteral("Odpowiedź bramki &amp; serwera %1 ").arg(i);
    QString dlugaZamieniona = dluga;
    // The entity is expected to be printed as a plain ampersand, and the limit of 340 characters
    // is counted after that replacement. Ten pieces of 29 and one of 30 make 320, so the cut falls
    // 20 characters into the next piece, after "Odpowiedź bramki & s".
    dlugaZamieniona.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    struct Przypadek {
        const char *opis;
        QString upo;
        QStringList zawiera;
    };
    // Without a receipt there is no schema version either, so the footer has empty brackets, "UPO
    // ()", where a proper receipt has "UPO (6)".
    const Przypadek przypadki[] = {
        {"inside its signature",
         podpisana,
         {QStringLiteral("jako pierwszy na dokumencie: 1234563218"),
          QStringLiteral("jako drugi na dokumencie: 79030212345 Urząd"),
          QStringLiteral("złożony dokument: Nie udało się rozpoznać urzędu skarbowego"),
          QStringLiteral("Data i czas wystawienia dokumentu: 2025-04-30T10:00:00Z UPO (6) 1/1")}},
        {"no receipt element",
         dluga,
         {kTytulUPO + QStringLiteral(" Nieprawidłowa struktura UPO XML: ") +
          dlugaZamieniona.trimmed().left(340).simplified() + QStringLiteral(" UPO () 1/1")}},
        {"no XML at all",
         QStringLiteral("Błąd 500"),
         {QStringLiteral("Nieprawidłowa struktura UPO XML: Błąd 500 UPO")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        w(0).cGS_UPO = p.upo;
        auto zapis = std::make_shared<ZapisWydruku>();
        drukujDo(zapis);
        plan->wydrukujPotwierdzenie();
        // Lines are joined with blanks, so the expected phrases hold wherever the print happened
        // to wrap them.
        const QString caly = zapis->teksty().join(QLatin1Char(' '));
        for (const QString &tekst : p.zawiera)
            EXPECT_TRUE(caly.contains(tekst)) << caly.toStdString() << "\n  brak: " << tekst.toStdString();
        // Even text that is no receipt makes a complete print and not a failure.
        EXPECT_EQ(zapis->zakonczen, 1);
    }
}

TEST_F(WydrukiTest, AReceiptTooLongForOnePageGoesOnWithTheTitleAndFooterAgain)
{
    QString upo = kl::test::przykladPotwierdzenia();
    QString dlugi;
    for (int i = 0; i < 160; ++i)
        dlugi += QStringLiteral("wariant%1 ").arg(i);
    // One field grows to 160 words, which pushes the rows after it onto a second sheet. If the
    // phrase were not in the example nothing would be replaced, and the sheet check below would
    // fail.
    upo.replace(QStringLiteral("dla VAT-7"), dlugi);
    w(0).cGS_UPO = upo;
    auto zapis = std::make_shared<ZapisWydruku>();
    drukujDo(zapis);
    plan->wydrukujPotwierdzenie();
    // Fatal, because the lines below take the first text of both sheets. The index 1 means exactly
    // two of them.
    ASSERT_EQ(zapis->arkusz, 1);
    EXPECT_EQ(zapis->teksty(0).first(), kTytulUPO);
    EXPECT_EQ(zapis->teksty(1).first(), kTytulUPO);
    // The footer makes up the last three texts of each sheet. It says "1/1" on the second one too.
    EXPECT_EQ(zapis->teksty(0).mid(zapis->teksty(0).size() - 3),
              QStringList({QStringLiteral("UPO"), QStringLiteral("(6)"), QStringLiteral("1/1")}));
    EXPECT_EQ(zapis->teksty(1).mid(zapis->teksty(1).size() - 3),
              QStringList({QStringLiteral("UPO"), QStringLiteral("(6)"), QStringLiteral("1/1")}));
    EXPECT_TRUE(zapis->teksty(0).contains(QStringLiteral("Ministerstwo Finansów")));
    EXPECT_TRUE(zapis->teksty(1).contains(QStringLiteral("Stempel czasu:")));
    // Every row once: nothing is printed twice but the title and footer.
    EXPECT_EQ(zapis->teksty().count(QStringLiteral("Stempel czasu:")), 1);
    // The last word is counted because no other word contains it. A search for "wariant15" would
    // also find "wariant150" to "wariant159".
    EXPECT_EQ(zapis->teksty().join(QLatin1Char(' ')).count(QStringLiteral("wariant159")), 1);
}

TEST_F(WydrukiTest, APrintThatFailsIsAbandonedWithItsMessage)
{
    w(0).cGS_UPO = kl::test::przykladPotwierdzenia();
    auto zapis = std::make_shared<ZapisWydruku>();
    // This text belongs to section A, so the failure comes after the title has been printed, in
    // the middle of the page.
    zapis->awariaPrzy = QStringLiteral("Ministerstwo Finansów");
    drukujDo(zapis);
    plan->wydrukujPotwierdzenie();
    EXPECT_EQ(dialogi->texts(DialogKind::Failure), QStringList{kBladWydruku});
    // A broken print must not be finished, or half a page would count as a document.
    EXPECT_EQ(zapis->zakonczen, 0);
    // The current print must be let go as well, or it would still be in place when the next one
    // starts.
    EXPECT_FALSE(oDruk());

    // The confirmation alike.
    w(0).cGS_UPO.clear();
    zapis = std::make_shared<ZapisWydruku>();
    // The confirmation is chosen because the receipt is now empty. "Nazwa:" is its first label
    // after the title.
    zapis->awariaPrzy = QStringLiteral("Nazwa:");
    drukujDo(zapis);
    noweDialogi();
    plan->wydrukujPotwierdzenie();
    EXPECT_EQ(dialogi->texts(DialogKind::Failure), QStringList{kBladWydruku});
    EXPECT_EQ(zapis->zakonczen, 0);

    // An output that could not be written is no finished print.
    zapis = std::make_shared<ZapisWydruku>();
    // Every text is accepted and only the finishing reports failure, which has its own message,
    // different from that of a print that breaks off.
    zapis->wynik = false;
    drukujDo(zapis);
    noweDialogi();
    plan->wydrukujPotwierdzenie();
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie udało się zapisać wydruku.")});

    // Giving up the printer choice prints nothing and says nothing.
    stanDrukarki().wybor = [](const StanDrukarki &) { return std::optional<WyborDrukarki>(); };
    noweDialogi();
    plan->wydrukujPotwierdzenie();
    // Both routes are tried: the call above had no receipt and went for the confirmation, while
    // this short element is enough to choose the receipt.
    w(0).cGS_UPO = QStringLiteral("<Potwierdzenie/>");
    plan->wydrukujPotwierdzenie();
    EXPECT_TRUE(dialogi->shown().empty());
}

TEST_F(WydrukiTest, WithoutAReceiptTheConfirmationOfSendingIsPrinted)
{
    // The three moments all differ, so a date or time printed in the wrong row would show.
    ed(0).dDataUtworzenia = QDate(2025, 3, 14);
    ed(0).cCzasUtworzenia = QStringLiteral("10:15:00");
    w(0).dDataPodpisu = QDate(2025, 3, 15);
    w(0).cCzasPodpisu = QStringLiteral("08:00:01");
    w(0).dDataWysylki = QDate(2025, 3, 16);
    w(0).cCzasWysylki = QStringLiteral("08:05:00");
    // This address, the reference number and the description carry blanks at both ends, while the
    // expected texts have none: the print trims them.
    w(0).cGS_URL = QStringLiteral(" https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty ");
    w(0).nStatus = 2;
    w(0).nTypPodpisu = 2;
    w(0).nGS_Status = 300;
    w(0).cGS_RefID = QStringLiteral(" 3be2b2540e9b5d10 ");
    w(0).cGS_Opis = QStringLiteral(" Brak dokumentu ");
    // Not empty, yet only white space, which must count as having no receipt.
    w(0).cGS_UPO = QStringLiteral("  \r\n ");

    struct Przypadek {
        int kod;
        QDate podpisano;
        QString kodTekst;
        QString podpisTekst;
    };
    // The result code is set to a width of three, so 0 is printed as two blanks and a digit.
    const Przypadek przypadki[] = {
        {300, QDate(2025, 3, 15), QStringLiteral("300"), QStringLiteral("15.03.2025 08:00:01")},
        // Never signed: the empty date's text, a blank and no time.
        {0, QDate(), QStringLiteral("  0"), dtoc(QDate()) + QStringLiteral(" 08:00:01")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kodTekst.toStdString());
        w(0).nGS_Status = p.kod;
        w(0).dDataPodpisu = p.podpisano;
        auto zapis = std::make_shared<ZapisWydruku>();
        drukujDo(zapis);
        plan->wydrukujPotwierdzenie();
        EXPECT_TRUE(dialogi->shown().empty());
        QStringList oczekiwane = {QStringLiteral("Potwierdzenie wysłania E-Deklaracji"),
                                  QStringLiteral("Nazwa:"),
                                  ed(0).cNazwa.trimmed(),
                                  QStringLiteral("Data i czas utworzenia:"),
                                  QStringLiteral("14.03.2025 10:15:00"),
                                  QStringLiteral("Data i czas podpisania:"),
                                  p.podpisTekst,
                                  QStringLiteral("Data i czas wysyłki:"),
                                  QStringLiteral("16.03.2025 08:05:00"),
                                  QStringLiteral("Wysłano na adres:"),
                                  QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty"),
                                  QStringLiteral("Status:")};
        // The status text comes from the plan's own function and a label is expected without a
        // value if that text is empty. The arguments are the status and the kind of signature set
        // above.
        if (const QString status = PlanEDeklaracji::StatusNaTekst(2, 2); !status.isEmpty())
            oczekiwane << status;
        oczekiwane << QStringLiteral("Kod rezultatu:") << p.kodTekst << QStringLiteral("Numer ref.:")
                   << QStringLiteral("3be2b2540e9b5d10") << QStringLiteral("Opis:")
                   << QStringLiteral("Brak dokumentu");
        // The whole sequence is compared, so a missing, doubled or misplaced row is noticed.
        EXPECT_EQ(zapis->teksty(), oczekiwane);
        EXPECT_EQ(zapis->arkusz, 0);
        EXPECT_EQ(zapis->zakonczen, 1);
        // The short values stand in a column at 650, while the description starts at the left
        // edge, below its label.
        EXPECT_EQ(zapis->znajdz(QStringLiteral("14.03.2025 10:15:00"))->punkt.x(), 650);
        EXPECT_EQ(zapis->znajdz(QStringLiteral("Brak dokumentu"))->punkt.x(), 10);
    }
}

TEST_F(WydrukiTest, ALongDescriptionGoesOnOverPagesBelowItsLabelAgain)
{
    // The words run from "opis000" to "opis899". The padding gives them equal length, and the
    // numbers make a lost, repeated or misplaced word visible.
    QStringList slowa;
    for (int i = 0; i < 900; ++i)
        slowa << QStringLiteral("opis%1").arg(i, 3, 10, QLatin1Char('0'));
    w(0).cGS_Opis = slowa.join(QLatin1Char(' '));
    auto zapis = std::make_shared<ZapisWydruku>();
    drukujDo(zapis);
    plan->wydrukujPotwierdzenie();
    // The exact number of sheets doesn't matter here, only that the text needed more than one.
    ASSERT_GE(zapis->arkusz, 1);
    QStringList wydrukowane;
    for (int a = 0; a <= zapis->arkusz; ++a) {
        const QStringList t = zapis->teksty(a);
        EXPECT_EQ(t.first(), QStringLiteral("Potwierdzenie wysłania E-Deklaracji")) << a;
        EXPECT_EQ(t.count(QStringLiteral("Opis:")), 1) << a;
        // The label "Opis:" begins with a capital letter and so is not collected. Only the lines
        // of the description are gathered, across all sheets.
        for (const QString &linia : t)
            if (linia.startsWith(QLatin1String("opis")))
                wydrukowane << linia;
    }
    // Each line once, in order, and within the page.
    EXPECT_EQ(wydrukowane.join(QLatin1Char(' ')), w(0).cGS_Opis);
    // The vertical axis runs upwards, so a text below 75 would have run past the bottom limit of
    // the page.
    for (const Napis &n : zapis->napisy)
        EXPECT_GE(n.punkt.y(), 75) << n.tekst.toStdString();
}

TEST_F(WydrukiTest, TheReceiptAndTheConfirmationPrintToPdfFiles)
{
    struct Przypadek {
        const char *plik;
        QString upo;
        QStringList teksty;
    };
    // The receipt field alone selects the document: the example text leads to the receipt, the
    // empty string to the confirmation.
    const Przypadek przypadki[] = {
        {"upo.pdf",
         kl::test::przykladPotwierdzenia(),
         {kTytulUPO, QStringLiteral("Ministerstwo Finansów"),
          QStringLiteral("3be2b2540e9b5d106833000a78e3404d"), QStringLiteral("1111111111"),
          QStringLiteral("UPO"), QStringLiteral("(6)"), QStringLiteral("1/1")}},
        {"potwierdzenie.pdf",
         QString(),
         {QStringLiteral("Potwierdzenie wysłania E-Deklaracji"), QStringLiteral("Kod rezultatu:"),
          QStringLiteral("Numer ref.:")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.plik);
        w(0).cGS_UPO = p.upo;
        w(0).cGS_RefID = QStringLiteral("3be2b2540e9b5d10");
        const QString pdf = QDir(kl::test::artefactsDir()).filePath(QString::fromLatin1(p.plik));
        // Takes away the file of an earlier run, so that finding it afterwards proves this print
        // made it.
        QFile::remove(pdf);
        // Here the choice names a PDF file and brings no output of its own, so the print goes
        // through the program's real PDF output and not the logging one.
        stanDrukarki().wybor = [pdf](const StanDrukarki &) {
            WyborDrukarki wybor;
            wybor.pdf = true;
            wybor.plik = pdf;
            return std::optional<WyborDrukarki>(wybor);
        };
        plan->wydrukujPotwierdzenie();
        EXPECT_TRUE(dialogi->shown().empty());
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // Checked on every machine, whereas the texts inside are compared only where they can be
        // extracted.
        EXPECT_TRUE(czytaj(pdf).startsWith("%PDF"));
        const QString tekst = pdfNaTekst(pdf);
        if (tekst.isEmpty())
            continue; // no PDF reader on this machine
        for (const QString &t : p.teksty)
            EXPECT_TRUE(tekst.contains(t)) << tekst.toStdString() << "\n  brak: " << t.toStdString();
    }
}
