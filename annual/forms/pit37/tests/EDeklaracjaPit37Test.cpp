#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "annual/edeclaration/EDeklaracjaCzesc.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"
#include "annual/forms/pit37/EDeklaracjaNaglowekPit37.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/tests/SchematyPit37.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace kl;
using kl::test::uklad;

namespace {

// The attachments' own e-declarations belong to their forms; here a stand-in
// writes one element named after the form, holding the person and the copy
// number of its data.
class ZalacznikTestowy : public EDeklaracja {
public:
    explicit ZalacznikTestowy(const FormularzDane &fd)
        : m_nazwa(fd.cFormularz),
          m_opis(QStringLiteral("%1.%2").arg(fd.nSklada.value_or(0)).arg(fd.nZalacznikNr.value_or(0)))
    {
    }
    void Stworz() override {}
    void StworzXML() override {}
    void StworzXMLW(const XmlNode &rodzic) override
    {
        // The prefix is part of the element's name, so the expected texts read zo3x:PITO or
        // zd:PITD and also show which namespace the attachment was given.
        lisc(rodzic, rodzic, cPrzedrostek + QLatin1Char(':') + m_nazwa, m_opis);
    }

private:
    QString m_nazwa;
    QString m_opis;
};

// An attachment's data: twelve positions and the ORD-ZU's nine lines of
// justification in position 13.
void deklarujZalacznik(FormularzDane &fd)
{
    fd.UstalLiczbePol(13);
    for (int p = 1; p <= 12; ++p)
        fd.DodajPole(p, 1, p);
    // Position 13 is left out of the loop above because this call creates its sub-positions; the
    // correction test types into the fourth of them.
    DODAJPOLAUZASADNIENIADLAORDZU(fd, 13);
}

// The default set of classes. A form whose class is left out of the list has no e-declaration in
// the profile, which is how one test provokes the failure message for the PIT/D.
const QStringList kKlasyZalacznikow = {QStringLiteral("EDeklaracjaPitO3x"), QStringLiteral("EDeklaracjaPitD"),
                                       QStringLiteral("EDeklaracjaPit2K"),
                                       QStringLiteral("EDeklaracjaOrdZU")};

// The model year's profile with the PIT-37 e-declaration and stand-ins for
// the attachments whose classes are given.
class ProfilPit37 {
public:
    // Builds the changed profile completely, freezes it and only then installs it, keeping the
    // profile that was installed before so that the destructor can put it back.
    explicit ProfilPit37(const QStringList &klasyZalacznikow = kKlasyZalacznikow)
    {
        auto p = YearProfile::dlaRoku(2024);
        for (const char *id : {"PITO", "PITD", "PIT2K", "ORDZU"})
            p->zmienFormularz(QString::fromLatin1(id)).inicjalizuj = deklarujZalacznik;
        // The declaration gets the address of the form's data, so that data has to live as long as
        // the declaration; in these tests the fixture's fd holds it.
        p->ustawEDeklaracje(QStringLiteral("EDeklaracjaPit37"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPit37>(&fd));
        });
        for (const QString &klasa : klasyZalacznikow)
            p->ustawEDeklaracje(klasa, [](FormularzDane &fd) {
                return std::static_pointer_cast<EDeklaracja>(std::make_shared<ZalacznikTestowy>(fd));
            });
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    // Restoring works like a stack: two of these objects must end in the reverse order of their
    // creation, or the older one's destructor replaces the newer one's profile.
    ~ProfilPit37() { zainstalujProfil(m_poprzedni); }

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// Looks at direct children only and returns the first match, or null when there is none. The name
// is compared with its prefix, if it has one.
XmlNode dziecko(const XmlNode &e, const QString &nazwa)
{
    for (const XmlNode &c : e->getChildList())
        if (c->name() == nazwa)
            return c;
    return nullptr;
}

// Keeps the document's order, so comparing the list checks the sequence of the sections as well as
// their presence.
QStringList nazwyDzieci(const XmlNode &e)
{
    QStringList w;
    for (const XmlNode &c : e->getChildList())
        w << c->name();
    return w;
}

// The usual order in a test is flags on z, then pit37(), then values through fd, then
// edeklaracja(). The helpers that read or write fd need pit37() to have run first.
class EDeklaracjaPit37Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Index 1 is the taxpayer and index 2 the spouse. The spouse gets no address here; the
        // joint return adds it. The birth date is typed as day, month, year without separators:
        // 03031979 is expected in the XML as 1979-03-03.
        kl::test::podatniczkaTestowa(z->aDaneOsobowe[1]);
        auto &m = z->aDaneOsobowe[2];
        m[3] = QStringLiteral("Wiśniewski");
        m[4] = QStringLiteral("Jan");
        m[8] = QStringLiteral("03031979");
        m[13] = QStringLiteral("79030312346");
        m[14] = QStringLiteral("1");
        // Asks for the taxpayer's PIT-37; pit37() looks up that form for person 1.
        z->lPit37[1] = true;
    }

