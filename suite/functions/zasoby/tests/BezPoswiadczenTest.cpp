#include "suite/functions/zasoby/BezPoswiadczen.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(UkryciePoswiadczenTest, APasswordInTheSourceNeverShows)
{
    struct Przypadek {
        const char *zrodlo;
        const char *slad;
    };
    for (const Przypadek &p : {
             Przypadek{"ftp://jan:tajne@serwer.pl/firmy/abc", "ftp://jan:***@serwer.pl/firmy/abc"},
             // A password with "@" and ":" in it.
             Przypadek{"ftp://jan:ta@j:ne@serwer.pl:21/a", "ftp://jan:***@serwer.pl:21/a"},
             Przypadek{"ftp://jan@serwer.pl/a", "ftp://jan@serwer.pl/a"},
             Przypadek{"ftp://serwer.pl:21/a@b", "ftp://serwer.pl:21/a@b"},
             Przypadek{"/home/biuro/firma", "/home/biuro/firma"},
             Przypadek{"/home/biuro/firma.zip", "/home/biuro/firma.zip"},
         }) {
        EXPECT_EQ(bezPoswiadczen(QString::fromUtf8(p.zrodlo)), QString::fromUtf8(p.slad)) << p.zrodlo;
    }
}
