/*
 * Checks how Kontrahent recognises the special partners, reads partner data and writes it into
 * document rows. The getters draw on two sources, the copy held in the current row of a document
 * table and the partner's card in KLIENT, so the tests give the two different values and see which
 * one answers. Much of the result depends on shared state: the selected work area, its current
 * row, the special names set by setKontrahenciSpecjalni and the partner loaded by wczytaj until
 * zakoncz. The tests therefore also check the selected area and the number of open queries after
 * the calls.
 */
#include "basics/partners/Kontrahent.h"
#include "basics/partners/ObiektDanychKontrahenta.h"

#include "FirmaKontrahentow.h"

using namespace kl;
using namespace kl::test;

namespace {

// Partners: ALFA (marked name, German tax number, DLN blank), BETA (in
// Poland, related), "#" the special entry with a card of its own.
void kartoteka(FirmaKontrahentow &f)
{
    // The gaps matter. ALFA's blank DLN makes dln answer with the ILN, while BETA has both, so its
    // own 2 must win. BETA's empty KOD shows that a missing part leaves no double space in an
    // address.
    f.dopisz(QStringLiteral("KLIENT"), {{{"NAZWA_SKR", Value("ALFA")},
                                         {"NAZWA_PEL", Value("Alfa#Handel")},
                                         {"ADRES", Value("Hauptstr. 5")},
                                         {"KOD", Value("10115")},
                                         {"MIASTO", Value("Berlin")},
                                         {"KRAJ", Value("Niemcy")},
                                         {"NIP_KOD", Value("DE")},
                                         {"NIP", Value("123456789")},
                                         {"PESEL", Value("")},
                                         {"ILN", Value("5900000000001")},
                                         {"DLN", Value("")}},
                                        {{"NAZWA_SKR", Value("BETA")},
                                         {"NAZWA_PEL", Value("Beta sp. z o.o.")},
                                         {"ADRES", Value("Długa 1")},
                                         {"KOD", Value("")},
                                         {"MIASTO", Value("Kraków")},
                                         {"KRAJ", Value("Polska")},
                                         {"NIP", Value("1234563218")},
                                         {"PESEL", Value("44051401359")},
                                         {"ILN", Value("1")},
                                         {"DLN", Value("2")},
                                         {"TP", Value(true)}},
                                        {{"NAZWA_SKR", Value("#")},
                                         {"NAZWA_PEL", Value("Incydentalny")},
                                         {"ADRES", Value("Nigdzie 1")},
                                         {"MIASTO", Value("Gdzieś")},
                                         {"KRAJ", Value("Czechy")},
                                         {"NIP_KOD", Value("CZ")},
                                         {"NIP", Value("999")},
                                         {"PESEL", Value("12345678901")}}});
}

// The cast to int lets the tests compare the count with plain literals without mixing signed and
// unsigned.
int liczbaZapytan(FirmaKontrahentow &f)
{
    return int(f.firm().queries().size());
}

} // namespace

TEST(KontrahentTest, SpecialPartnersCompareTrimmedAndExactly)
{
    // Both sides lose their outer spaces, but letter case and inner spaces count. An empty setting
    // matches nothing, not even an empty name, so a partner without a short name is not taken for
    // a special one.
    struct Przypadek {
        const char *zmienna, *nazwa;
        bool wynik;
    } przypadki[] = {
        {" ABC ", "ABC                 ", true},
        {"abc", "ABC", false},
        {"", "", false},
        {"", "ABC", false},
        {"#", "#", true},
        {"#", "ABC", false},
        {"A B", "A  B", false},
    };
    for (const Przypadek &p : przypadki) {
        const QString v = QString::fromUtf8(p.zmienna), n = QString::fromUtf8(p.nazwa);
        // Each of the three settings gets the tested name in turn while the others hold X and Y,
        // which no case uses as a name. A predicate that read a neighbour's setting would fail the
        // cases that expect true.
        setKontrahenciSpecjalni(v, QStringLiteral("X"), QStringLiteral("Y"));
        EXPECT_EQ(Kontrahent::czyIncydentalny(n), p.wynik) << p.zmienna << " / " << p.nazwa;
        setKontrahenciSpecjalni(QStringLiteral("X"), v, QStringLiteral("Y"));
        EXPECT_EQ(Kontrahent::czyAnonimowy(n), p.wynik) << p.zmienna << " / " << p.nazwa;
        setKontrahenciSpecjalni(QStringLiteral("X"), QStringLiteral("Y"), v);
        EXPECT_EQ(Kontrahent::czyBrak(n), p.wynik) << p.zmienna << " / " << p.nazwa;
    }
    // The last round leaves X, Y and "A B" behind; the special entry "#" is set again for all
    // three roles.
    setKontrahenciSpecjalni(QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("#"));
}

