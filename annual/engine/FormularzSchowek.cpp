/*
 * Copies and pastes the text of the active field, treating fields that share a main field as one
 * text spread over boxes. Both directions start at the main field and step through consecutive
 * numbers while kontynuujeGrupe allows. Copying puts a line break between boxes, and pasting takes
 * that break as the end of a box.
 */
#include "annual/engine/Formularz.h"

namespace kl {

// Two fields with nrPolaGlownego 0 would match here, so callers rule out 0 themselves.
bool Formularz::kontynuujeGrupe(int n) const
{
    const CPole *f = pole(n);
    const CPole *nastepne = pole(n + 1);
    return f && nastepne && n + 1 < ilPole && nastepne->nrPolaGlownego == f->nrPolaGlownego;
}

QString Formularz::Kopiuj() const
{
    QString wynik;
    int n = aktPole;
    const CPole *f = pole(n);
    if (!f)
        return wynik;
    if (f->nrPolaGlownego != 0 && pole(f->nrPolaGlownego))
        n = f->nrPolaGlownego;
    // Boxes "AB" and "CD" give "AB", CR, a space and "CD"; the last box gets no break after it.
    while (const CPole *p = pole(n)) {
        wynik += p->tresc;
        if (p->nDzielDlaPolaGlownego <= 0 || p->nrPolaGlownego == 0 || !kontynuujeGrupe(n))
            break;
        wynik += QChar(13);
        wynik += QLatin1Char(' ');
        ++n;
    }
    return wynik;
}

Formularz &Formularz::Wklej(const Value &tekst)
{
    if (!tekst.isText())
        return *this;
    int n = aktPole;
    const CPole *f = pole(n);
    if (!f)
        return *this;
    if (f->nrPolaGlownego != 0 && pole(f->nrPolaGlownego))
        n = f->nrPolaGlownego;
    QString reszta = tekst.text();
    const QChar CR(13), LF(10);
    // When the text runs out early, the remaining boxes of the group are emptied rather than left
    // with old content.
    while (CPole *p = pole(n)) {
        reszta = reszta.trimmed();
        const bool dalej = p->nDzielDlaPolaGlownego > 0 && p->nrPolaGlownego != 0 && kontynuujeGrupe(n);
        if (!dalej) {
            QString t = reszta;
            t.remove(LF);
            // Fields taller than 250 are written on several lines, so they keep their breaks.
            if (p->size.height() <= 250)
                t.replace(CR, QLatin1Char(' '));
            t = t.trimmed();
            // The last box takes no more than the field holds.
            if (p->nrPolaGlownego != 0 && p->dl >= 1 && t.size() > p->dl)
                t = t.left(p->dl);
            p->tresc = t;
            break;
        }
        const int rozmiar = p->nDzielDlaPolaGlownego;
        QString kawalek = reszta;
        // A box's line break, as a copy puts it after the box, ends the box
        // first: a box filled to its size still pastes back whole.
        const qsizetype powrot = reszta.left(rozmiar + 1).indexOf(CR);
        if (powrot >= 0) {
            kawalek = reszta.left(powrot + 1);
        } else if (reszta.size() > rozmiar) {
            // With size 5, "AB CDEF" is cut after "AB "; a word with no space before the limit is
            // split at the limit.
            kawalek = reszta.left(rozmiar);
            const qsizetype spacja = kawalek.lastIndexOf(QLatin1Char(' '));
            if (spacja >= 0)
                kawalek = kawalek.left(spacja + 1);
        }
        reszta = reszta.mid(kawalek.size());
        kawalek.replace(CR, QLatin1Char(' '));
        kawalek.replace(LF, QLatin1Char(' '));
        p->tresc = kawalek.trimmed();
        ++n;
    }
    return *this;
}

} // namespace kl