    // The active set is global. Dropping it here keeps one test's forms from reaching the next,
    // and does so while the fixture's profile is still installed.
    void TearDown() override { oAktywneZestawienie().reset(); }

    // The set's forms, and the taxpayer's PIT-37 with its page-1 values: the
    // year, the office, a filing, settled individually.
    FormularzDane &pit37()
    {
        // The forms are made from the set's flags at this point, so attachments have to be
        // requested before pit37() is called.
        z->StworzFormularze();
        fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        // An EXPECT and not an ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(fd);
        fd->T(5, QStringLiteral("2024"));
        fd->T(6, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        fd->TSub(7, 1, QStringLiteral("1"));
        fd->TSub(9, 1, QStringLiteral("1"));
        return *fd;
    }

    // Employment income of one earner with the tax to pay.
    void zatrudnienie()
    {
        // The amounts are typed in, results included, and agree with each other: 85000 - 3000 =
        // 82000 of income, less 1200.50 of contributions is 80799.50, rounded to 80800; the tax of
        // 6096 less the 5800 already withheld leaves 296 to pay in position 138. Change one and
        // the dependent ones have to follow.
        for (const auto &[poz, kwota] : {std::pair{52, "85000.00"},
                                         {53, "3000.00"},
                                         {54, "82000.00"},
                                         {56, "5800"},
                                         {83, "85000.00"},
                                         {84, "3000.00"},
                                         {85, "82000.00"},
                                         {86, "5800"},
                                         {122, "1200.50"},
                                         {127, "80799.50"},
                                         {129, "80800"},
                                         {130, "6096.00"},
                                         {137, "6096"},
                                         {138, "296"}})
            fd->T(poz, QString::fromLatin1(kwota));
    }

    // Builds a new declaration from the present state of fd at each call, so a test can change a
    // position and call it again. The result is null if the profile supplies another class.
    std::shared_ptr<EDeklaracjaPit37> edeklaracja()
    {
        return std::dynamic_pointer_cast<EDeklaracjaPit37>(fd->StworzEDeklaracje());
    }

    static XmlNode pozycje(const EDeklaracja &e)
    {
        return dziecko(e.oXMLDeklaracja, QStringLiteral("PozycjeSzczegolowe"));
    }

    // The named detailed positions as "name=value", in the document's order.
    static QString wybrane(const EDeklaracja &e, const QStringList &nazwy)
    {
        // The order comes from the document and not from the given names, and a name that is
        // absent simply adds nothing. Listing a position that should be missing is thus a way to
        // prove that it was not written.
        QStringList w;
        for (const XmlNode &c : pozycje(e)->getChildList())
            if (nazwy.contains(c->name()))
                w << c->name() + QLatin1Char('=') + c->getValue();
        return w.join(QLatin1Char(' '));
    }

    // A return without attachments has no Zalaczniki element at all; the layout text for that
    // missing node is "-".
    static QString zalaczniki(const EDeklaracja &e)
    {
        return uklad(dziecko(e.oXMLDeklaracja, QStringLiteral("Zalaczniki")));
    }

    // Declared before the set so that the profile is installed when the set is constructed.
    // Members are destroyed in reverse order, so the set is also gone before the earlier profile
    // returns.
    std::unique_ptr<ProfilPit37> profil = std::make_unique<ProfilPit37>();
    std::shared_ptr<FormularzZestawienie> z = std::make_shared<FormularzZestawienie>();
    std::shared_ptr<FormularzDane> fd;
    ScriptedDialogs dialogi;
};

} // namespace