namespace {
// A form that reaches Kontrahent through the interface. It is a DynamicObject too, so that a
// shared pointer to it can travel in a Value. It keeps the array it is given unchanged, which lets
// the test compare it whole.
class Formularz : public DynamicObject, public ObiektDanychKontrahenta {
public:
    Formularz() : DynamicObject(QStringLiteral("Formularz")) {}
    Value pobierzDaneKontrahenta() override { return dane; }
    void ustawDaneKontrahenta(const Value &d) override { dane = d; }
    Value dane;
};
} // namespace

TEST(KontrahentTest, DataArrayCopiesAndPastesTheSevenColumnsAsStored)
{
    FirmaKontrahentow f;
    f.dopisz(QStringLiteral("DZIENNIK"), {{{"NAZWA_SKR", Value("A")},
                                           {"NAZWA_PEL", Value(" Pełna ")},
                                           {"ADRES", Value("Ulica")},
                                           {"KOD", Value("00-001")},
                                           {"MIASTO", Value("Miasto")},
                                           {"NIP_KOD", Value("DE")},
                                           {"NIP", Value("123")},
                                           {"KRAJ", Value("Niemcy")}},
                                          {{"NAZWA_SKR", Value("B")}}});
    f.otworz(QStringLiteral("DZIENNIK"), 1);
    const Value dane = Kontrahent::kopiuj();
    // Asserted rather than expected, because the items are then read by position: 0 is the full
    // name, 4 the prefix of the tax number and 6 the country.
    ASSERT_EQ(dane.size(), 7u);
    // Order: the country stands last; values padded to their columns.
    EXPECT_EQ(dane.items()[0].text(), Value(" Pełna ").text().leftJustified(60));
    EXPECT_EQ(dane.items()[4].text(), QStringLiteral("DE"));
    EXPECT_EQ(dane.items()[6].text(), QStringLiteral("Niemcy").leftJustified(20));

    ASSERT_TRUE(f.biezacy().goTo(2));
    // The paste goes into the current row, now row 2, and stands between RECLOCK and RECUNLOCK
    // like the other row writes in these tests.
    ASSERT_TRUE(RECLOCK());
    Kontrahent::wklej(dane);
    RECUNLOCK();
    // Values are compared untrimmed, so the padding must survive the copy too. Each round ends on
    // row 2, and the clearing paste after the loop relies on that position.
    for (const char *k : {"NAZWA_PEL", "ADRES", "KOD", "MIASTO", "NIP_KOD", "NIP", "KRAJ"}) {
        f.biezacy().goTo(1);
        const Value a = f.biezacy().get(QString::fromLatin1(k));
        f.biezacy().goTo(2);
        EXPECT_EQ(f.biezacy().get(QString::fromLatin1(k)), a) << k;
    }
    // The empty array clears all seven.
    ASSERT_TRUE(RECLOCK());
    Kontrahent::wklej(Kontrahent::pusteDane());
    RECUNLOCK();
    const Value puste = Kontrahent::kopiuj();
    for (const Value &v : puste.items())
        EXPECT_TRUE(v.text().trimmed().isEmpty());
    // The short name is not among the seven columns: the row loses its partner's data but still
    // names partner B.
    EXPECT_EQ(f.biezacy().get(u"NAZWA_SKR").text().trimmed(), QStringLiteral("B"));

    // Objects hand the array over themselves, by interface or by code block.
    auto formularz = std::make_shared<Formularz>();
    Kontrahent::wklej(dane, Value(formularz));
    EXPECT_EQ(Kontrahent::kopiuj(Value(formularz)), dane);
    // A plain DynamicObject has no interface to call, so the two blocks are found by the names of
    // the interface's methods. The setter gets the whole array as its first argument.
    auto dynamiczny = std::make_shared<DynamicObject>(QStringLiteral("Dokument"));
    Value zapisane;
    // The blocks capture dane and zapisane by reference and may be called only while these
    // variables live.
    dynamiczny->add(QStringLiteral("pobierzDaneKontrahenta"),
                    Value::block([&](const ValueList &) { return dane; }));
    dynamiczny->add(QStringLiteral("ustawDaneKontrahenta"), Value::block([&](const ValueList &a) {
                        zapisane = a.at(0);
                        return Value();
                    }));
    EXPECT_EQ(Kontrahent::kopiuj(Value(dynamiczny)), dane);
    Kontrahent::wklej(dane, Value(dynamiczny));
    EXPECT_EQ(zapisane, dane);
    ZAMKNIJZBIOR();
}

