// Which items the forms tree of a set holds, in which order, with which
// pictures, identifiers and openers.
#include "annual/document/menu/StrukturaMenu.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"

#include <functional>
#include <vector>

namespace kl {

namespace {

using Z = FormularzZestawienie;

// Chosen from nSklada: 1 gives the single layout, 2 the joint one and any other value the separate
// one.
enum class Uklad { Pojedynczy, Wspolny, Oddzielny };

// These captions serve as item names, and the tree keeps an item only while its caption stays the
// same.
const QString PODATNIK = QStringLiteral("Podatnik");
const QString MALZONEK = QStringLiteral("Małżonek");

// Group and person nodes; a return and the attachments noted as such; an
// attachment; the taxpayer's and the spouse's entries of the joint layout.
constexpr int OBRAZ_GRUPA = 3;
constexpr int OBRAZ_FORMULARZ = 4;
constexpr int OBRAZ_ZALACZNIK = 5;
constexpr int OBRAZ_PODATNIK = 6;
constexpr int OBRAZ_MALZONEK = 7;

QString cyfra(int n)
{
    return QString::number(n);
}

// The action reads the program-wide controller when it runs, so that a
// tree built before a set was closed opens nothing afterwards.
AkcjaMenu akcja(std::function<bool()> otworz)
{
    return [otworz = std::move(otworz)]() -> Value {
        // While the menu is inactive the action ends with the value 1 and the opener is not
        // called.
        if (!oSerializator().AktywneMenu())
            return Value(1);
        return Value(otworz());
    };
}

// An entry that opens something. Group and person nodes are made with MAKECHILD directly and are
// given neither an action nor an identifier here.
WpisStruktury formularz(const QString &caption, int obraz, std::function<bool()> otworz, const QString &info)
{
    return MAKECHILD(caption, obraz, akcja(std::move(otworz)), info);
}

// A return is a group node when some attachment of it is shown: the return
// first, then its attachments; otherwise the return's entry alone.
WpisStruktury zwrotZZalacznikami(const QString &caption, WpisStruktury zwrot,
                                 std::vector<WpisStruktury> zalaczniki)
{
    // Avoids a group that would hold nothing but the return itself.
    if (zalaczniki.empty())
        return zwrot;
    WpisStruktury grupa = MAKECHILD(caption, OBRAZ_GRUPA);
    ADDCHILD(grupa, std::move(zwrot));
    for (WpisStruktury &z : zalaczniki)
        ADDCHILD(grupa, std::move(z));
    return grupa;
}

// One kind of attachment of PIT-36 or PIT-36L that a person may have.
struct Rodzaj {
    // Two ways of counting persons meet in this type: jest takes p, 1 for the taxpayer and 2 for
    // the spouse, while otworz and info take k = p - 1, so 0 and 1. Mixing them up would show one
    // person's attachment and open the other's.
    QString caption;
    std::function<bool(const Z &, int p)> jest;
    std::function<bool(int k)> otworz;
    std::function<QString(int k)> info;
    int obraz = OBRAZ_ZALACZNIK;
};

// Tells whether the profile of the current year has the form. Attachments that exist only in some
// years are offered subject to this test.
bool znany(const char *id)
{
    return profil().formularz(QString::fromLatin1(id)) != nullptr;
}

bool rok2018()
{
    return profil().rok() == 2018;
}

// In 2018 a PIT/O has the picture of a return in every layout; in other years the picture passed
// in is used.
int obrazPitO(int obraz)
{
    return rok2018() ? OBRAZ_FORMULARZ : obraz;
}

// The count only decides whether the entry is shown: three copies still give one entry. The
// pointer to member lets one function serve all the counters of the set.
Rodzaj licznik(const QString &caption, Para<int> Z::*n, std::function<bool(int)> otworz,
               std::function<QString(int)> info, int obraz = OBRAZ_ZALACZNIK)
{
    return {caption, [n](const Z &z, int p) { return (z.*n)[p] > 0; }, std::move(otworz), std::move(info),
            obraz};
}

// The counterpart of licznik for attachments recorded as a yes or no per person.
Rodzaj flaga(const QString &caption, Para<bool> Z::*f, std::function<bool(int)> otworz,
             std::function<QString(int)> info, int obraz = OBRAZ_ZALACZNIK)
{
    return {caption, [f](const Z &z, int p) { return (z.*f)[p]; }, std::move(otworz), std::move(info), obraz};
}

// Identifier of PIT/B, PIT/BR, PIT/IP, PIT/MIT, PIT/DS, PIT/WZ: tag, filer,
// return digit (0 under PIT-36, 1 under PIT-36L), "0".
std::function<QString(int)> idZalacznika(const char *tag, int r)
{
    // For the tag PITB and the return digit 1, the taxpayer gets PITB010 and the spouse PITB110.
    // The lambda keeps the bare pointer, so the tag must be a string literal or live as long.
    return [tag, r](int k) { return QString::fromLatin1(tag) + cyfra(k) + cyfra(r) + QStringLiteral("0"); };
}

// Fixes the return digit and the last argument, 0, so that only the person is left to be supplied.
std::function<bool(int)> zalacznikKopii(bool (*otworz)(int, int, int), int r)
{
    return [otworz, r](int k) { return otworz(k, r, 0); };
}

// Opens through the year's profile by form id, for forms that have no function of their own here.
// The id is kept as a pointer and must be a literal.
std::function<bool(int)> zalacznikRoku(const char *id, int r)
{
    return [id, r](int k) {
        return uruchomZProfilu(QString::fromLatin1(id), {Value(k), Value(r), Value(0)});
    };
}

// The per-person attachments of PIT-36 in their order; the joint layout
// shows each of them per person.
std::vector<Rodzaj> rodzajePit36(Uklad uklad)
{
    // Only the opener's second argument depends on the layout; the identifier of the PIT/IP is
    // built with the return digit 0 in each case.
    const int wIP = uklad == Uklad::Oddzielny ? 1 : 0;
    std::vector<Rodzaj> r{
        licznik(QStringLiteral("Pit/B"), &Z::nPit36PitB, zalacznikKopii(URUCHOMPITB, 0),
                idZalacznika("PITB", 0)),
        licznik(QStringLiteral("Pit/BR"), &Z::nPit36PitBR, zalacznikKopii(URUCHOMPITBR, 0),
                idZalacznika("PITBR", 0)),
    };
    // Inserted at this point because the order of the vector is the order in the tree: PIT/IP
    // stands between PIT/BR and PIT/MIT.
    if (znany("PITIP"))
        r.push_back(flaga(
            QStringLiteral("Pit/IP"), &Z::lPit36PitIP, [wIP](int k) { return URUCHOMPITIP(k, wIP); },
            idZalacznika("PITIP", 0), uklad == Uklad::Oddzielny ? OBRAZ_FORMULARZ : OBRAZ_ZALACZNIK));
    r.push_back(licznik(QStringLiteral("Pit/MIT"), &Z::nPit36PitMIT, zalacznikKopii(URUCHOMPITMIT, 0),
                        idZalacznika("PITMIT", 0)));
    r.push_back(licznik(QStringLiteral("Pit/DS"), &Z::nPit36PitDS, zalacznikKopii(URUCHOMPITDS, 0),
                        idZalacznika("PITDS", 0)));
    if (znany("PITWZ"))
        r.push_back(licznik(QStringLiteral("Pit/WZ"), &Z::nPit36PitWZ, zalacznikRoku("PITWZ", 0),
                            idZalacznika("PITWZ", 0)));
    // This identifier has the filer and the return digit but no closing zero: PITZ00 for the
    // taxpayer, PITZ10 for the spouse.
    r.push_back(flaga(
        QStringLiteral("Pit/Z"), &Z::lPit36PitZ, [](int k) { return URUCHOMPITZ(k, 0); },
        [](int k) { return QStringLiteral("PITZ") + cyfra(k) + QStringLiteral("0"); }));
    return r;
}

// The PIT/O and ORD-ZU of a person's PIT-36; in the joint layout those of
// the joint return.
std::vector<Rodzaj> pitOIOrdZuPit36(Uklad uklad)
{
    // Here the number given to the opener and the end of the identifier go together per return.
    // For PIT/O they are 1 and "1" under PIT-36, 2 and "2" under PIT-37, 3 and "3" under PIT-28, 4
    // and "10" under PIT-36L. For ORD-ZU the opener gets 2 here and the identifier ends in _36.
    return {
        licznik(
            QStringLiteral("Pit/O"), &Z::nPit36PitO, [](int k) { return URUCHOMPITO(k, 1, 0); },
            [](int k) { return QStringLiteral("PITO") + cyfra(k) + QStringLiteral("1"); },
            obrazPitO(uklad == Uklad::Oddzielny ? OBRAZ_FORMULARZ : OBRAZ_ZALACZNIK)),
        flaga(
            QStringLiteral("Ord-ZU"), &Z::lPit36OrdZU, [](int k) { return URUCHOMORDZU(k, 2); },
            [](int k) { return QStringLiteral("ORDZU") + cyfra(k) + QStringLiteral("_36"); }),
    };
}

// Appends an entry for each kind that person p has, in the order of the vector. The opener is
// copied into the entry and the identifier is computed at once, so the vector of kinds may be a
// temporary.
void dodajWpisy(std::vector<WpisStruktury> &wynik, const Z &z, int p, const std::vector<Rodzaj> &rodzaje)
{
    const int k = p - 1;
    for (const Rodzaj &r : rodzaje)
        if (r.jest(z, p))
            wynik.push_back(formularz(
                r.caption, r.obraz, [o = r.otworz, k] { return o(k); }, r.info(k)));
}

// The identifier is the tag followed by the filer, so the taxpayer's PIT-37 is PIT370 and the
// spouse's is PIT371.
WpisStruktury zwrot(const QString &caption, int obraz, bool (*otworz)(int), const char *tag, int k)
{
    return formularz(
        caption, obraz, [otworz, k] { return otworz(k); }, QString::fromLatin1(tag) + cyfra(k));
}

// In the joint layout the attachments are grouped by kind and then by person. If both have a
// PIT/B, the node Pit/B holds the taxpayer's entry PITB000 and the spouse's PITB100. In the other
// layouts person p's attachments stand directly beside the return.
WpisStruktury sekcjaPit36(const Z &z, Uklad uklad, int p)
{
    std::vector<WpisStruktury> zal;
    if (uklad == Uklad::Wspolny) {
        for (const Rodzaj &r : rodzajePit36(uklad)) {
            // Without this test a kind that neither person has would leave an empty group node.
            if (!r.jest(z, 1) && !r.jest(z, 2))
                continue;
            WpisStruktury grupa = MAKECHILD(r.caption, OBRAZ_GRUPA);
            if (r.jest(z, 1))
                ADDCHILD(grupa, formularz(
                                    PODATNIK, OBRAZ_PODATNIK, [o = r.otworz] { return o(0); }, r.info(0)));
            if (r.jest(z, 2))
                ADDCHILD(grupa, formularz(
                                    MALZONEK, OBRAZ_MALZONEK, [o = r.otworz] { return o(1); }, r.info(1)));
            zal.push_back(std::move(grupa));
        }
        // The joint return has one PIT/O and one ORD-ZU, kept under the taxpayer, hence the fixed
        // 1.
        dodajWpisy(zal, z, 1, pitOIOrdZuPit36(uklad));
    } else {
        dodajWpisy(zal, z, p, rodzajePit36(uklad));
        dodajWpisy(zal, z, p, pitOIOrdZuPit36(uklad));
    }
    const QString caption = QStringLiteral("Pit-36");
    return zwrotZZalacznikami(caption, zwrot(caption, OBRAZ_FORMULARZ, URUCHOMPIT36, "PIT36", p - 1),
                              std::move(zal));
}

// The joint layout calls this with p = 1, so the spouse's PIT/O and ORD-ZU flags for PIT-37 are
// not consulted there.
WpisStruktury sekcjaPit37(const Z &z, Uklad uklad, int p)
{
    const std::vector<Rodzaj> rodzaje{
        licznik(
            QStringLiteral("Pit/O"), &Z::nPit37PitO, [](int k) { return URUCHOMPITO(k, 2, 0); },
            [](int k) { return QStringLiteral("PITO") + cyfra(k) + QStringLiteral("2"); },
            obrazPitO(uklad == Uklad::Oddzielny ? OBRAZ_FORMULARZ : OBRAZ_ZALACZNIK)),
        flaga(
            QStringLiteral("Ord-ZU"), &Z::lPit37OrdZU, [](int k) { return URUCHOMORDZU(k, 4); },
            [](int k) { return QStringLiteral("ORDZU") + cyfra(k) + QStringLiteral("_37"); }),
    };
    std::vector<WpisStruktury> zal;
    dodajWpisy(zal, z, p, rodzaje);
    const QString caption = QStringLiteral("Pit-37");
    return zwrotZZalacznikami(caption, zwrot(caption, OBRAZ_FORMULARZ, URUCHOMPIT37, "PIT37", p - 1),
                              std::move(zal));
}

// The attachments of a person's PIT-36L. A PIT/O of the PIT-36L exists in
// the joint layout for the taxpayer only, as the set creates it.
std::vector<WpisStruktury> zalacznikiPit36L(const Z &z, Uklad uklad, int p)
{
    // The order differs from that of PIT-36: the PIT/O comes second, right after PIT/B, and PIT/BR
    // follows it.
    std::vector<Rodzaj> r{
        licznik(QStringLiteral("Pit/B"), &Z::nPit36LPitB, zalacznikKopii(URUCHOMPITB, 1),
                idZalacznika("PITB", 1)),
    };
    // The year's profile decides first whether a PIT-36L can have a PIT/O at all. The identifier
    // ends in 10, so the taxpayer's is PITO010.
    if (profil().pitODlaPit36L() && (uklad != Uklad::Wspolny || p == 1))
        r.push_back(licznik(
            QStringLiteral("Pit/O"), &Z::nPit36LPitO, [](int k) { return URUCHOMPITO(k, 4, 0); },
            [](int k) { return QStringLiteral("PITO") + cyfra(k) + QStringLiteral("10"); },
            obrazPitO(OBRAZ_ZALACZNIK)));
    r.push_back(licznik(QStringLiteral("Pit/BR"), &Z::nPit36LPitBR, zalacznikKopii(URUCHOMPITBR, 1),
                        idZalacznika("PITBR", 1)));
    // The opener gets 4 here, unlike the 0 or 1 passed under PIT-36, while the identifier follows
    // the common pattern: PITIP010 for the taxpayer.
    if (znany("PITIP"))
        r.push_back(flaga(
            QStringLiteral("Pit/IP"), &Z::lPit36LPitIP, [](int k) { return URUCHOMPITIP(k, 4); },
            idZalacznika("PITIP", 1)));
    r.push_back(licznik(QStringLiteral("Pit/MIT"), &Z::nPit36LPitMIT, zalacznikKopii(URUCHOMPITMIT, 1),
                        idZalacznika("PITMIT", 1)));
    r.push_back(licznik(QStringLiteral("Pit/DS"), &Z::nPit36LPitDS, zalacznikKopii(URUCHOMPITDS, 1),
                        idZalacznika("PITDS", 1)));
    if (znany("PITWZ"))
        r.push_back(licznik(QStringLiteral("Pit/WZ"), &Z::nPit36LPitWZ, zalacznikRoku("PITWZ", 1),
                            idZalacznika("PITWZ", 1)));
    // The last digit sets this PIT/Z apart from that of PIT-36: PITZ01 here against PITZ00 there.
    r.push_back(flaga(
        QStringLiteral("Pit/Z"), &Z::lPit36LPitZ, [](int k) { return URUCHOMPITZ(k, 1); },
        [](int k) { return QStringLiteral("PITZ") + cyfra(k) + QStringLiteral("1"); }));
    r.push_back(flaga(
        QStringLiteral("Ord-ZU"), &Z::lPit36LOrdZU, [](int k) { return URUCHOMORDZU(k, 3); },
        [](int k) { return QStringLiteral("ORDZU") + cyfra(k) + QStringLiteral("_36L"); }));
    std::vector<WpisStruktury> zal;
    dodajWpisy(zal, z, p, r);
    return zal;
}

// The attachments of a person's PIT-28. Its PIT/O, like every PIT/O of a
// joint set, exists for the taxpayer only.
std::vector<WpisStruktury> zalacznikiPit28(const Z &z, Uklad uklad, int p)
{
    const bool oddzielny = uklad == Uklad::Oddzielny;
    std::vector<Rodzaj> r;
    // Offered only if the year's profile has the form; PIT-28/B below is added without such a
    // test.
    if (znany("PIT28A"))
        r.push_back(licznik(
            QStringLiteral("Pit-28/A"), &Z::nPit28Pit28A,
            [](int k) {
                return uruchomZProfilu(QStringLiteral("PIT28A"), {Value(k), Value(0)});
            },
            [](int k) { return QStringLiteral("PIT28A") + cyfra(k) + QStringLiteral("0"); }));
    r.push_back(licznik(
        QStringLiteral("Pit-28/B"), &Z::nPit28Pit28B, [](int k) { return URUCHOMPIT28B(k, 0); },
        [](int k) { return QStringLiteral("PIT28B") + cyfra(k) + QStringLiteral("0"); }));
    if (uklad != Uklad::Wspolny || p == 1)
        r.push_back(licznik(
            QStringLiteral("Pit/O"), &Z::nPit28PitO, [](int k) { return URUCHOMPITO(k, 3, 0); },
            [](int k) { return QStringLiteral("PITO") + cyfra(k) + QStringLiteral("3"); },
            obrazPitO(OBRAZ_ZALACZNIK)));
    if (znany("PITWZR"))
        r.push_back(licznik(
            QStringLiteral("Pit/WZR"), &Z::nPit28PitWZR,
            [](int k) {
                return uruchomZProfilu(QStringLiteral("PITWZR"), {Value(k), Value(0)});
            },
            [](int k) { return QStringLiteral("PITWZR") + cyfra(k) + QStringLiteral("0"); }));
    // The ORD-ZU has the attachment picture only in the separate layout and outside 2018; in all
    // other cases it has the picture of a return.
    r.push_back(flaga(
        QStringLiteral("Ord-ZU"), &Z::lPit28OrdZU, [](int k) { return URUCHOMORDZU(k, 1); },
        [](int k) { return QStringLiteral("ORDZU") + cyfra(k) + QStringLiteral("_28"); },
        oddzielny && !rok2018() ? OBRAZ_ZALACZNIK : OBRAZ_FORMULARZ));
    std::vector<WpisStruktury> zal;
    dodajWpisy(zal, z, p, r);
    return zal;
}

// One person's PIT-36L or PIT-28, the former first.
struct SekcjaOsoby {
    // The parts are kept apart instead of being built into a node at once, because the joint
    // layout may have to place them under a person's node, with that person's picture.
    QString caption;
    bool (*otworz)(int) = nullptr;
    const char *tag = nullptr;
    std::vector<WpisStruktury> zalaczniki;
};

// A person gets at most one of the two: with both flags set, PIT-36L is shown and PIT-28 is not.
// No value means that the person has neither.
std::optional<SekcjaOsoby> sekcja36LLub28(const Z &z, Uklad uklad, int p)
{
    if (z.lPit36L[p])
        return SekcjaOsoby{QStringLiteral("Pit-36L"), URUCHOMPIT36L, "PIT36L", zalacznikiPit36L(z, uklad, p)};
    if (z.lPit28[p])
        return SekcjaOsoby{QStringLiteral("Pit-28"), URUCHOMPIT28, "PIT28", zalacznikiPit28(z, uklad, p)};
    return std::nullopt;
}

// Takes the section by value because its attachments are moved into the node.
WpisStruktury jakoSekcja(SekcjaOsoby s, int p)
{
    return zwrotZZalacznikami(s.caption, zwrot(s.caption, OBRAZ_FORMULARZ, s.otworz, s.tag, p - 1),
                              std::move(s.zalaczniki));
}

// The joint layout's PIT-36L and PIT-28. Neither is a joint return: each
// spouse files their own, and the set creates both spouses' forms. The
// taxpayer's alone stands as in the single layout; where the spouse has one
// too, a group node of the return holds a node or an entry per person, as
// for PIT-38.
void sekcje36LI28Wspolne(WpisStruktury &korzen, const Z &z)
{
    // If both file PIT-36L and only the taxpayer has a PIT/B, the group Pit-36L holds a taxpayer
    // node with the return and the PIT/B, and a spouse node with the return alone.
    std::optional<SekcjaOsoby> osoby[2] = {sekcja36LLub28(z, Uklad::Wspolny, 1),
                                           sekcja36LLub28(z, Uklad::Wspolny, 2)};
    // The outer loop runs over the returns, so PIT-36L comes before PIT-28 whoever files it. With
    // a PIT-28 of the taxpayer and a PIT-36L of the spouse, the spouse's group comes first.
    for (const char *tag : {"PIT36L", "PIT28"}) {
        std::vector<int> kto;
        for (int p = 1; p <= 2; ++p)
            if (osoby[p - 1] && qstrcmp(osoby[p - 1]->tag, tag) == 0)
                kto.push_back(p);
        if (kto.empty())
            continue;
        // Only the taxpayer alone takes this short form. A spouse alone still gets a group, which
        // shows whose return it is.
        if (kto == std::vector<int>{1}) {
            ADDCHILD(korzen, jakoSekcja(std::move(*osoby[0]), 1));
            continue;
        }
        // One person's attachment is enough to give both a node of their own, so that the two are
        // laid out alike.
        bool zalaczniki = false;
        for (int p : kto)
            zalaczniki = zalaczniki || !osoby[p - 1]->zalaczniki.empty();
        WpisStruktury grupa = MAKECHILD(osoby[kto.front() - 1]->caption, OBRAZ_GRUPA);
        for (int p : kto) {
            SekcjaOsoby &s = *osoby[p - 1];
            const QString &kim = p == 1 ? PODATNIK : MALZONEK;
            const int obraz = p == 1 ? OBRAZ_PODATNIK : OBRAZ_MALZONEK;
            if (!zalaczniki) {
                // Without attachments the person's name is the caption of the return's entry
                // itself, which saves one level.
                ADDCHILD(grupa, zwrot(kim, obraz, s.otworz, s.tag, p - 1));
                continue;
            }
            // The person's picture moves to the return's entry; the node above it has the group
            // picture.
            WpisStruktury osoba = MAKECHILD(kim, OBRAZ_GRUPA);
            ADDCHILD(osoba, zwrot(s.caption, obraz, s.otworz, s.tag, p - 1));
            for (WpisStruktury &w : s.zalaczniki)
                ADDCHILD(osoba, std::move(w));
            ADDCHILD(grupa, std::move(osoba));
        }
        ADDCHILD(korzen, std::move(grupa));
    }
}

// PIT-38, PIT-39 and DSF-1: a return with at most an ORD-ZU.
struct ZwrotZOrdZu {
    // One row describes a return completely: its flags in the set, its opener, and the code and
    // the identifier suffix of its ORD-ZU. A further return of this shape needs only another row.
    QString caption;
    const char *tag;
    Para<bool> Z::*flaga;
    Para<bool> Z::*ordZu;
    bool (*otworz)(int);
    int kodOrdZu;
    const char *sufiksOrdZu;
};

// The order of the rows is the order in the tree. DSF-1 comes last and only in years whose profile
// has it.
std::vector<ZwrotZOrdZu> zwrotyZOrdZu()
{
    std::vector<ZwrotZOrdZu> z{
        {QStringLiteral("Pit-38"), "PIT38", &Z::lPit38, &Z::lPit38OrdZU, URUCHOMPIT38, 5, "_38"},
        {QStringLiteral("Pit-39"), "PIT39", &Z::lPit39, &Z::lPit39OrdZU, URUCHOMPIT39, 6, "_39"},
    };
    if (znany("DSF1"))
        z.push_back({QStringLiteral("Dsf-1"), "DSF1", &Z::lDsf1, &Z::lDsf1OrdZU, URUCHOMDSF1, 7, "_DSF1"});
    return z;
}

WpisStruktury ordZu(const ZwrotZOrdZu &r, int k)
{
    // Copied into a local variable because the row may belong to a temporary vector that is gone
    // by the time the entry is clicked.
    const int kod = r.kodOrdZu;
    return formularz(
        QStringLiteral("Ord-ZU"), OBRAZ_ZALACZNIK, [k, kod] { return URUCHOMORDZU(k, kod); },
        QStringLiteral("ORDZU") + cyfra(k) + QString::fromLatin1(r.sufiksOrdZu));
}

// One person's return in the single or the separate layout; without an ORD-ZU it is a plain entry
// and not a group.
WpisStruktury sekcjaZOrdZu(const Z &z, const ZwrotZOrdZu &r, int p)
{
    std::vector<WpisStruktury> zal;
    if ((z.*r.ordZu)[p])
        zal.push_back(ordZu(r, p - 1));
    return zwrotZZalacznikami(r.caption, zwrot(r.caption, OBRAZ_FORMULARZ, r.otworz, r.tag, p - 1),
                              std::move(zal));
}

// The caller has checked that at least one person files the return, so the group is not empty.
WpisStruktury sekcjaZOrdZuWspolna(const Z &z, const ZwrotZOrdZu &r)
{
    WpisStruktury grupa = MAKECHILD(r.caption, OBRAZ_GRUPA);
    // An ORD-ZU of either person gives both a node. If only the spouse has one for PIT-38, the
    // taxpayer's node holds the return alone and the spouse's holds the return and the ORD-ZU.
    const bool zOrdZu = (z.*r.ordZu)[1] || (z.*r.ordZu)[2];
    for (int p = 1; p <= 2; ++p) {
        if (!(z.*r.flaga)[p])
            continue;
        const QString &kim = p == 1 ? PODATNIK : MALZONEK;
        const int obraz = p == 1 ? OBRAZ_PODATNIK : OBRAZ_MALZONEK;
        if (!zOrdZu) {
            ADDCHILD(grupa, zwrot(kim, obraz, r.otworz, r.tag, p - 1));
            continue;
        }
        WpisStruktury osoba = MAKECHILD(kim, OBRAZ_GRUPA);
        ADDCHILD(osoba, zwrot(r.caption, obraz, r.otworz, r.tag, p - 1));
        if ((z.*r.ordZu)[p])
            ADDCHILD(osoba, ordZu(r, p - 1));
        ADDCHILD(grupa, std::move(osoba));
    }
    return grupa;
}

// The number of a person's PIT/ZG copies in the set.
int ilePitZG(const Z &z, int p)
{
    // Counts the forms in the set itself, as no counter or flag is consulted for this attachment.
    return static_cast<int>(z.WybierzWszystkie(p, QStringLiteral("PITZG")).size());
}

// The opener gets 0 as its second argument however many copies there are; the identifier is
// PITZG00 for the taxpayer and PITZG10 for the spouse.
WpisStruktury pitZG(const QString &caption, int obraz, int k)
{
    return formularz(
        caption, obraz, [k] { return URUCHOMPITZG(k, 0); },
        QStringLiteral("PITZG") + cyfra(k) + QStringLiteral("0"));
}

WpisStruktury pitM(const QString &caption, int obraz, int k)
{
    return formularz(
        caption, obraz, [k] { return URUCHOMPITM(k); }, QStringLiteral("PITM") + cyfra(k));
}

// The callers test lPitD first, so a PIT-2K is shown only together with a PIT/D. With the suffix
// "0" the identifiers are PITD0 and PIT2K0; the separate layout passes an empty suffix, which
// gives PITD and PIT2K.
void pitDI2K(WpisStruktury &rodzic, const Z &z, const QString &sufiks)
{
    ADDCHILD(rodzic, formularz(
                         QStringLiteral("Pit/D"), OBRAZ_FORMULARZ, [] { return URUCHOMPITD(); },
                         QStringLiteral("PITD") + sufiks));
    if (z.lPit2K)
        ADDCHILD(rodzic, formularz(
                             QStringLiteral("Pit-2K"), OBRAZ_FORMULARZ, [] { return URUCHOMPIT2K(); },
                             QStringLiteral("PIT2K") + sufiks));
}

// Called for nSklada 1 and 2. The order of the blocks is the order of the tree: PIT-36 or PIT-37,
// the returns with an ORD-ZU, PIT-36L or PIT-28, PIT/D, PIT/ZG and PIT/M.
void ukladPojedynczyLubWspolny(WpisStruktury &korzen, const Z &z)
{
    const Uklad uklad = z.nSklada == 2 ? Uklad::Wspolny : Uklad::Pojedynczy;
    const bool wspolny = uklad == Uklad::Wspolny;
    // PIT-36 excludes PIT-37: with both flags set only the former is shown.
    if (z.lPit36[1])
        ADDCHILD(korzen, sekcjaPit36(z, uklad, 1));
    else if (z.lPit37[1])
        ADDCHILD(korzen, sekcjaPit37(z, uklad, 1));
    for (const ZwrotZOrdZu &r : zwrotyZOrdZu()) {
        // In the joint layout a return filed by the spouse alone is shown too; in the single
        // layout only the taxpayer's flag counts.
        if (wspolny && ((z.*r.flaga)[1] || (z.*r.flaga)[2]))
            ADDCHILD(korzen, sekcjaZOrdZuWspolna(z, r));
        else if (!wspolny && (z.*r.flaga)[1])
            ADDCHILD(korzen, sekcjaZOrdZu(z, r, 1));
    }
    if (wspolny) {
        sekcje36LI28Wspolne(korzen, z);
    } else if (auto s = sekcja36LLub28(z, uklad, 1)) {
        ADDCHILD(korzen, jakoSekcja(std::move(*s), 1));
    }
    // In these layouts the PIT/D hangs on the root, and nPitDKogo is not consulted.
    if (z.lPitD)
        pitDI2K(korzen, z, QStringLiteral("0"));
    // The spouse's copies count as 0 in the single layout, so forms left over for the second
    // person do not show.
    const int zg1 = ilePitZG(z, 1), zg2 = wspolny ? ilePitZG(z, 2) : 0;
    if (!wspolny && zg1 > 0) {
        ADDCHILD(korzen, pitZG(QStringLiteral("Pit/ZG"), OBRAZ_FORMULARZ, 0));
    } else if (wspolny && (zg1 > 0 || zg2 > 0)) {
        // A joint set gets a group even if only one person has a PIT/ZG, so that the entry names
        // its owner.
        WpisStruktury grupa = MAKECHILD(QStringLiteral("Pit/ZG"), OBRAZ_GRUPA);
        if (zg1 > 0)
            ADDCHILD(grupa, pitZG(PODATNIK, OBRAZ_PODATNIK, 0));
        if (zg2 > 0)
            ADDCHILD(grupa, pitZG(MALZONEK, OBRAZ_MALZONEK, 1));
        ADDCHILD(korzen, std::move(grupa));
    }
    if (!wspolny && z.lPitM[1]) {
        ADDCHILD(korzen, pitM(QStringLiteral("Pit/M"), OBRAZ_FORMULARZ, 0));
    } else if (wspolny && (z.lPitM[1] || z.lPitM[2])) {
        WpisStruktury grupa = MAKECHILD(QStringLiteral("Pit/M"), OBRAZ_GRUPA);
        if (z.lPitM[1])
            ADDCHILD(grupa, pitM(PODATNIK, OBRAZ_PODATNIK, 0));
        if (z.lPitM[2])
            ADDCHILD(grupa, pitM(MALZONEK, OBRAZ_MALZONEK, 1));
        ADDCHILD(korzen, std::move(grupa));
    }
}

// Gives both persons a node in any case, even one without returns, and puts everything of that
// person below it.
void ukladOddzielny(WpisStruktury &korzen, const Z &z)
{
    for (int p = 1; p <= 2; ++p) {
        const int k = p - 1;
        WpisStruktury osoba = MAKECHILD(p == 1 ? PODATNIK : MALZONEK, OBRAZ_GRUPA);
        if (z.lPit36[p])
            ADDCHILD(osoba, sekcjaPit36(z, Uklad::Oddzielny, p));
        else if (z.lPit37[p])
            ADDCHILD(osoba, sekcjaPit37(z, Uklad::Oddzielny, p));
        for (const ZwrotZOrdZu &r : zwrotyZOrdZu())
            if ((z.*r.flaga)[p])
                ADDCHILD(osoba, sekcjaZOrdZu(z, r, p));
        if (auto s = sekcja36LLub28(z, Uklad::Oddzielny, p))
            ADDCHILD(osoba, jakoSekcja(std::move(*s), p));
        // nPitDKogo holds 1 or 2 for the person whose node gets the PIT/D and the PIT-2K.
        if (z.lPitD && z.nPitDKogo == p)
            pitDI2K(osoba, z, QString());
        if (ilePitZG(z, p) > 0)
            ADDCHILD(osoba, pitZG(QStringLiteral("Pit/ZG"), OBRAZ_FORMULARZ, k));
        if (z.lPitM[p])
            ADDCHILD(osoba, pitM(QStringLiteral("Pit/M"), OBRAZ_FORMULARZ, k));
        ADDCHILD(korzen, std::move(osoba));
    }
}

} // namespace

// Only reads the set and builds a fresh structure; changing the tree is left to the controller.
// The root has no caption, so its children become the top level of the tree.
WpisStruktury strukturaMenu(const FormularzZestawienie &z)
{
    WpisStruktury korzen;
    if (z.nSklada == 1 || z.nSklada == 2)
        ukladPojedynczyLubWspolny(korzen, z);
    else
        ukladOddzielny(korzen, z);
    return korzen;
}

} // namespace kl
