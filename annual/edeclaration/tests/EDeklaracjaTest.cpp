/*
 * Takes an electronic return from its parts to its names, list line, XML document, stored form,
 * schema check and saved file. Tests set fields or hang a header, subject or attachments on an
 * EDeklaracja, then build with StworzXML or StworzWszystko; the document they compare is what the
 * last build left. The settings and the file chooser are shared beyond one return, so a test that
 * changes them puts the earlier ones back. Scripted dialogs answer in the user's place and record
 * what was shown.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::uklad;

namespace {

// Held by shared_ptr because returns are stored in Values as attachments and Glowna is compared
// with these same pointers.
std::shared_ptr<EDeklaracja> nowa(const QString &nazwa = {})
{
    auto e = std::make_shared<EDeklaracja>();
    e->cNazwa = nazwa;
    return e;
}

// The header stays shared between e and the caller: fields changed on the returned object later
// are seen by e's name methods and by its next build.
std::shared_ptr<EDeklaracjaNaglowek> naglowek(EDeklaracja &e, const QString &kod, const QString &rok)
{
    auto n = std::make_shared<EDeklaracjaNaglowek>();
    auto k = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    k->Stworz(kod);
    n->oKodFormularza = Value(k);
    n->cRok = rok;
    e.oNaglowek = Value(n);
    return n;
}

} // namespace

TEST(EDeklaracjaTest, FullNameCountsAttachmentsInOrderOfFirstAppearance)
{
    auto e = nowa();
    for (const char *n : {"A", "B", "A"})
        e->aZalaczniki.items().push_back(Value(nowa(QString::fromLatin1(n))));
    // A, B, A gives "A (2) + B": the repeated name is counted at the place where it first
    // appeared, and a name that occurs once gets no number.
    e->StworzWszystko(QStringLiteral("N"), QStringLiteral("ID"));
    EXPECT_EQ(e->cNazwaPelna, QStringLiteral("N + A (2) + B"));
    EXPECT_EQ(e->cNazwaID, QStringLiteral("ID"));

    auto bez = nowa();
    bez->StworzWszystko(QStringLiteral("N"), {});
    EXPECT_EQ(bez->cNazwaPelna, QStringLiteral("N"));
    // UstalNazwe replaces the whole full name; nothing of "N" is kept.
    bez->UstalNazwe(QStringLiteral("X"));
    EXPECT_EQ(bez->cNazwaPelna, QStringLiteral("X"));
}

TEST(EDeklaracjaTest, ListLineCarriesStatusChangeMarkAndNotes)
{
    auto e = nowa();
    e->UstalNazwe(QStringLiteral("DSF-1"));
    EXPECT_EQ(e->PobierzNazweDoListy(), QStringLiteral("DSF-1")); // an empty status adds no brackets
    e->Wysylka()->nStatus = 1;
    e->lWykrytoZmiane = true;
    e->DodajUwageWlasna(QStringLiteral("Brak NIP"));
    EXPECT_EQ(
        e->PobierzNazweDoListy(),
        QStringLiteral("(podpisana) DSF-1 (wykryto zmianę - użyj przycisku \"Stwórz\" aby utworzyć nową "
                       "e-deklarację) (UWAGI)"));
    // With false both trailing marks go, the change mark and the one for notes, while the status
    // in front stays.
    EXPECT_EQ(e->PobierzNazweDoListy(false), QStringLiteral("(podpisana) DSF-1"));
}

TEST(EDeklaracjaTest, CodeNameFromTheHeaderWhenTheShortNameIsEmpty)
{
    // One header setting and the name expected from it; a field left empty stands for data the
    // header doesn't have.
    struct Przypadek {
        QString okres, od, doDnia;
        bool kwartal, celWymagany;
        QString cel, wynik;
    };
    // The quarter flag decides how the period reads: "2" with it gives K2, "3" without it is
    // padded to 03. The purpose "2" adds "korekta" only when the purpose is required, as rows four
    // and five show. The two dates are independent, so either may appear alone.
    const Przypadek przypadki[] = {
        {{}, {}, {}, false, false, {}, QStringLiteral("PIT-37 2024")},
        {QStringLiteral("2"), {}, {}, true, false, {}, QStringLiteral("PIT-37 2024-K2")},
        {QStringLiteral("3"), {}, {}, false, false, {}, QStringLiteral("PIT-37 2024-03")},
        {{}, {}, {}, false, true, QStringLiteral("2"), QStringLiteral("PIT-37 2024 korekta")},
        {{}, {}, {}, false, false, QStringLiteral("2"), QStringLiteral("PIT-37 2024")},
        {{}, QStringLiteral("2024-01-01"), {}, false, false, {}, QStringLiteral("PIT-37 2024 od 2024-01-01")},
        {{},
         QStringLiteral(" 2024-01-01"),
         QStringLiteral("2024-06-30 "),
         false,
         false,
         {},
         QStringLiteral("PIT-37 2024 od 2024-01-01 do 2024-06-30")},
        {{}, {}, QStringLiteral("2024-06-30"), false, false, {}, QStringLiteral("PIT-37 2024 do 2024-06-30")},
    };
    for (const Przypadek &p : przypadki) {
        auto e = nowa();
        // The year, like the dates in one of the rows, carries blanks that the expected names
        // lack, so the name is made from trimmed values.
        auto n = naglowek(*e, QStringLiteral("PIT-37"), QStringLiteral(" 2024 "));
        n->cOkres = p.okres;
        n->lOkresKwartal = p.kwartal;
        n->cOkresOd = p.od;
        n->cOkresDo = p.doDnia;
        n->lCelZlozeniaWymagany = p.celWymagany;
        n->cCelZlozenia = p.cel;
        EXPECT_EQ(e->PobierzKodNazwe(), p.wynik);
        // Once cNazwa is set it wins over everything in the header.
        e->cNazwa = QStringLiteral("Krótka");
        EXPECT_EQ(e->PobierzKodNazwe(), QStringLiteral("Krótka"));
    }
    // With neither a short name nor a header there is still a fixed word to show, not an empty
    // string.
    auto bez = nowa();
    EXPECT_EQ(bez->PobierzKodNazwe(), QStringLiteral("Nieokreślony"));
    // A header of another class is no header.
    bez->oNaglowek = Value(std::make_shared<EDeklaracjaPodmiotDowolny>());
    EXPECT_EQ(bez->PobierzTyp(), QStringLiteral("Nieznany"));
    EXPECT_EQ(bez->PobierzWariant(), QStringLiteral("Nieznany"));
}

TEST(EDeklaracjaTest, NestedAttachmentsPointAtTheTopReturn)
{
    auto glowna = nowa(QStringLiteral("G"));
    auto z1 = nowa(QStringLiteral("Z1"));
    auto z2 = nowa(QStringLiteral("Z2"));
    // Z1 is attached before it receives Z2, so Z2's link to G has to lead through Z1 and not stop
    // at its direct parent.
    glowna->DodajZalacznik(z1);
    z1->DodajZalacznik(z2);
    EXPECT_EQ(glowna->Glowna(), glowna);
    EXPECT_EQ(z1->Glowna(), glowna);
    EXPECT_EQ(z2->Glowna(), glowna);
    // Z2 remains in Z1's list; sharing the same top return does not move it up.
    ASSERT_EQ(glowna->aZalaczniki.items().size(), 1u);
}

TEST(EDeklaracjaTest, DocumentOrderOfStatementInstructionsAndAttachments)
{
    auto e = nowa();
    // Even a return with no content has the PozycjeSzczegolowe element, which is written empty.
    e->StworzXML();
    EXPECT_EQ(uklad(e->oXMLDeklaracja), QStringLiteral("Deklaracja(PozycjeSzczegolowe=)"));

    struct Przypadek {
        bool oswiadczeniePierwsze, zalacznikiPierwsze, zalacznik;
        QString wynik;
    };
    // PozycjeSzczegolowe stays first in each row. The first flag moves the statement ahead of the
    // instructions. The second moves the attachments ahead of them and takes the statement along,
    // even with the first flag off, as in the third row. Without an attachment the Zalaczniki
    // element is absent.
    const Przypadek przypadki[] = {
        {false, false, true,
         QStringLiteral(
             "PozycjeSzczegolowe= Pouczenia1=a Pouczenia2= Pouczenie=p Oswiadczenie=o Zalaczniki=")},
        {true, false, true,
         QStringLiteral(
             "PozycjeSzczegolowe= Oswiadczenie=o Pouczenia1=a Pouczenia2= Pouczenie=p Zalaczniki=")},
        {false, true, true,
         QStringLiteral(
             "PozycjeSzczegolowe= Oswiadczenie=o Zalaczniki= Pouczenia1=a Pouczenia2= Pouczenie=p")},
        {true, true, false,
         QStringLiteral("PozycjeSzczegolowe= Oswiadczenie=o Pouczenia1=a Pouczenia2= Pouczenie=p")},
    };
    for (const Przypadek &p : przypadki) {
        auto d = nowa();
        // A list gives numbered elements, and its empty second item still gives an empty
        // Pouczenia2, so numbers follow positions in the list. The single cPouczenie below becomes
        // an element without a number.
        d->cPouczenia = Value::array({Value(QStringLiteral("a")), Value(QString())});
        d->cPouczenie = Value(QStringLiteral("p"));
        d->cOswiadczenie = QStringLiteral("o");
        d->lNajpierwOswiadczeniePotemPouczenie = p.oswiadczeniePierwsze;
        d->lNajpierwZalacznikiPotemPouczenie = p.zalacznikiPierwsze;
        if (p.zalacznik)
            d->aZalaczniki.items().push_back(Value(nowa(QStringLiteral("Z"))));
        d->StworzXML();
        EXPECT_EQ(uklad(d->oXMLDeklaracja), QStringLiteral("Deklaracja(") + p.wynik + QLatin1Char(')'));
    }

    // An empty list and an empty text write nothing; a second build starts anew.
    auto d = nowa();
    d->cPouczenia = Value::array();
    // This first build has no statement; it is there so that the next one meets an existing
    // document.
    d->StworzXML();
    d->cOswiadczenie = QStringLiteral("x");
    d->StworzXML();
    EXPECT_EQ(uklad(d->oXMLDeklaracja), QStringLiteral("Deklaracja(PozycjeSzczegolowe= Oswiadczenie=x)"));
    // One root tag in the text shows that the second build replaced the first instead of adding to
    // it.
    EXPECT_EQ(d->TekstXML().count(QStringLiteral("<Deklaracja")), 1);
}

TEST(EDeklaracjaTest, StoredAndReadBackWithPolishLettersAndTheSameDocument)
{
    kl::test::slownikiOficjalne();
    auto e = nowa(QStringLiteral("Zeznanie Łucji"));
    naglowek(*e, QStringLiteral("PIT-37"), QStringLiteral("2024"));
    auto p = std::make_shared<EDeklaracjaPodmiotDowolny>();
    p->Stworz();
    e->oPodmiot = Value(p);
    e->DodajPozycje(QStringLiteral("P_8"), Value(QStringLiteral("Zażółć gęślą jaźń")));
    e->DodajZbiornik(QStringLiteral("P_C")).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("G"));
    e->DodajPozycjeKwote2(QStringLiteral("P_9"), Decimal::fromParts(12345, 2));
    e->ZamknijZbiornik();
    e->cPouczenia = Value::array({Value(QStringLiteral("Ą")), Value(QStringLiteral("Ź"))});
    e->DodajUwageWlasna(QStringLiteral("Brak daty urodzenia"));
    auto zal = nowa(QStringLiteral("Załącznik"));
    e->DodajZalacznik(zal);
    e->StworzWszystko(QStringLiteral("Zeznanie Łucji"), QStringLiteral("PIT37 1"));
    e->Wysylka()->cGS_RefID = QStringLiteral("ref-ś");
    // Kept from before serialization, so the later comparison is with the original document and
    // not with anything writing may have changed.
    const QString przed = e->TekstXML();

    XmlSerializator s;
    const QString tekst = s.Serializuj(e, {QStringLiteral("oFD")});
    ASSERT_FALSE(tekst.isEmpty());
    EXPECT_EQ(zal->Glowna(), e); // the link is back after writing
    // The cast gives null if the text yields nothing or an object of another class, and the
    // assertion then ends the test before the members are read.
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracja>(s.DeserializujMemo(tekst));
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(odczyt->TekstXML(), przed);
    EXPECT_TRUE(przed.contains(QStringLiteral("Zażółć gęślą jaźń")));
    EXPECT_EQ(odczyt->cNazwaPelna, e->cNazwaPelna);
    EXPECT_EQ(odczyt->ListaUwag(), e->ListaUwag());
    EXPECT_EQ(odczyt->Wysylka()->cGS_RefID, QStringLiteral("ref-ś"));
    // Links inside the restored return have to lead to the restored objects: the return and its
    // attachment both name odczyt as the top, not e.
    EXPECT_EQ(odczyt->Glowna(), odczyt);
    ASSERT_EQ(odczyt->aZalaczniki.items().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<EDeklaracja>(odczyt->aZalaczniki.items()[0].object())->Glowna(),
              odczyt);
    EXPECT_TRUE(odczyt->cPouczenia.isArray());
}

TEST(EDeklaracjaTest, SchemaFileChosenByKeyAndTheNewestOfSeveral)
{
    QTemporaryDir dir;
    // The files stay empty because the choice is made from their names alone.
    for (const char *n :
         {"DSF-1(2)_v9.xsd", "DSF-1(2)_v10.xsd", "DSF-1(1).xsd", "PIT_B(19).xsd", "DSF-1(2).txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The blank before the bracket is dropped to get "DSF-1(2)". Version 10 beats version 9, so
    // the versions are compared as numbers; as plain text "v9" would come last. The other variant
    // and the .txt file don't count.
    EXPECT_EQ(EDeklaracja::ZnajdzSchemat(QStringLiteral("DSF-1 (2)"), dir.path()),
              dir.filePath(QStringLiteral("DSF-1(2)_v10.xsd")));
    // A slash can't be part of a file name, so "PIT/B" is looked up as "PIT_B".
    EXPECT_EQ(EDeklaracja::ZnajdzSchemat(QStringLiteral("PIT/B (19)"), dir.path()),
              dir.filePath(QStringLiteral("PIT_B(19).xsd")));
    EXPECT_EQ(EDeklaracja::ZnajdzSchemat(QStringLiteral("PIT-37 (30)"), dir.path()), QString());
}

TEST(EDeklaracjaTest, SchemaCheckReportsMissingSchemaSwitchedOffAndResult)
{
    QTemporaryDir dir;
    EDeklaracjaUstawienia &u = ustawieniaEDeklaracji();
    // A copy and not a reference: assigning it at the end brings back both the schema folder and
    // the switch changed below.
    const EDeklaracjaUstawienia byly = u;
    u.katalogSchematow = dir.path();
    auto e = nowa();
    auto n = naglowek(*e, QStringLiteral("TEST"), QStringLiteral("2024"));
    n->cWariantFormularza = QStringLiteral("1");
    e->StworzXML();

    ScriptedDialogs dialogi;
    QString m;
    // With true the outcome is given only through the result and m; the check for an empty dialog
    // list confirms that nothing was shown.
    EXPECT_FALSE(e->SprawdzSchemat(true, &m));
    EXPECT_EQ(
        m, QStringLiteral("Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie TEST (1)"));
    EXPECT_TRUE(dialogi.shown().empty());

    // The name repeats the header's code and variant, "TEST" and "1", the same pair that the
    // message above reports as "TEST (1)".
    QFile xsd(dir.filePath(QStringLiteral("TEST(1).xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write(R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <xsd:element name="Deklaracja"><xsd:complexType><xsd:sequence>
    <xsd:element name="Naglowek"><xsd:complexType><xsd:sequence>
      <xsd:element name="KodFormularza" type="xsd:string"/><xsd:element name="WariantFormularza"/>
      <xsd:element name="Rok" type="xsd:gYear"/>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="PozycjeSzczegolowe"/>
  </xsd:sequence></xsd:complexType></xsd:element></xsd:schema>)");
    // Closing writes out the buffered text; before that the check could find an empty or partial
    // schema.
    xsd.close();
    EXPECT_TRUE(e->SprawdzSchemat(false, &m));
    EXPECT_EQ(m, QStringLiteral("Struktura pliku XML jest prawidłowa"));
    // The check reads the built document, not the header, so the return is built again before
    // "dwa" can fail as xsd:gYear.
    n->cRok = QStringLiteral("dwa");
    e->StworzXML();
    EXPECT_FALSE(e->SprawdzSchemat(false, &m));
    EXPECT_EQ(m, QStringLiteral("Struktura pliku XML nie jest prawidłowa"));
    // Of the two calls made with false only the failed one left a Failure dialog, with the same
    // text as in m.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{m});

    // Switched off: nothing is checked and nothing says the document passed.
    u.sprawdzajPoprawnoscDokumentowXml = false;
    EXPECT_FALSE(e->SprawdzSchemat(true, &m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Wyłączono sprawdzanie poprawności schematu")));
    u = byly;
}

TEST(EDeklaracjaTest, SavingRenamesASetFileSuffixAndAsksBeforeOverwriting)
{
    QTemporaryDir dir;
    // The folder name contains ".pit." so that the test can tell a replaced suffix from a
    // replacement anywhere in the path.
    QDir().mkpath(dir.filePath(QStringLiteral("zestaw.pit.d")));
    auto e = nowa(QStringLiteral("DSF-1 podatnika"));
    e->StworzXML();
    QStringList proponowane;
    // Answers for two rounds of the chooser. The first ends in .PIT and becomes Rok.xml in the
    // same folder, whatever the letter case of the suffix; the second is free and is used as
    // given.
    QStringList odpowiedzi{dir.filePath(QStringLiteral("zestaw.pit.d/Rok.PIT")),
                           dir.filePath(QStringLiteral("inny.xml"))};
    // The chooser refers to this test's local lists, so it must not stay installed after they are
    // gone. Once the answers run out it returns an empty name.
    const auto poprzedni = EDeklaracja::ustawWyborPliku([&](const QString &p) {
        proponowane << p;
        return odpowiedzi.isEmpty() ? QString() : odpowiedzi.takeFirst();
    });
    // Exists under the name that results from the renaming, so the overwrite question must be
    // asked about the changed path and not about the one chosen.
    QFile istniejacy(dir.filePath(QStringLiteral("zestaw.pit.d/Rok.xml")));
    ASSERT_TRUE(istniejacy.open(QIODevice::WriteOnly));
    istniejacy.close();

    ScriptedDialogs dialogi;
    dialogi.answer(false); // keep the existing file: the dialog comes back
    e->ZapiszDoPliku();
    EDeklaracja::ustawWyborPliku(poprzedni);

    // The second round proposes the return's own name again, not the path declined before.
    EXPECT_EQ(proponowane,
              (QStringList{QStringLiteral("DSF-1 podatnika"), QStringLiteral("DSF-1 podatnika")}));
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy[0].endsWith(QStringLiteral("E-deklaracja zostanie zapisana do pliku ") +
                                  dir.filePath(QStringLiteral("zestaw.pit.d/Rok.xml"))));
    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              QStringList{QStringLiteral("Taki plik już istnieje, nadpisać?")});
    // Still zero bytes: after the refusal the existing file was not opened for writing.
    EXPECT_EQ(QFileInfo(istniejacy).size(), 0);
    QFile zapisany(dir.filePath(QStringLiteral("inny.xml")));
    ASSERT_TRUE(zapisany.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(zapisany.readAll()), e->TekstXML());
}

TEST(EDeklaracjaTest, NotesWithoutAnyShowTheNotice)
{
    ScriptedDialogs dialogi;
    auto e = nowa();
    // An empty list of notes is reported in a Notice, so the call does not end without any sign.
    e->Uwagi();
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Do tej e-deklaracji nie ma żadnych uwag")});
}
