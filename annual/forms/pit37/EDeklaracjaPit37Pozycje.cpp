// The detailed positions of the PIT-37 (30) e-declaration, in the order of
// the schema.
#include "annual/forms/pit37/EDeklaracjaPit37.h"

#include "annual/engine/FormularzDane.h"
#include "basics/identifiers/IBAN.h"

namespace kl {

namespace {

QString P(int pozycja)
{
    return QStringLiteral("P_") + QString::number(pozycja);
}

// The first ticked of the boxes `od` to `do` of a position, counted from 1;
// 0 when none is.
int pierwszyZaznaczony(const FormularzDane &fd, int pozycja, int od, int doBoxu)
{
    for (int s = od; s <= doBoxu; ++s)
        if (!fd.WSub(pozycja, s).isZero())
            return s - od + 1;
    return 0;
}

// The refund account as the schema takes it: no blanks, and a domestic
// number of digits with "PL" in front.
QString numerRachunku(const QString &wpisany)
{
    QString t = wpisany;
    t.remove(QLatin1Char(' '));
    if (t.size() >= 10 && t[0].isDigit() && t[1].isDigit() && t[0].unicode() < 128 && t[1].unicode() < 128)
        t.prepend(QStringLiteral("PL"));
    return t;
}

// An IBAN: two letters, two check digits and letters or digits, 15 to 34
// characters in all (a Polish one 28, digits only), whose check digits are
// those of ISO 7064 MOD 97-10.
bool poprawnyIBAN(const QString &numer)
{
    const QString t = numer.toUpper();
    if (t.size() < 15 || t.size() > 34)
        return false;
    const auto litera = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    const auto cyfra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!litera(t[0]) || !litera(t[1]) || !cyfra(t[2]) || !cyfra(t[3]))
        return false;
    for (const QChar c : t)
        if (!litera(c) && !cyfra(c))
            return false;
    if (t.startsWith(QLatin1String("PL"))) {
        if (t.size() != 28)
            return false;
        for (qsizetype i = 2; i < t.size(); ++i)
            if (!cyfra(t[i]))
                return false;
    }
    return IBAN::calculateCRC(t) == t;
}

} // namespace

void EDeklaracjaPit37::DodajPozycjePit37()
{
    if (!oFD)
        return;
    const FormularzDane &fd = *oFD;
    const auto W = [&fd](int n) { return fd.W(n); };

    // A: the kind of correction and the settlement method.
    if (const int rodzaj = pierwszyZaznaczony(fd, 8, 1, 2))
        DodajPozycjeNaturalna(QStringLiteral("P_8"), rodzaj);
    if (const int sposob = pierwszyZaznaczony(fd, 9, 1, 4))
        DodajPozycjeNaturalna(QStringLiteral("P_9"), sposob);
    if (!fd.WSub(9, 5).isZero())
        DodajPozycjeNaturalna(QStringLiteral("P_9_5"), 1);
    if (!fd.WSub(9, 6).isZero())
        DodajPozycjeNaturalna(QStringLiteral("P_9_6"), 1);

    // D: the reliefs and the exempt revenue, the taxpayer's, then the spouse's.
    for (const int malzonek : {0, 1}) {
        DodajPozycjeWybor(P(34 + malzonek), W(34 + malzonek));
        DodajPozycjeKwote2(P(46 + malzonek), W(46 + malzonek));
        for (const int n : {40, 36, 38})
            DodajPozycjeWybor(P(n + malzonek), W(n + malzonek));
        for (const int n : {42, 44, 48, 50})
            DodajPozycjeKwote2(P(n + malzonek), W(n + malzonek));
    }

    // E.1: the taxpayer's income table; its total row is always written.
    DodajKwoty2222C22(52);
    DodajKwoty22C(59);
    for (const int od : {62, 69, 76})
        DodajKwoty2222C22(od);
    DodajKwoty222C(83, true);

    // E.2: the spouse's, only the rows that hold anything.
    DodajKwoty2222C22(87);
    DodajKwoty22C(94);
    for (const int od : {97, 104, 111})
        DodajKwoty2222C22(od);
    DodajKwoty222C(118);

    // F to H: deductions, the tax base and the tax.
    DodajKwoty2(122, 123);
    DodajKwoty2(124, 126);
    DodajKwoty2(127, std::nullopt, true);
    DodajKwoty2(128);
    DodajKwotyC(129, std::nullopt, true);
    DodajKwoty2(130, std::nullopt, true);
    DodajTekst(131);
    DodajKwoty2(132);
    DodajKwoty2(133, 136);
    DodajKwotyC(137, std::nullopt, true);
    DodajJednaKwoteCZ(138, 139);

    // I and J: contributions, the child relief and its refund.
    for (const int n : {140, 142, 141, 143})
        DodajKwoty2(n);
    DodajKwoty2(144, 145, true);
    DodajKwoty2(146);

    // K: the 1.5 % request.
    DodajOPP(147);

    // M: the attachments and the binding of the PIT/D.
    DodajPozycjeWybor(P(151), W(151));
    DodajPozycjeNaturalna(P(152), W(152));
    DodajPozycjeWybor(P(153), W(153));
    DodajPozycjeWybor(P(154), W(154));
    DodajPozycjeWybor2(P(155), W(155));
    DodajPozycjeWybor3(P(156), W(156));
    DodajTekst(157);

    DodajRachunekDoZwrotu();

    // N and O: the Large Family Card and the contact data.
    DodajPozycjeWybor(QStringLiteral("P_163_1"), fd.WSub(163, 1));
    DodajPozycjeWybor(QStringLiteral("P_163_2"), fd.WSub(163, 2));
    DodajPozycje(QStringLiteral("P_164"), Value(fd.Pole(164).trimmed()));
    DodajPozycje(QStringLiteral("P_165"), Value(fd.Pole(165).trimmed()));
}

// L: the account for the refund, written only with its number.
void EDeklaracjaPit37::DodajRachunekDoZwrotu()
{
    const FormularzDane &fd = *oFD;
    if (fd.Pole(162, 1).trimmed().isEmpty())
        return;
    DodajPozycjeWybor(QStringLiteral("P_158_1"), fd.WSub(158, 1));
    DodajPozycjeWybor(QStringLiteral("P_158_2"), fd.WSub(158, 2));
    DodajTekst(159);
    const QString kraj = fd.Pole(160).trimmed();
    if (!kraj.isEmpty()) {
        const QString kod = PrzygotujKodKraju(kraj);
        if (kod != QLatin1String("PL")) {
            DodajPozycje(QStringLiteral("P_160A"), Value(kod), true);
            DodajPozycje(QStringLiteral("P_162_2"), Value(fd.Pole(162, 2).trimmed()), true);
        }
    }
    const QString waluta = fd.Pole(161).trimmed();
    if (!waluta.isEmpty())
        DodajPozycje(QStringLiteral("P_161"), Value(waluta.toUpper()));
    const QString numer = numerRachunku(fd.Pole(162, 1));
    // A mistyped number would send the refund nowhere: it is written as
    // entered, and the notes say so.
    if (!poprawnyIBAN(numer))
        DodajUwage(QStringLiteral("Numer rachunku do zwrotu nadpłaty (poz. 162) ") + numer +
                   QStringLiteral(" nie jest prawidłowym numerem IBAN. Sprawdź numer rachunku."));
    DodajPozycje(QStringLiteral("P_162_1"), Value(numer), true);
}

} // namespace kl