// Follows one simple return through everything the declaration offers: tree, namespaces, schema
// check, preview and storage. The whole tree is compared, so a position that appears, vanishes or
// moves makes the test fail.
TEST_F(EDeklaracjaPit37Test, OneEarnersReturnIsWrittenInTheSchemasOrderAndValidates)
{
    // Each test that calls SprawdzSchemat creates this object first and keeps it until its end.
    kl::test::SchematyPit37 schematy;
    pit37();
    zatrudnienie();
    fd->T(36, QStringLiteral("1"));
    fd->T(40, QStringLiteral("1"));
    fd->TSub(163, 1, QStringLiteral("1"));
    // The outer blanks are dropped and the inner ones stay: the XML is expected to hold 600 100
    // 200.
    fd->T(164, QStringLiteral(" 600 100 200 "));
    const auto e = edeklaracja();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ListaUwag().isEmpty()) << e->ListaUwag().join(QLatin1Char('|')).toStdString();
    const XmlNode d = e->oXMLDeklaracja;
    EXPECT_EQ(nazwyDzieci(d),
              (QStringList{"Naglowek", "Podmiot1", "PozycjeSzczegolowe", "Oswiadczenie", "Pouczenia"}));
    EXPECT_EQ(
        uklad(dziecko(d, QStringLiteral("Naglowek"))),
        QStringLiteral("Naglowek(KodFormularza[kodPodatku=PIT,kodSystemowy=PIT-37 (30),rodzajZobowiazania=Z,"
                       "wersjaSchemy=2-0E]=PIT-37 WariantFormularza=30 CelZlozenia[poz=P_7]=1 Rok=2024 "
                       "KodUrzedu=0202)"));
    EXPECT_EQ(uklad(dziecko(d, QStringLiteral("Podmiot1"))),
              QStringLiteral(
                  "Podmiot1[rola=Podatnik](OsobaFizyczna(etd:NIP=1234563218 etd:ImiePierwsze=Łucja "
                  "etd:Nazwisko=Wiśniewska etd:DataUrodzenia=1980-02-01) AdresZamieszkania[rodzajAdresu=RAD]"
                  "(AdresPol(KodKraju=PL Wojewodztwo=dolnośląskie Powiat=bolesławiecki Gmina=Bolesławiec "
                  "Ulica=Źródlana NrDomu=12 NrLokalu=3 Miejscowosc=Bolesławiec KodPocztowy=59-700)))"));
    // D's marks in the form's order 40, 36; the total row E.1; one of 138 and 139.
    EXPECT_EQ(
        uklad(pozycje(*e)),
        QStringLiteral("PozycjeSzczegolowe(P_9=1 P_40=1 P_36=1 P_52=85000.00 P_53=3000.00 P_54=82000.00 "
                       "P_56=5800 P_83=85000.00 P_84=3000.00 P_85=82000.00 P_86=5800 P_122=1200.50 "
                       "P_127=80799.50 P_129=80800 P_130=6096.00 P_137=6096 P_138=296 P_144=0.00 "
                       "P_145=0.00 P_163_1=1 P_164=600 100 200)"));
    EXPECT_EQ(uklad(dziecko(d, QStringLiteral("Oswiadczenie"))), QStringLiteral("Oswiadczenie=1"));

    // Only the names are compared here, in the order they are written; two of the addresses are
    // checked separately below.
    QStringList atrybuty;
    for (const auto &[nazwa, wartosc] : d->attributes())
        atrybuty << nazwa;
    EXPECT_EQ(atrybuty, (QStringList{"xmlns", "xmlns:etd", "xmlns:kusex", "xmlns:kk", "xmlns:kw", "xmlns:tns",
                                     "xmlns:z2k", "xmlns:zd", "xmlns:zo3x", "xmlns:zzu"}));
    EXPECT_EQ(d->getAtribute(QStringLiteral("xmlns")),
              QStringLiteral("http://crd.gov.pl/wzor/2024/10/29/13556/"));
    // The default namespace and tns have to name the same address, since both stand for the
    // return's own schema.
    EXPECT_EQ(d->getAtribute(QStringLiteral("xmlns:tns")), d->getAtribute(QStringLiteral("xmlns")));
    EXPECT_EQ(d->getAtribute(QStringLiteral("xmlns:zo3x")),
              QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO3X/"));

    QString m;
    EXPECT_TRUE(e->SprawdzSchemat(true, &m)) << e->oXMLDocument->blad().toStdString();
    EXPECT_EQ(m, QStringLiteral("Struktura pliku XML jest prawidłowa"));

    // The preview: year and office, the filer, then the tax rows that are set.
    std::vector<EDeklaracjaInterfejsWiersz> wiersze;
    // The presenter receives the preview in place of a window. It captures a local variable by
    // reference, so the previous one is put back right after Podglad; a presenter left installed
    // would later write to a variable that no longer exists.
    const auto poprzedni =
        EDeklaracjaInterfejs::ustawPrezenter([&](EDeklaracjaInterfejs &w) { wiersze = w.aWiersze; });
    e->Podglad();
    EDeklaracjaInterfejs::ustawPrezenter(poprzedni);
    // Fatal on purpose: the lines below index row 1 and the last two rows, and size() - 2 would
    // wrap round on a shorter list.
    ASSERT_GE(wiersze.size(), 4u);
    EXPECT_EQ(std::get<EDeklaracjaInterfejsPole>(wiersze[1].aPola[1]),
              (EDeklaracjaInterfejsPole{180, 300, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"), true}));
    // Counted from the end because the tax rows close the preview and unset ones are skipped. With
    // position 139 empty, the last two rows are the computed tax and the amount to pay.
    const auto &podatek = wiersze[wiersze.size() - 2].aPola;
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(podatek[0]).cWartosc, QStringLiteral("Wyliczony podatek"));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsPole>(podatek[1]),
              (EDeklaracjaInterfejsPole{420, 120, QStringLiteral("6 096.00"), true}));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(wiersze.back().aPola[0]).cWartosc,
              QStringLiteral("Kwota podatku podlegająca wpłacie do urzędu skarbowego"));
    // An amount that was not entered stays a value that is not text, whereas a set one is text
    // such as 250.00. The same check after reading back makes sure storage does not turn it into
    // empty text.
    EXPECT_FALSE(e->cNadwyzkaPodatku.isText());

    // Stored with the set and read back, the rebuilt document is the same.
    XmlSerializator s;
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracjaPit37>(
        s.DeserializujMemo(s.Serializuj(e, {QStringLiteral("oFD")})));
    ASSERT_TRUE(odczyt);
    // Comparing the full text also covers the order of elements and their attributes.
    EXPECT_EQ(odczyt->TekstXML(), e->TekstXML());
    EXPECT_EQ(odczyt->cKwotaPodatku, e->cKwotaPodatku);
    EXPECT_FALSE(odczyt->cNadwyzkaPodatku.isText());
}