TEST(KontrahentTest, MarksInNames)
{
    // A "#" becomes a space and the ends are trimmed, so "#A#" gives "A". The "#" of a numeric
    // entity such as &#233; stays. The "#" made from &hash; stays as well, so it must not pass
    // through the replacement by a space: "Nr &hash;1" gives "Nr #1".
    const std::pair<const char *, const char *> przypadki[] = {
        {"A#B", "A B"},
        {"#A#", "A"},
        {"Caf&#233; #X", "Caf&#233;  X"},
        {"Nr &hash;1", "Nr #1"},
        {"x&amp;&hash;y", "x&#y"},
        {"", ""},
    };
    for (const auto &[wej, wyj] : przypadki)
        EXPECT_EQ(Kontrahent::usunHashe(QString::fromUtf8(wej)), QString::fromUtf8(wyj)) << wej;
    // An undefined value stays undefined instead of turning into an empty text.
    EXPECT_TRUE(Kontrahent::usunHashe(Value()).isUndefined());
}

TEST(KontrahentTest, GettersFromKlient)
{
    FirmaKontrahentow f;
    kartoteka(f);
    // NIKT has no card in KLIENT and stands for an unknown partner.
    const Value alfa("ALFA"), beta("BETA"), brak("#"), nikt("NIKT");
    EXPECT_EQ(Kontrahent::nazwa(alfa), QStringLiteral("Alfa Handel"));
    // The third argument keeps the "#" mark that is otherwise shown as a space.
    EXPECT_EQ(Kontrahent::nazwa(alfa, false, true), QStringLiteral("Alfa#Handel"));
    EXPECT_EQ(Kontrahent::nazwaPelna(alfa), QStringLiteral("Alfa Handel"));
    EXPECT_EQ(Kontrahent::nazwaIAdres(alfa), QStringLiteral("Alfa Handel Hauptstr. 5 10115 Berlin"));
    // The full address ends with the country, which nazwaIAdres leaves out. For BETA the country
    // Polska is dropped.
    EXPECT_EQ(Kontrahent::adres(alfa), QStringLiteral("Hauptstr. 5 10115 Berlin Niemcy"));
    EXPECT_EQ(Kontrahent::adres(beta), QString::fromUtf8("Długa 1 Kraków"));
    EXPECT_EQ(Kontrahent::kodIMiejscowosc(beta), QString::fromUtf8("Kraków"));
    // The prefix is joined to the number with a space; BETA has no prefix and gets no leading
    // space.
    EXPECT_EQ(Kontrahent::nip(alfa), QStringLiteral("DE 123456789"));
    EXPECT_EQ(Kontrahent::nip(beta), QStringLiteral("1234563218"));
    EXPECT_EQ(Kontrahent::nipKod(alfa), QStringLiteral("DE"));
    EXPECT_EQ(Kontrahent::nipBezKodu(alfa), QStringLiteral("123456789"));
    EXPECT_EQ(Kontrahent::pesel(beta), QStringLiteral("44051401359"));
    EXPECT_EQ(Kontrahent::iln(alfa), QStringLiteral("5900000000001"));
    EXPECT_EQ(Kontrahent::dln(alfa), QStringLiteral("5900000000001"));
    EXPECT_EQ(Kontrahent::dln(beta), QStringLiteral("2"));
    EXPECT_TRUE(Kontrahent::powiazany(beta));
    EXPECT_FALSE(Kontrahent::powiazany(alfa));
    EXPECT_FALSE(Kontrahent::powiazany(nikt));
    EXPECT_EQ(Kontrahent::kraj(nikt), QString());
    // Without a card the short name stands in for the full one, and no address follows it.
    EXPECT_EQ(Kontrahent::nazwaIAdres(nikt), QStringLiteral("NIKT"));
    // A blank short name gives an empty text, not its own spaces.
    EXPECT_EQ(Kontrahent::nazwa(Value("   ")), QString());

    // The no-partner entry: no names or address, but its card's country,
    // tax number and PESEL.
    EXPECT_EQ(Kontrahent::nazwa(brak), QString());
    EXPECT_EQ(Kontrahent::adres(brak), QString());
    EXPECT_EQ(Kontrahent::iln(brak), QString());
    EXPECT_EQ(Kontrahent::kraj(brak), QStringLiteral("Czechy"));
    EXPECT_EQ(Kontrahent::nip(brak), QStringLiteral("CZ 999"));
    EXPECT_EQ(Kontrahent::pesel(brak), QStringLiteral("12345678901"));

    // Short or full: the full name only for the incidental partner.
    EXPECT_EQ(Kontrahent::nazwaMozliwieKrotka(alfa), QStringLiteral("ALFA"));
    // ALFA takes over the role of the incidental partner alone; "#" keeps the other two.
    setKontrahenciSpecjalni(QStringLiteral("ALFA"), QStringLiteral("#"), QStringLiteral("#"));
    EXPECT_EQ(Kontrahent::nazwaMozliwieKrotka(alfa), QStringLiteral("Alfa Handel"));
    EXPECT_EQ(Kontrahent::nazwaMozliwieKrotka(alfa, false, true), QStringLiteral("Alfa#Handel"));
    // No table was opened by the test, so a selected area other than 0 would be one that a getter
    // left behind.
    EXPECT_EQ(f.firm().areas().selected(), 0);
}

