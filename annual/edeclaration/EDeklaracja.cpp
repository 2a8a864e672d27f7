/*
 * Puts one declaration together from its header, subjects and attachments, names it, and prepares
 * it for storing and for use after reading. Building runs from the missing parts to the XML
 * document, then to the send state and the names. Parts sit in loosely typed values and are
 * fetched by casts, so a part of an unexpected class reads as absent. Attachments hold a weak link
 * to their main declaration, which is taken off before writing and put back after. Much of this
 * needs the object to be owned by a shared_ptr, since it hands out pointers to itself. Two hooks,
 * for choosing a file and for redrawing, are shared by the whole process.
 */
#include "annual/edeclaration/EDeklaracja.h"

#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"

#include <QCoreApplication>
#include <QTime>
#include <QWidget>

#include <utility>
#include <vector>

namespace kl {

namespace {

// Created on first use, so it does not depend on the order in which static objects of different
// files are set up. It is empty until ustawWyborPliku fills it.
EDeklaracja::WyborPliku &wyborPliku()
{
    static EDeklaracja::WyborPliku w;
    return w;
}

std::function<void()> &odrysowanie()
{
    static std::function<void()> o;
    return o;
}

} // namespace

// The send state exists from the start but is not yet tied to this declaration: weak_from_this
// gives nothing inside a constructor, so StworzWszystko and PoDeserializacji make that link later.
EDeklaracja::EDeklaracja()
    : dDataUtworzenia(QDate::currentDate()),
      cCzasUtworzenia(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))),
      oWysylka(std::make_shared<EDeklaracjaWysylka>())
{
    UpewnijSieZeSaSlowniki();
}

EDeklaracja::~EDeklaracja() = default;

QString EDeklaracja::className() const
{
    return QStringLiteral("EDeklaracja");
}

// A field left out of this list does not travel with the stored declaration. The link to the main
// declaration is left out on purpose, and PoDeserializacji sets it again for the attachments.
void EDeklaracja::members(Members &m)
{
    m.member("cNazwaID", cNazwaID);
    m.member("cNazwa", cNazwa);
    m.member("cNazwaPelna", cNazwaPelna);
    m.member("cZalacznik", cZalacznik);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("xParametryTworzenia", xParametryTworzenia);
    m.member("lWykrytoZmiane", lWykrytoZmiane);
    m.member("dDataUtworzenia", dDataUtworzenia);
    m.member("cCzasUtworzenia", cCzasUtworzenia);
    m.member("oNaglowek", oNaglowek);
    m.member("oPodmiot", oPodmiot);
    m.member("oPodmiot2", oPodmiot2);
    m.member("aPozycje", aPozycje);
    m.member("cPouczenia", cPouczenia);
    m.member("cPouczenie", cPouczenie);
    m.member("cOswiadczenie", cOswiadczenie);
    m.member("lNajpierwOswiadczeniePotemPouczenie", lNajpierwOswiadczeniePotemPouczenie);
    m.member("lNajpierwZalacznikiPotemPouczenie", lNajpierwZalacznikiPotemPouczenie);
    m.member("aZalaczniki", aZalaczniki);
    m.member("lMoznaPodpisacDanymi", lMoznaPodpisacDanymi);
    m.member("lMoznaPodpisacEPUAP", lMoznaPodpisacEPUAP);
    m.member("aStosPozycji", aStosPozycji);
    m.member("aUwagi", aUwagi);
    m.member("lPoczta", lPoczta);
    m.member("oWysylka", oWysylka);
    m.member("aPoprzednieWysylki", aPoprzednieWysylki);
}

// Calling it again keeps the parts already there, as only a slot without an object is filled. The
// second subject is not created here.
void EDeklaracja::Stworz()
{
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowek>();
        n->Stworz();
        oNaglowek = Value(n);
    }
    if (!oPodmiot.isObject()) {
        auto p = std::make_shared<EDeklaracjaPodmiotDowolny>();
        p->Stworz();
        oPodmiot = Value(p);
    }
}