// Works on one form changed from case to case, without the employment amounts, so that the rows'
// edge cases show up alone.
TEST_F(EDeklaracjaPit37Test, BoxesOfTheSettlementAndTheIncomeRowsEdges)
{
    pit37();
    struct Przypadek {
        std::initializer_list<int> pola8, pola9;
        QString oczekiwane;
    };
    // Among the choices that exclude each other the lowest marked box wins: 2 and 3 of position 9
    // give P_9=2. Boxes 5 and 6 of that position are independent and get elements of their own, so
    // 4 and 6 give P_9=4 and P_9_6=1.
    const Przypadek przypadki[] = {
        {{}, {2, 3}, QStringLiteral("P_9=2")},
        {{}, {5}, QStringLiteral("P_9_5=1")},
        {{1, 2}, {4, 6}, QStringLiteral("P_8=1 P_9=4 P_9_6=1")},
        {{2}, {}, QStringLiteral("P_8=2")},
    };
    for (const Przypadek &p : przypadki) {
        // All boxes are cleared before each case. Otherwise box 1 of position 9, marked by
        // pit37(), would win over the later ones, and marks from the case before would remain.
        for (int s = 1; s <= 6; ++s)
            fd->TSub(9, s, QString());
        for (int s = 1; s <= 2; ++s)
            fd->TSub(8, s, QString());
        for (const int s : p.pola8)
            fd->TSub(8, s, QStringLiteral("1"));
        for (const int s : p.pola9)
            fd->TSub(9, s, QStringLiteral("1"));
        EXPECT_EQ(wybrane(*edeklaracja(), {"P_8", "P_9", "P_9_5", "P_9_6"}), p.oczekiwane)
            << p.oczekiwane.toStdString();
    }

    // Only the whole-zloty member of the employment row: its two mandatory
    // amounts come along as zero; an all-zero E.1 still has its total row
    // and an all-zero E.2 has nothing; 139 wins over 138.
    fd->T(56, QStringLiteral("120"));
    fd->T(139, QStringLiteral("250"));
    fd->T(138, QStringLiteral("40"));
    QStringList e1e2;
    for (int n = 52; n <= 121; ++n)
        e1e2 << QStringLiteral("P_%1").arg(n);
    const auto e = edeklaracja();
    // P_86 is 0 although position 56 holds 120: the declaration copies the form's total row and
    // does not add up the rows itself.
    EXPECT_EQ(wybrane(*e, e1e2), QStringLiteral("P_52=0.00 P_54=0.00 P_56=120 P_83=0.00 P_85=0.00 P_86=0"));
    EXPECT_EQ(wybrane(*e, {"P_137", "P_138", "P_139"}), QStringLiteral("P_137=0 P_139=250"));
    // The object keeps both amounts, 250.00 and 40.00, although the XML carries only P_139; the
    // choice between the two concerns the document alone.
    EXPECT_EQ(e->cNadwyzkaPodatku, Value(QStringLiteral("250.00")));
    EXPECT_EQ(e->cKwotaPodatku, Value(QStringLiteral("40.00")));

    // Grosze in a whole-zloty member are rounded, and the user is told.
    fd->T(86, QStringLiteral("5800.40"));
    EXPECT_EQ(wybrane(*edeklaracja(), {"P_86"}), QStringLiteral("P_86=5800"));
    // The whole list is compared, so this also shows that the earlier builds raised no failure.
    // Another build with the same value in position 86 would add a second message.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Wartość pola P_86=5800.40 jest zaokrąglone do liczby całkowitej. "
                                         "Deklaracja może zawierać błędy.")});
}