TEST(KontrahentTest, GettersTakeTheDocumentsCopyOfItsOwnPartner)
{
    FirmaKontrahentow f;
    kartoteka(f);
    // The copy differs from ALFA's card in name, address, country and number, so each answer below
    // shows its source.
    f.dopisz(QStringLiteral("DZIENNIK"), {{{"NAZWA_SKR", Value("ALFA")},
                                           {"NAZWA_PEL", Value("Dok#Alfa")},
                                           {"ADRES", Value("Inna 2")},
                                           {"MIASTO", Value("Hamburg")},
                                           {"KRAJ", Value("Polska")},
                                           {"NIP", Value("555")}},
                                          {{"NAZWA_SKR", Value("BETA")}}});
    const int dziennik = f.otworz(QStringLiteral("DZIENNIK"), 1);
    EXPECT_EQ(Kontrahent::nazwa(), QStringLiteral("Dok Alfa"));
    // The second argument passes over the copy and reads the card in KLIENT.
    EXPECT_EQ(Kontrahent::nazwa({}, true), QStringLiteral("Alfa Handel"));
    // The copy's country is Polska and so is left out; the card would have added Niemcy.
    EXPECT_EQ(Kontrahent::adres(), QStringLiteral("Inna 2 Hamburg"));
    // Stored values: the document's NIP keeps its padding, its blank prefix
    // is its own; from KLIENT both come trimmed.
    EXPECT_EQ(Kontrahent::nipBezKodu(), QStringLiteral("555").leftJustified(15));
    EXPECT_EQ(Kontrahent::nipKod(), QStringLiteral("  "));
    // The number is trimmed here. The copy's blank prefix counts as no prefix and is not filled
    // with DE from the card, which would join parts of two different numbers.
    EXPECT_EQ(Kontrahent::nip(), QStringLiteral("555"));
    EXPECT_EQ(Kontrahent::nipBezKodu({}, true), QStringLiteral("123456789"));
    // A trimmed short name never selects the padded row: KLIENT answers.
    EXPECT_EQ(Kontrahent::nazwa(Value("ALFA")), QStringLiteral("Alfa Handel"));
    // Getters without a copy column read KLIENT.
    EXPECT_EQ(Kontrahent::iln(), QStringLiteral("5900000000001"));
    EXPECT_EQ(f.firm().areas().selected(), dziennik);

    // A blank copy: without the setting it is used (the name falls back to
    // the short name), with it KLIENT answers.
    f.biezacy().goTo(2);
    EXPECT_EQ(Kontrahent::nazwa(), QStringLiteral("BETA"));
    // With PNIDAKJN set, a blank copy no longer answers. A filled copy still does, as row 1 shows
    // below.
    oUstawieniaFirmy()->PNIDAKJN = true;
    EXPECT_EQ(Kontrahent::nazwa(), QStringLiteral("Beta sp. z o.o."));
    f.biezacy().goTo(1);
    EXPECT_EQ(Kontrahent::nazwa(), QStringLiteral("Dok Alfa"));
    // An empty QVariant puts the setting back to unset, so that the checks after it run without
    // it.
    oUstawieniaFirmy()->PNIDAKJN = QVariant();
    ZAMKNIJZBIOR();

    // A table without NAZWA_SKR never gives a copy.
    f.dopisz(QStringLiteral("KRAJ"), {{{"NAZWA", Value("Niemcy")}}});
    f.otworz(QStringLiteral("KRAJ"));
    EXPECT_EQ(Kontrahent::kraj(Value("ALFA")), QStringLiteral("Niemcy"));
    EXPECT_EQ(Kontrahent::nazwa(Value("BETA")), QStringLiteral("Beta sp. z o.o."));
    ZAMKNIJZBIOR();
}