// The order matters: the XML is written from the parts, and the send state is then prepared from
// the built declaration. The names come last, because the full one depends on the attachments.
EDeklaracja &EDeklaracja::StworzWszystko(const QString &nazwa, const QString &id)
{
    Stworz();
    StworzXML();
    // Also true when the slot holds an object of another class, which is then replaced, so the
    // call below has a send state to work on.
    if (!Wysylka())
        oWysylka = Value(std::make_shared<EDeklaracjaWysylka>());
    Wysylka()->UstawDlaEDeklaracji(weak_from_this().lock()).StworzWOparciuOEDeklaracje();
    // Attachments of one kind are counted, in the order they first appear.
    std::vector<std::pair<QString, int>> liczniki;
    if (aZalaczniki.isArray())
        for (const Value &z : aZalaczniki.items())
            if (auto zal = std::dynamic_pointer_cast<EDeklaracja>(z.object())) {
                auto it = std::find_if(liczniki.begin(), liczniki.end(),
                                       [&](const auto &p) { return p.first == zal->cNazwa; });
                if (it != liczniki.end())
                    ++it->second;
                else
                    liczniki.emplace_back(zal->cNazwa, 1);
            }
    // With nazwa "A" and attachments named B, C and B, the counters are B 2 and C 1, and the full
    // name becomes "A + B (2) + C". The short name stays "A".
    QString pelna = nazwa;
    for (const auto &[n, ile] : liczniki) {
        pelna += QStringLiteral(" + ") + n;
        if (ile > 1)
            pelna += QStringLiteral(" (") + QString::number(ile) + QLatin1Char(')');
    }
    UstalNazwe(nazwa, pelna);
    UstalNazweID(id);
    return *this;
}

EDeklaracja &EDeklaracja::UstalNazwe(const QString &nazwa, const std::optional<QString> &nazwaPelna)
{
    cNazwa = nazwa;
    cNazwaPelna = nazwaPelna.value_or(nazwa);
    return *this;
}

EDeklaracja &EDeklaracja::UstalNazweID(const QString &id)
{
    cNazwaID = id;
    return *this;
}

std::shared_ptr<EDeklaracjaNaglowek> EDeklaracja::Naglowek() const
{
    return oNaglowek.isObject() ? std::dynamic_pointer_cast<EDeklaracjaNaglowek>(oNaglowek.object())
                                : nullptr;
}

QString EDeklaracja::PobierzTyp() const
{
    const auto n = Naglowek();
    const auto kod = n ? n->KodFormularza() : nullptr;
    return kod ? kod->cKodFormularza : QStringLiteral("Nieznany");
}

QString EDeklaracja::PobierzWariant() const
{
    const auto n = Naglowek();
    return n ? n->cWariantFormularza : QStringLiteral("Nieznany");
}

// A name already given wins; otherwise one is made from the header's form code, year, period and
// purpose. Without a header or a form code there is nothing to build from and a fixed word is
// returned.
QString EDeklaracja::PobierzKodNazwe() const
{
    if (!cNazwa.isEmpty())
        return cNazwa;
    const auto n = Naglowek();
    const auto kod = n ? n->KodFormularza() : nullptr;
    if (!kod)
        return QStringLiteral("Nieokreślony");
    QString w = kod->cKodFormularza;
    if (!n->cRok.isEmpty())
        w += QLatin1Char(' ') + n->cRok.trimmed();
    if (!n->cOkres.isEmpty()) {
        // With cRok "2024" and cOkres "3" the name gains " 2024-03", or " 2024-K3" for a quarter.
        // A quarter uses only the last digit, so 13 would also give K3. The od and do dates are
        // looked at only when cOkres is empty.
        const qint64 okres = val(n->cOkres).toInt64();
        w += QLatin1Char('-') + (n->lOkresKwartal ? QStringLiteral("K") + QString::number(okres % 10)
                                                  : QStringLiteral("%1").arg(okres, 2, 10, QLatin1Char('0')));
    } else if (!n->cOkresOd.isEmpty() && !n->cOkresDo.isEmpty()) {
        w += QStringLiteral(" od ") + n->cOkresOd.trimmed() + QStringLiteral(" do ") + n->cOkresDo.trimmed();
    } else if (!n->cOkresOd.isEmpty()) {
        w += QStringLiteral(" od ") + n->cOkresOd.trimmed();
    } else if (!n->cOkresDo.isEmpty()) {
        w += QStringLiteral(" do ") + n->cOkresDo.trimmed();
    }
    // Purpose 2 marks a correction, but it counts only where the header says that a purpose is
    // required.
    if (n->lCelZlozeniaWymagany && val(n->cCelZlozenia) == Decimal(2))
        w += QStringLiteral(" korekta");
    return w;
}