// Covers what a joint return adds: the second person's section, the income table E.2 and the rules
// for whose attachments travel with it.
TEST_F(EDeklaracjaPit37Test, JointReturnCarriesTheSpouseAndTheAttachmentsBoundToIt)
{
    kl::test::SchematyPit37 schematy;
    // Everything up to pit37() decides which forms are created. The value 2 in nPit37PitO asks for
    // two PIT/O, which come out as 1.1 and 1.2.
    z->nSklada = 2;
    z->nPit37PitO[1] = 2;
    z->lPitD = true;
    z->lPit2K = true;
    z->nPitDKogo = 2;
    z->nPitDGdzie = 3;
    auto &m = z->aDaneOsobowe[2];
    // Positions 18 and 20 stay unset, and the expected address accordingly has neither Ulica nor
    // NrLokalu; empty parts are left out and not written as empty elements.
    m[15] = QStringLiteral("dolnośląskie");
    m[16] = QStringLiteral("bolesławiecki");
    m[17] = QStringLiteral("Bolesławiec");
    m[19] = QStringLiteral("7");
    m[21] = QStringLiteral("Bolesławiec");
    m[22] = QStringLiteral("59-700");
    pit37();
    // The mark has to be moved, not just added: with box 1 still set, the return would be written
    // as P_9=1.
    fd->TSub(9, 1, QString());
    fd->TSub(9, 2, QStringLiteral("1"));
    zatrudnienie();
    // E.2 repeats the rows of E.1 with positions 35 higher, so 97 matches 62 and the total in 118
    // matches 83. Here 12000 - 2400 = 9600, and the loss in 100 stays empty and unwritten.
    for (const auto &[poz, kwota] : {std::pair{97, "12000.00"},
                                     {98, "2400.00"},
                                     {99, "9600.00"},
                                     {101, "960"},
                                     {118, "12000.00"},
                                     {119, "2400.00"},
                                     {120, "9600.00"},
                                     {121, "960"},
                                     {151, "2"},
                                     {153, "1"},
                                     {154, "1"}})
        fd->T(poz, QString::fromLatin1(kwota));

    auto e = edeklaracja();
    ASSERT_TRUE(e);
    const XmlNode d = e->oXMLDeklaracja;
    EXPECT_EQ(nazwyDzieci(d), (QStringList{"Naglowek", "Podmiot1", "Podmiot2", "PozycjeSzczegolowe",
                                           "Oswiadczenie", "Zalaczniki", "Pouczenia"}));
    EXPECT_EQ(
        uklad(dziecko(d, QStringLiteral("Podmiot2"))),
        QStringLiteral("Podmiot2[rola=Małżonek](OsobaFizyczna(etd:PESEL=79030312346 etd:ImiePierwsze=Jan "
                       "etd:Nazwisko=Wiśniewski etd:DataUrodzenia=1979-03-03) "
                       "AdresZamieszkania[rodzajAdresu=RAD](AdresPol(KodKraju=PL Wojewodztwo=dolnośląskie "
                       "Powiat=bolesławiecki Gmina=Bolesławiec NrDomu=7 Miejscowosc=Bolesławiec "
                       "KodPocztowy=59-700)))"));
    QStringList e2;
    for (int n = 87; n <= 121; ++n)
        e2 << QStringLiteral("P_%1").arg(n);
    EXPECT_EQ(wybrane(*e, e2), QStringLiteral("P_97=12000.00 P_98=2400.00 P_99=9600.00 P_101=960 "
                                              "P_118=12000.00 P_119=2400.00 P_120=9600.00 P_121=960"));
    // Position 151 holds 2 but is written as 1, so the element works as a mark and does not repeat
    // the entered number.
    EXPECT_EQ(wybrane(*e, {"P_9", "P_151", "P_153", "P_154"}),
              QStringLiteral("P_9=2 P_151=1 P_153=1 P_154=1"));
    // Both PIT/O, the spouse's PIT/D bound to this PIT-37, and the PIT-2K with it.
    EXPECT_EQ(zalaczniki(*e),
              QStringLiteral("Zalaczniki(zo3x:PITO=1.1 zo3x:PITO=1.2 zd:PITD=0.0 z2k:PIT2K=0.0)"));
    EXPECT_TRUE(e->SprawdzSchemat(true)) << e->oXMLDocument->blad().toStdString();

    // A PIT/D declared for another return stays out, and its PIT-2K with it.
    z->nPitDGdzie = 2;
    // The forms are not created anew: the PIT/D is still in the set, and nPitDGdzie is read when
    // the declaration is built.
    e = edeklaracja();
    EXPECT_EQ(zalaczniki(*e), QStringLiteral("Zalaczniki(zo3x:PITO=1.1 zo3x:PITO=1.2)"));
}