TEST(KontrahentTest, LoadedPartnerKeepsOneQueryUntilEnded)
{
    FirmaKontrahentow f;
    kartoteka(f);
    // X has no card in KLIENT, so an answer with ALFA's or BETA's data cannot come from this row.
    f.dopisz(QStringLiteral("KASA"), {{{"NAZWA_SKR", Value("X")}}});
    const int kasa = f.otworz(QStringLiteral("KASA"));

    // Without a loaded partner each getter opens and closes its own query.
    EXPECT_EQ(Kontrahent::ulica(Value("ALFA")), QStringLiteral("Hauptstr. 5"));
    EXPECT_EQ(liczbaZapytan(f), 0);
    EXPECT_EQ(f.firm().areas().selected(), kasa);

    // From here a getter without arguments means ALFA, although the current row of KASA names X.
    Kontrahent::wczytaj(QStringLiteral("ALFA"));
    EXPECT_EQ(Kontrahent::ulica(), QStringLiteral("Hauptstr. 5"));
    EXPECT_EQ(liczbaZapytan(f), 1);
    EXPECT_EQ(f.firm().areas().selected(), kasa);
    EXPECT_EQ(Kontrahent::kod(), QStringLiteral("10115"));
    EXPECT_EQ(Kontrahent::miejscowosc(), QStringLiteral("Berlin"));
    // Three getters have run and there is still one query: the loaded partner's query is shared
    // between the calls. The caller sees none of this, since KASA stays selected.
    EXPECT_EQ(liczbaZapytan(f), 1);
    EXPECT_EQ(f.firm().areas().selected(), kasa);
    Kontrahent::zakoncz();
    EXPECT_EQ(liczbaZapytan(f), 0);
    EXPECT_EQ(f.firm().areas().selected(), kasa);

    // Another short name ends the loaded partner first.
    Kontrahent::wczytaj(QStringLiteral("ALFA"));
    EXPECT_EQ(Kontrahent::kod(), QStringLiteral("10115"));
    // Asking for BETA ends ALFA, and BETA itself is not kept loaded: the count is back to 0 after
    // the call.
    EXPECT_EQ(Kontrahent::miejscowosc(Value("BETA")), QString::fromUtf8("Kraków"));
    EXPECT_EQ(liczbaZapytan(f), 0);
    // No partner loaded: the current row's short name.
    EXPECT_EQ(Kontrahent::nazwaIAdres(), QStringLiteral("X").leftJustified(20));

    // A caller's own query opened meanwhile survives the ending.
    Kontrahent::wczytaj(QStringLiteral("BETA"));
    EXPECT_EQ(Kontrahent::pesel(), QStringLiteral("44051401359"));
    // This query belongs to the caller and is opened while BETA's is still open, so zakoncz has
    // two to tell apart.
    ASSERT_TRUE(XQL(QStringLiteral("FROM KLIENT WHERE NAZWA_SKR={1}"), {Value("ALFA")}));
    const int wlasne = f.firm().areas().selected();
    Kontrahent::zakoncz();
    // The one query left must be the caller's. Its area is selected by number before reading,
    // since the test does not rely on which area zakoncz leaves selected.
    EXPECT_EQ(liczbaZapytan(f), 1);
    f.firm().areas().select(wlasne);
    EXPECT_EQ(f.biezacy().get(u"NAZWA_SKR").text().trimmed(), QStringLiteral("ALFA"));
    XQLCLOSE();
    ZAMKNIJZBIOR();
}