QString EDeklaracja::PobierzNazweDoListy(bool szczegoly) const
{
    QString w = cNazwaPelna;
    // The status goes in front and the remarks behind, so a status "X" and a full name "A + B"
    // give "(X) A + B". An empty status adds no brackets.
    if (const auto s = Wysylka()) {
        const QString status = s->PobierzStatusDoListy();
        if (!status.isEmpty())
            w = QLatin1Char('(') + status + QStringLiteral(") ") + w;
    }
    if (szczegoly) {
        if (lWykrytoZmiane)
            w += QStringLiteral(
                " (wykryto zmianę - użyj przycisku \"Stwórz\" aby utworzyć nową e-deklarację)");
        if (aUwagi.isArray() && !aUwagi.items().empty())
            w += QStringLiteral(" (UWAGI)");
    }
    return w;
}

EDeklaracja &EDeklaracja::DodajZalacznik(const std::shared_ptr<EDeklaracja> &zalacznik)
{
    if (!zalacznik)
        return *this;
    // Glowna() and not this object: an attachment added to another attachment is tied to the same
    // main declaration. The link is set before the XML is built, so that the build can already
    // reach the main one.
    zalacznik->oGlownaEDeklaracja = Glowna();
    zalacznik->Stworz();
    zalacznik->StworzXML();
    aZalaczniki.items().push_back(Value(std::static_pointer_cast<Object>(zalacznik)));
    return *this;
}

// The weak link yields nothing both when it was never set and when the main declaration is gone;
// in either case the object stands as its own main one. The result is null if no shared_ptr owns
// the object.
std::shared_ptr<EDeklaracja> EDeklaracja::Glowna()
{
    if (auto g = oGlownaEDeklaracja.lock())
        return g;
    return weak_from_this().lock();
}

QStringList EDeklaracja::ListaUwag() const
{
    QStringList w;
    if (aUwagi.isArray())
        for (const Value &u : aUwagi.items())
            w << u.text();
    return w;
}

void EDeklaracja::DodajUwageWlasna(const QString &uwaga)
{
    if (!aUwagi.isArray())
        aUwagi = Value::array();
    aUwagi.items().push_back(Value(uwaga));
}

void EDeklaracja::Podglad()
{
    EDeklaracjaInterfejs(this).WypelnijIUruchom();
}

void EDeklaracja::Uwagi()
{
    const QStringList uwagi = ListaUwag();
    if (uwagi.isEmpty()) {
        POWIADOMIENIE(QStringLiteral("Do tej e-deklaracji nie ma żadnych uwag"));
        return;
    }
    // All rows are laid out before the window runs, one row for each note.
    EDeklaracjaInterfejs okno(this, true);
    for (const QString &u : uwagi)
        okno.NowyWierszOpisu().DodajOpis(20, u);
    okno.Uruchom();
}

// The first subject's rows come before the second's, and a subject that is not an EDeklaracjaCzesc
// adds none.
void EDeklaracja::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    for (const Value *p : {&oPodmiot, &oPodmiot2})
        if (p->isObject())
            if (auto c = std::dynamic_pointer_cast<EDeklaracjaCzesc>(p->object()))
                c->WypelnijWierszeIntefejsu(w);
}

void EDeklaracja::UzupelnijNumerReferencyjny() {}

void EDeklaracja::UsunNumerReferencyjny() {}