// The settlement is individual, so a PIT/D that belongs to the spouse is not embedded, and the
// PIT-2K follows the PIT/D in each case.
TEST_F(EDeklaracjaPit37Test, OnesOwnPitDOnlyAndAttachmentsWithoutAClassAreLeftOut)
{
    z->lPitD = true;
    z->lPit2K = true;
    z->nPitDGdzie = 3;
    z->nPitDKogo = 2; // the spouse's
    pit37();
    EXPECT_EQ(zalaczniki(*edeklaracja()), QStringLiteral("-"));
    // Changing only the owner brings both attachments in, which shows that the owner alone kept
    // them out above.
    z->nPitDKogo = 1;
    EXPECT_EQ(zalaczniki(*edeklaracja()), QStringLiteral("Zalaczniki(zd:PITD=0.0 z2k:PIT2K=0.0)"));

    // With no e-declaration for the PIT/D it is not embedded, nor is the
    // PIT-2K that goes with it; the return itself is still written.
    fd.reset();
    z = std::make_shared<FormularzZestawienie>();
    // The old profile object must go before the new one is made. Assigned directly, the new
    // profile would be installed first and the old object's destructor would then put the earlier
    // profile back over it.
    profil.reset();
    profil = std::make_unique<ProfilPit37>(QStringList{QStringLiteral("EDeklaracjaPit2K")});
    // The set is new and empty, so the personal data and the request for the PIT-37 have to be
    // filled in again.
    SetUp();
    z->lPitD = true;
    z->lPit2K = true;
    z->nPitDGdzie = 3;
    pit37();
    const auto e = edeklaracja();
    ASSERT_TRUE(e);
    EXPECT_EQ(zalaczniki(*e), QStringLiteral("-"));
    EXPECT_EQ(nazwyDzieci(e->oXMLDeklaracja).last(), QStringLiteral("Pouczenia"));
    // Exactly one message: the PIT-2K has a class here and is dropped silently together with the
    // PIT/D.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{QStringLiteral("Brak e-deklaracji dla PITD")});
}

// Runs one overpaid return through different account entries. Account positions are written as a
// group that depends on the number, while a wrong check digit leads to a note and does not hold
// the number back.
TEST_F(EDeklaracjaPit37Test, RefundAccountIsWrittenOnlyWithItsNumberAndAWrongIbanIsNoted)
{
    kl::test::SchematyPit37 schematy;
    pit37();
    zatrudnienie();
    // zatrudnienie() has set an amount to pay; it is cleared so that the return shows an
    // overpayment only.
    fd->T(138, QString());
    fd->T(139, QStringLiteral("250"));
    fd->TSub(158, 1, QStringLiteral("1"));
    fd->T(159, QStringLiteral(" Łucja Wiśniewska "));
    fd->TSub(163, 2, QStringLiteral("1"));
    fd->T(165, QStringLiteral("lucja@example.pl"));
    const QString uwaga = QStringLiteral(" nie jest prawidłowym numerem IBAN. Sprawdź numer rachunku.");
    // The fields go to positions 160, 161 and the two boxes of 162; zla tells whether the number
    // must be noted as a wrong IBAN.
    struct Przypadek {
        QString kraj, waluta, numer, swift;
        QString oczekiwane;
        bool zla;
    };
    const QString konto = QStringLiteral("P_158_1=1 P_159=Łucja Wiśniewska ");
    // Blanks are removed and a number that begins with digits gets PL in front. Without a country,
    // or with Poland, neither the country code nor the SWIFT code is written, as the third case
    // shows: it enters one and expects none. Germany becomes DE, and eur becomes EUR. The country
    // is recognised despite blanks and small letters. The sixth case lacks its two check digits
    // and still gets PL, so it is written and noted.
    const Przypadek przypadki[] = {
        {{},
         {},
         QStringLiteral("61 1090 1014 0000 0712 1981 2874"),
         {},
         konto + QStringLiteral("P_162_1=PL61109010140000071219812874"),
         false},
        {QStringLiteral("Niemcy"), QStringLiteral("eur"), QStringLiteral("DE89 3704 0044 0532 0130 00"),
         QStringLiteral("COBADEFFXXX"),
         konto + QStringLiteral("P_160A=DE P_162_2=COBADEFFXXX P_161=EUR P_162_1=DE89370400440532013000"),
         false},
        {QStringLiteral(" polska "), QStringLiteral("PLN"), QStringLiteral("PL61109010140000071219812874"),
         QStringLiteral("BPKOPLPW"), konto + QStringLiteral("P_161=PLN P_162_1=PL61109010140000071219812874"),
         false},
        // One digit mistyped: still written as entered, and noted.
        {{},
         {},
         QStringLiteral("61 1090 1014 0000 0712 1981 2875"),
         {},
         konto + QStringLiteral("P_162_1=PL61109010140000071219812875"),
         true},
        {QStringLiteral("Niemcy"),
         {},
         QStringLiteral("DE89 3704 0044 0532 0130 01"),
         QStringLiteral("COBADEFF"),
         konto + QStringLiteral("P_160A=DE P_162_2=COBADEFF P_162_1=DE89370400440532013001"),
         true},
        {{},
         {},
         QStringLiteral("1090 1014 0000 0712 1981 2874"),
         {},
         konto + QStringLiteral("P_162_1=PL109010140000071219812874"),
         true},
        // No number: the holder and the boxes stay out; what follows does not.
        {QStringLiteral("Niemcy"),
         QStringLiteral("EUR"),
         QStringLiteral("   "),
         QStringLiteral("COBADEFF"),
         {},
         false},
    };
    // P_158_2, P_163_1 and P_164 are never expected; they are listed so that an unwanted one would
    // show up in the comparison.
    const QStringList nazwy = {"P_158_1", "P_158_2", "P_159",   "P_160A", "P_162_2", "P_161",
                               "P_162_1", "P_163_1", "P_163_2", "P_164",  "P_165"};
    for (const Przypadek &p : przypadki) {
        fd->T(160, p.kraj);
        fd->T(161, p.waluta);
        fd->TSub(162, 1, p.numer);
        fd->TSub(162, 2, p.swift);
        const auto e = edeklaracja();
        // The contact entries follow in each case. trimmed() removes the joining blank that would
        // lead the text when no account part is expected.
        const QString oczekiwane =
            (p.oczekiwane + QStringLiteral(" P_163_2=1 P_165=lucja@example.pl")).trimmed();
        EXPECT_EQ(wybrane(*e, nazwy), oczekiwane) << p.numer.toStdString();
        EXPECT_EQ(e->ListaUwag().size(), p.zla ? 1 : 0) << p.numer.toStdString();
        // The note starts with the number, so only its fixed ending is compared. value(0) gives an
        // empty string on an empty list, so a missing note fails the check and does not break the
        // run.
        if (p.zla)
            EXPECT_TRUE(e->ListaUwag().value(0).endsWith(uwaga)) << e->ListaUwag().value(0).toStdString();
        EXPECT_EQ(wybrane(*e, {"P_138", "P_139"}), QStringLiteral("P_139=250"));
        // Numbers with wrong check digits pass the schema too, so the note is what tells the user
        // about them.
        EXPECT_TRUE(e->SprawdzSchemat(true))
            << p.numer.toStdString() << e->oXMLDocument->blad().toStdString();
    }
    // With position 138 emptied the amount is an empty Value, not 0.00.
    EXPECT_EQ(edeklaracja()->cKwotaPodatku, Value());
}