TEST(KontrahentTest, WstawDaneWritesTheCardIntoTheCurrentRow)
{
    FirmaKontrahentow f;
    kartoteka(f);
    // The old text "stara" in both rows shows whether a column was really overwritten or cleared.
    f.dopisz(QStringLiteral("DZIENNIK"), {{{"NAZWA_SKR", Value("ALFA")}, {"NAZWA_PEL", Value("stara")}},
                                          {{"NAZWA_SKR", Value("NIKT")}, {"NAZWA_PEL", Value("stara")}}});
    const int dziennik = f.otworz(QStringLiteral("DZIENNIK"));
    auto pole = [&](const char *k) { return f.biezacy().get(QString::fromLatin1(k)).text().trimmed(); };

    ASSERT_TRUE(RECLOCK());
    // Without arguments the short name comes from the current row, here ALFA.
    Kontrahent::wstawDane();
    RECUNLOCK();
    // The name is written as stored, with its "#" mark, unlike the text that nazwa gives by
    // default.
    EXPECT_EQ(pole("NAZWA_PEL"), QStringLiteral("Alfa#Handel"));
    EXPECT_EQ(pole("ADRES"), QStringLiteral("Hauptstr. 5"));
    EXPECT_EQ(pole("MIASTO"), QStringLiteral("Berlin"));
    EXPECT_EQ(pole("KRAJ"), QStringLiteral("Niemcy"));
    EXPECT_EQ(pole("NIP"), QString()); // only the incidental partner's by default
    EXPECT_EQ(liczbaZapytan(f), 0);
    EXPECT_EQ(f.firm().areas().selected(), dziennik);

    ASSERT_TRUE(RECLOCK());
    // The second argument asks for the tax number of an ordinary partner as well.
    Kontrahent::wstawDane(Value("ALFA"), true);
    RECUNLOCK();
    EXPECT_EQ(pole("NIP_KOD"), QStringLiteral("DE"));
    EXPECT_EQ(pole("NIP"), QStringLiteral("123456789"));

    // The no-partner entry: its country and, as incidental, its tax number.
    ASSERT_TRUE(RECLOCK());
    // The entry is named by the argument, while the row itself still says ALFA. The name and
    // address written before must be cleared, not left standing beside the new country.
    Kontrahent::wstawDane(Value("#"));
    RECUNLOCK();
    EXPECT_EQ(pole("NAZWA_PEL"), QString());
    EXPECT_EQ(pole("ADRES"), QString());
    EXPECT_EQ(pole("KRAJ"), QStringLiteral("Czechy"));
    EXPECT_EQ(pole("NIP"), QStringLiteral("999"));

    // No card: every written column empty.
    f.biezacy().goTo(2);
    ASSERT_TRUE(RECLOCK());
    Kontrahent::wstawDane();
    RECUNLOCK();
    EXPECT_EQ(pole("NAZWA_PEL"), QString());
    // The short name is the key the lookup started from and is left alone even when no card is
    // found.
    EXPECT_EQ(pole("NAZWA_SKR"), QStringLiteral("NIKT"));
    ZAMKNIJZBIOR();
}

TEST(KontrahentTest, TablesThatReferToPartners)
{
    const QStringList wszystkie = Kontrahent::tabele();
    // The size is asserted because at(2) is read next.
    ASSERT_EQ(wszystkie.size(), 13);
    EXPECT_EQ(wszystkie.at(2), QStringLiteral("CENNIK"));
    QStringList podzial = Kontrahent::tabeleTylkoNazwaSkr() + Kontrahent::tabeleNieTylkoNazwaSkr();
    EXPECT_EQ(podzial.size(), 12);
    // CENNIK is in neither of the two lists, so 12 and 1 make the 13 tables. Comparing the sorted
    // lists catches a table that is missing from both or stands in both, which the sizes alone
    // could miss. A table added to tabele needs a place here too.
    podzial << QStringLiteral("CENNIK");
    podzial.sort();
    QStringList posortowane = wszystkie;
    posortowane.sort();
    EXPECT_EQ(podzial, posortowane);
}