void EDeklaracja::OdrysujBiezacyFormularz()
{
    try {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("OdrysujBiezacyFormularz"));
        // An installed hook replaces the whole default redraw, not just a part of it.
        if (odrysowanie()) {
            odrysowanie()();
        } else {
            if (!F().empty() && F().front())
                F().front()->PrzerysujPola(false, 2);
            if (QWidget *okno = GOkno().drawingArea)
                okno->update();
            // Lets the repaint requested above happen before returning. Other waiting events are
            // handled too, so a caller should not count on the program's state being untouched.
            QCoreApplication::processEvents();
        }
    } catch (...) {
        // No form open, or it went away: there is nothing to redraw.
    }
}

EDeklaracja::WyborPliku EDeklaracja::ustawWyborPliku(WyborPliku wybor)
{
    // The old hook is handed back so that a caller, such as a test, can restore it later. A
    // moved-from std::function has no defined content, hence the assignment straight after.
    WyborPliku poprzedni = std::move(wyborPliku());
    wyborPliku() = std::move(wybor);
    return poprzedni;
}

std::function<void()> EDeklaracja::ustawOdrysowanie(std::function<void()> odrysuj)
{
    std::function<void()> poprzednie = std::move(odrysowanie());
    odrysowanie() = std::move(odrysuj);
    return poprzednie;
}

// Empty until StworzXML has made a document.
QString EDeklaracja::TekstXML() const
{
    return oXMLDocument ? oXMLDocument->Save() : QString();
}

std::shared_ptr<EDeklaracjaWysylka> EDeklaracja::Wysylka() const
{
    return oWysylka.isObject() ? std::dynamic_pointer_cast<EDeklaracjaWysylka>(oWysylka.object()) : nullptr;
}

void EDeklaracja::PrzygotujDoSerializacji(ValueList &odlozone)
{
    // The XML objects are not members of the stored form; the link to the
    // main declaration is put aside so that the two do not write each other.
    const std::shared_ptr<EDeklaracja> glowna = oGlownaEDeklaracja.lock();
    // An entry is pushed even when there is no link, so each call here matches one pop in
    // PoprawPoSerializacji.
    odlozone.push_back(glowna ? Value(std::static_pointer_cast<Object>(glowna)) : Value());
    oGlownaEDeklaracja.reset();
}

void EDeklaracja::PoprawPoSerializacji(ValueList &odlozone)
{
    if (odlozone.empty())
        return;
    // Takes the newest entry first, so declarations prepared one after another must be restored in
    // the reverse order.
    oGlownaEDeklaracja = std::dynamic_pointer_cast<EDeklaracja>(odlozone.back().object());
    odlozone.pop_back();
}

// Arrays are repaired first, because the loops and the XML build below go through them. A slot
// that was read as something other than an array becomes an empty one.
void EDeklaracja::PoDeserializacji()
{
    if (!aPoprzednieWysylki.isArray())
        aPoprzednieWysylki = Value::array();
    if (!aZalaczniki.isArray())
        aZalaczniki = Value::array();
    if (!aPozycje.isArray())
        aPozycje = Value::array();
    if (!aUwagi.isArray())
        aUwagi = Value::array();
    // Emptied even if the stored form held entries: no container is open after reading.
    aStosPozycji = Value::array();
    const std::shared_ptr<EDeklaracja> glowna = Glowna();
    for (const Value &z : aZalaczniki.items())
        if (auto zal = std::dynamic_pointer_cast<EDeklaracja>(z.object()))
            zal->oGlownaEDeklaracja = glowna;
    // The document is not stored, so it is built anew, and only after the attachments know their
    // main declaration again.
    StworzXML();
    if (const auto wysylka = Wysylka())
        wysylka->UstawDlaEDeklaracji(weak_from_this().lock());
}

namespace {
// Runs when the program loads; the comma expression serves only to give the constant a value. The
// registered text has to stay equal to what className() returns, or a stored object could not be
// matched to its class.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracja>(QStringLiteral("EDeklaracja")), true);
} // namespace

} // namespace kl