// The request is written as a whole or not at all: a blank number or a zero amount also removes
// the purpose and the consent that were filled in.
TEST_F(EDeklaracjaPit37Test, OnePointFivePercentRequestNeedsANumberAndAnAmount)
{
    kl::test::SchematyPit37 schematy;
    pit37();
    zatrudnienie();
    struct Przypadek {
        const char *krs, *kwota, *cel, *zgoda;
        QString oczekiwane;
    };
    // A whole amount gets two decimals, 50 becoming 50.00, and an empty purpose or consent is
    // simply left out.
    const Przypadek przypadki[] = {
        {"0000012345", "91.40", "Na leczenie Ani", "1",
         QStringLiteral("P_147=0000012345 P_148=91.40 P_149=Na leczenie Ani P_150=1")},
        {"0000012345", "50", "", "", QStringLiteral("P_147=0000012345 P_148=50.00")},
        {"0000012345", "0", "Na leczenie Ani", "1", {}},
        {"   ", "91.40", "Na leczenie Ani", "1", {}},
    };
    for (const Przypadek &p : przypadki) {
        fd->T(147, QString::fromLatin1(p.krs));
        fd->T(148, QString::fromLatin1(p.kwota));
        // The purpose is free text that may hold Polish letters, hence UTF-8; the other three
        // columns hold digits only.
        fd->T(149, QString::fromUtf8(p.cel));
        fd->T(150, QString::fromLatin1(p.zgoda));
        const auto e = edeklaracja();
        // 146 and 151 are the neighbours of the request and are asked for to show that nothing is
        // written there.
        EXPECT_EQ(wybrane(*e, {"P_146", "P_147", "P_148", "P_149", "P_150", "P_151"}), p.oczekiwane) << p.krs;
        EXPECT_TRUE(e->SprawdzSchemat(true)) << p.krs << e->oXMLDocument->blad().toStdString();
    }
}

