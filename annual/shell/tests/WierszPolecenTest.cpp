#include "annual/shell/WierszPolecen.h"
#include "suite/core/Diagnostyka.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString t(const std::optional<QString> &w)
{
    return w ? *w : QStringLiteral("<brak>");
}

} // namespace

TEST(WierszPolecen, ArgumentsAreReadByTheGrammar)
{
    struct Przypadek {
        QStringList argumenty;
        QString plik;
        QString katalogProgramu;
        QString firma;
        QString uid;
    };
    const QString brak = QStringLiteral("<brak>");
    const Przypadek przypadki[] = {
        {{}, {}, brak, {}, brak},
        {{"zeznanie.pit"}, "zeznanie.pit", brak, {}, brak},
        {{"/opt/kalmir", "zeznanie.pit"}, "zeznanie.pit", "/opt/kalmir", {}, brak},
        // Three bare arguments: the second is the folder, the third the file.
        {{"a.pit", "/opt/kalmir", "b.pit"}, "b.pit", "/opt/kalmir", {}, brak},
        // A folder followed by "-d": "-d" is the file.
        {{"/opt/kalmir", "-d"}, "-d", "/opt/kalmir", {}, brak},
        {{"-d", "a.pit"}, "a.pit", brak, {}, brak},
        {{"-f", "/firma", "-wluid", "77_1"}, {}, brak, "/firma", "77_1"},
        {{"-f"}, {}, brak, {}, brak},
        {{"-wluid", ""}, {}, brak, {}, ""},
        // A value-taking switch takes the next argument whatever it is.
        {{"-f", "-wluid", "x.pit"}, "x.pit", brak, "-wluid", brak},
        {{"-f", "/a", "-f", "/b"}, {}, brak, "/b", brak},
        // Upper case and unknown switches are file names.
        {{"-F", "/firma", "-x"}, "-x", "/firma", {}, brak},
        {{"-WLUID"}, "-WLUID", brak, {}, brak},
        // A switch at the end takes nothing and ends the reading.
        {{"-f", "/x", "-wluid"}, {}, brak, "/x", brak},
        // A bare argument before exactly one more: even a switch is the file.
        {{"a.pit", "b.pit", "c.pit", "-wluid"}, "-wluid", "c.pit", {}, brak},
    };
    for (const Przypadek &p : przypadki) {
        const WierszPolecen w = WierszPolecen::rozbierz(p.argumenty);
        const std::string opis = p.argumenty.join(' ').toStdString();
        EXPECT_EQ(w.cFile, p.plik) << opis;
        EXPECT_EQ(t(w.KatalogProgramu), p.katalogProgramu) << opis;
        EXPECT_EQ(w.cKatalogZDanymiFirmy, p.firma) << opis;
        EXPECT_EQ(t(w.cWLUID), p.uid) << opis;
    }
}

TEST(WierszPolecen, PartnerSwitchesAndTheirTraceLines)
{
    DIAGNOSTYKA().wyczysc();
    const QStringList a = {"-wlwimie", "Jan", "-wlwnazwisko", "Kowalski", "-wlwnip", "1234563218", "-wlwpesel",
                           "44051401359", "-wluid", "12"};
    WierszPolecen w = WierszPolecen::rozbierz(a);
    EXPECT_EQ(t(w.cWLWspolnikImie), "Jan");
    EXPECT_EQ(t(w.cWLWspolnikNazwisko), "Kowalski");
    EXPECT_EQ(t(w.cWLWspolnikNIP), "1234563218");
    EXPECT_EQ(t(w.cWLWspolnikPESEL), "44051401359");
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty()) << "no trace while diagnostics are off";

    DIAGNOSTYKA().wlacz(true);
    w = WierszPolecen::rozbierz({"-f", "/firma", "-wluid", "12"});
    DIAGNOSTYKA().wlacz(false);
    EXPECT_EQ(DIAGNOSTYKA().linie(), (QStringList{"cKatalogZDanymiFirmy: /firma", "cWLUID: 12"}));
    DIAGNOSTYKA().wyczysc();
}
