/*
 * Changes the text of the active form field in answer to one key. Choice kinds report a change
 * through Zmiana at once, while typed text is only repainted here and is reported when the field
 * is left. PoleKursor counts from 1, stands before the character of that number, and equals the
 * length plus 1 at the end. The cursor moves between lines return false when there is no line to
 * go to, which lets the caller move to another field instead.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/KlawiszeFormularza.h"
#include "runtime/Conversions.h"

namespace kl {

namespace {

// These kinds keep their characters in fixed positions: typing replaces, and deleting inside the
// text leaves a space.
bool nadpisuje(int typ)
{
    return typ == 2 || typ == 4 || typ == 5;
}
bool liczbowyDo50(int typ)
{
    return typ == 1 || typ == 3 || typ == 6 || typ == 7 || typ == 9;
}

} // namespace

// The choice kinds commit at once: the change block runs, and the page is
// repainted when it asked for that.
void Formularz::zmianaWyboru(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lPolePotem)
{
    // Cleared first, so that only a repaint asked for during this call to Zmiana counts.
    przerysuj = false;
    if (Zmiana)
        Zmiana(nr, aktPole, Z, nullptr);
    if (przerysuj)
        POKAZ(*this, Z, Zz, false);
    if (lPolePotem)
        POKAZPOLE(*this, Z, Zz, aktPole, true);
}

void Formularz::edytuj(int k, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    using namespace klawisz;
    CPole &f = *pole(aktPole);
    QString &t = f.tresc;
    int &c = PoleKursor;
    const int typ = f.typ;
    const bool drukowalny = jestDrukowalny(k);
    const auto przelacz = [&] { t = val(t).isZero() ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto pokaz = [&] { POKAZPOLE(*this, Z, Zz, aktPole, true); };

    if ((typ == 22 || typ == 23) && k == SPACJA) {
        przelacz();
        zmianaWyboru(Z, Zz, true);
    }
    if (typ == 20 && k == SPACJA) {
        t = QStringLiteral("-1");
        zmianaWyboru(Z, Zz, true);
    }

    if (typ == 21 && drukowalny) {
        // The content stays; the field only reads as changed.
        przerysuj = false;
        f.poptresc = f.poptrescwpisana = QStringLiteral("a");
        if (Zmiana)
            Zmiana(nr, aktPole, Z, nullptr);
        pokaz();
        if (przerysuj)
            POKAZ(*this, Z, Zz, false);
    } else if (drukowalny && typ < 20) {
        // A full field ignores the key, and a dl below 1 sets no limit here. The overwriting kinds
        // go on, since replacing a character does not lengthen the text.
        if (t.size() >= f.dl && f.dl >= 1 && !nadpisuje(typ))
            return;
        QChar z = znakKlawisza(k);
        bool przyjety = true;
        if (typ >= 1 && typ <= 19 && typ != 8 && !z.isDigit()) {
            przyjety = false;
            if (z == QLatin1Char('-') && typ == 2) {
                przyjety = true;
            } else if (z == QLatin1Char('-') && (typ == 6 || typ == 7)) {
                // The minus starts the amount afresh: it replaces the whole text, and przyjety
                // stays false so that it is not inserted a second time.
                t = QStringLiteral("-");
                c = 2;
            } else if ((z == QLatin1Char('.') || z == QLatin1Char(',')) &&
                       (typ == 3 || typ == 7 || typ == 9)) {
                z = QLatin1Char('.');
                przyjety = !t.contains(QLatin1Char('.'));
            }
        }
        if (z.isDigit() && liczbowyDo50(typ) && t.size() >= 50)
            przyjety = false;
        if (przyjety) {
            if (nadpisuje(typ)) {
                if (c > t.size())
                    t += z;
                else
                    t[c - 1] = z;
                ++c;
                // With dl 8 and a full text, a digit typed at cursor 9 is appended as the ninth
                // character and cut off again here, and the cursor goes from 10 back to 9.
                t = t.left(std::max(0, f.dl));
                if (c > t.size() + 1)
                    c = static_cast<int>(t.size()) + 1;
            } else {
                if (c > t.size())
                    t += z;
                else
                    t.insert(std::max(0, c - 1), z);
                ++c;
            }
        }
        pokaz();
    } else if (k == LEWO || k == PRAWO) {
        if (typ == 22 || typ == 23) {
            przelacz();
            // The field itself is painted once, by the shared call after this chain.
            zmianaWyboru(Z, Zz, false);
        } else if (typ == 20) {
            Decimal v = val(t) + Decimal(k == LEWO ? -1 : 1);
            // Options wrap round: with dl 3, left from 1 gives 0 and so 3, right from 3 gives 4
            // and so 1.
            if (k == LEWO && v < Decimal(1))
                v = Decimal(f.dl);
            else if (k == PRAWO && v > Decimal(f.dl))
                v = Decimal(1);
            t = strTrim(v);
            zmianaWyboru(Z, Zz, false);
        } else if (k == LEWO) {
            c = std::max(1, c - 1);
        } else {
            c = std::min(static_cast<int>(t.size()) + 1, c + 1);
        }
        pokaz();
    } else if (k == HOME && typ != 20 && typ != 22) {
        c = 1;
        pokaz();
    } else if (k == END && typ != 20 && typ != 22) {
        c = static_cast<int>(t.size()) + 1;
        pokaz();
    } else if (k == BACKSPACE && typ != 20 && typ != 22 && typ != 23) {
        if (c > 1) {
            // Inside the text a space keeps the later characters in place: "1234" with the cursor
            // at 3 becomes "1 34" with the cursor at 2. At the end the last character is really
            // removed.
            if (nadpisuje(typ) && c <= t.size())
                t[c - 2] = QLatin1Char(' ');
            else
                t.remove(c - 2, 1);
            --c;
            pokaz();
        }
    } else if (k == DELETE && typ != 20 && typ != 22 && typ != 23) {
        if (nadpisuje(typ)) {
            if (c > 1) {
                if (c >= t.size())
                    t = t.left(c - 1);
                else
                    t[c - 1] = QLatin1Char(' ');
            }
        } else if (c >= 1 && c <= t.size()) {
            t.remove(c - 1, 1);
        }
        pokaz();
    }
}

void Formularz::zlamLinie(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    if (!poleMultilini())
        return;
    CPole &f = *pole(aktPole);
    QString &t = f.tresc;
    int &c = PoleKursor;
    // Only with room for it; a field without room keeps its text whole.
    if (t.size() + 2 < f.dl) {
        if (c > t.size())
            t += QChar(13);
        else
            t.insert(std::max(0, c - 1), QChar(13));
        ++c;
        t = t.left(f.dl);
        if (c > t.size() + 1)
            c = static_cast<int>(t.size()) + 1;
    }
    POKAZPOLE(*this, Z, Zz, aktPole, true);
}

bool Formularz::kursorWGore()
{
    const QString &t = pole(aktPole)->tresc;
    // Position p + 1 holds the first break, so a cursor at or before it is on the top line.
    const qsizetype p = t.indexOf(QChar(13));
    if (p < 0 || p + 1 >= PoleKursor)
        return false;
    --PoleKursor;
    // Stops on the break that ends the previous line: in "ab", break, "cd" the cursor goes from 5
    // to 3, the end of "ab".
    while (PoleKursor > 0 && t.at(PoleKursor - 1) != QChar(13))
        --PoleKursor;
    return true;
}

bool Formularz::kursorWDol()
{
    const QString &t = pole(aktPole)->tresc;
    const qsizetype q = t.indexOf(QChar(13), std::max(0, PoleKursor - 1));
    if (q < 0)
        return false;
    // Skips the break to the start of the next line: a break at index 2 gives cursor 4.
    PoleKursor = static_cast<int>(q) + 2;
    return true;
}

} // namespace kl