// Turns the return into a correction, then checks when its justification is embedded and how
// position 7 decides the purpose of filing.
TEST_F(EDeklaracjaPit37Test, CorrectionWritesItsPurposeAndCarriesAFilledJustification)
{
    kl::test::SchematyPit37 schematy;
    z->lPit37OrdZU[1] = true;
    z->nPit37PitO[1] = 1;
    pit37();
    zatrudnienie();
    // pit37() has marked the return as a first filing; that mark has to be removed, since two
    // marks give no purpose at all.
    fd->TSub(7, 1, QString());
    fd->TSub(7, 2, QStringLiteral("1"));
    fd->TSub(8, 2, QStringLiteral("1"));
    fd->T(151, QStringLiteral("1"));
    // The last argument picks the ORD-ZU that belongs to the PIT-37.
    const auto ordzu = z->ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("PIT37"));
    ASSERT_TRUE(ordzu);

    // An empty justification is not embedded.
    auto e = edeklaracja();
    EXPECT_TRUE(e->TekstXML().contains(QStringLiteral("<CelZlozenia poz=\"P_7\">2</CelZlozenia>")));
    EXPECT_EQ(wybrane(*e, {"P_8"}), QStringLiteral("P_8=2"));
    EXPECT_EQ(zalaczniki(*e), QStringLiteral("Zalaczniki(zo3x:PITO=1.1)"));

    // One filled line of the nine is enough, and it need not be the first. The attachment appears
    // as 1.0: person 1, no copy number.
    ordzu->TSub(13, 4, QStringLiteral("Pominięto przychód z umowy zlecenia."));
    e = edeklaracja();
    EXPECT_EQ(zalaczniki(*e), QStringLiteral("Zalaczniki(zo3x:PITO=1.1 zzu:ORDZU=1.0)"));
    EXPECT_TRUE(e->ListaUwag().isEmpty()) << e->ListaUwag().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(e->SprawdzSchemat(true)) << e->oXMLDocument->blad().toStdString();

    // Only one box of position 7 makes a purpose the schema knows; none or
    // both leave it out, noted.
    const QString uwaga = QStringLiteral(
        "Zaznacz w poz. 7 jeden cel złożenia zeznania: złożenie zeznania albo korekta zeznania.");
    struct Przypadek {
        const char *pole1, *pole2;
        QString cel;
    };
    // Both an empty text and 0 count as not marked, so 0 with 1 still gives purpose 2.
    for (const Przypadek &p :
         {Przypadek{"1", "", QStringLiteral("1")}, Przypadek{"0", "1", QStringLiteral("2")},
          Przypadek{"", "", QString()}, Przypadek{"1", "1", QString()}}) {
        fd->TSub(7, 1, QString::fromLatin1(p.pole1));
        fd->TSub(7, 2, QString::fromLatin1(p.pole2));
        e = edeklaracja();
        // The three checks go together: without a purpose the header field is empty, the note
        // appears and the schema rejects the document; with one, none of this happens.
        EXPECT_EQ(e->Naglowek()->cCelZlozenia, p.cel) << p.pole1 << p.pole2;
        EXPECT_EQ(e->ListaUwag().contains(uwaga), p.cel.isEmpty()) << p.pole1 << p.pole2;
        EXPECT_EQ(e->SprawdzSchemat(true), !p.cel.isEmpty()) << p.pole1 << p.pole2;
    }
}

// An office that is not recognised does not stop the build. The code becomes 0, and the comparison
// of the whole list shows that this is the only note.
TEST_F(EDeklaracjaPit37Test, UnknownTaxOfficeIsNoted)
{
    pit37();
    fd->T(6, QStringLiteral("Urząd w Atlantydzie"));
    const auto e = edeklaracja();
    EXPECT_EQ(e->Naglowek()->cKodUrzedu, QStringLiteral("0"));
    EXPECT_EQ(e->ListaUwag(), QStringList{QStringLiteral("Nie rozpoznano kodu Urzędu Skarbowego.")});
}

// Goes through writing, replacing and removing the number and status, and ends with a form that is
// no longer in the set.
TEST_F(EDeklaracjaPit37Test, ReferenceNumberAndStatusGoIntoPositionsThreeAndFour)
{
    pit37();
    // The number is written to the form found in the active set, so the set has to be made active
    // first.
    oAktywneZestawienie() = z;
    const auto e = edeklaracja();
    ASSERT_TRUE(e);
    e->Wysylka()->cGS_RefID = QStringLiteral("8f2a");
    e->Wysylka()->nGS_Status = 200;
    e->UzupelnijNumerReferencyjny();
    EXPECT_EQ(fd->Pole(3), QStringLiteral("8f2a"));
    EXPECT_EQ(fd->Pole(4), QStringLiteral("200"));
    e->Wysylka()->nGS_Status = 7;
    e->UzupelnijNumerReferencyjny();
    // The status is padded with blanks to three characters, so 7 becomes two blanks and a 7, while
    // 0 counts as no status and empties the position.
    EXPECT_EQ(fd->Pole(4), QStringLiteral("  7"));
    e->Wysylka()->cGS_RefID = QStringLiteral("9c1b");
    e->Wysylka()->nGS_Status = 0;
    e->UzupelnijNumerReferencyjny();
    EXPECT_EQ(fd->Pole(3), QStringLiteral("9c1b"));
    EXPECT_EQ(fd->Pole(4), QString());
    e->UsunNumerReferencyjny();
    EXPECT_EQ(fd->Pole(3), QString());
    EXPECT_EQ(fd->Pole(4), QString());

    // A form that has left the set is not touched.
    e->UzupelnijNumerReferencyjny();
    // The number is filled in again first, so that there is something to lose. fd still holds the
    // data after the list is cleared, which lets the test see that position 3 kept its value;
    // position 4 was empty anyway and would prove nothing.
    z->aFormularzDane.clear();
    e->UsunNumerReferencyjny();
    EXPECT_EQ(fd->Pole(3), QStringLiteral("9c1b"));
}
