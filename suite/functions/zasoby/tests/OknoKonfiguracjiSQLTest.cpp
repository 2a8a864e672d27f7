#include "suite/functions/zasoby/OknoKonfiguracjiSQL.h"

#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(OknoKonfiguracjiSQL, StoresTheConnectionButNeverAPassword)
{
    QTemporaryDir katalog;
    ScriptedDialogs dialogi;
    SQLMANAGER::plikUstawien() = katalog.filePath(QStringLiteral("Serwer/Ustawienia.ini"));

    QPointer<OknoKonfiguracjiSQL> okno = new OknoKonfiguracjiSQL;
    EXPECT_TRUE(okno->isVisible());
    okno->polaczenie()->setText(QStringLiteral("host=serwer dbname=firma user=ala password=tajne"));
    okno->findChild<QPushButton *>(QStringLiteral("Zapisz"))->click();
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
    EXPECT_FALSE(SQLMANAGER().isSQLConfigured());
    okno->polaczenie()->setText(QStringLiteral("postgresql://ala:tajne@serwer/firma"));
    EXPECT_FALSE(okno->zapisz());

    okno->polaczenie()->setText(QStringLiteral("host=serwer dbname=firma user=ala"));
    okno->lokalny()->setChecked(true);
    okno->findChild<QPushButton *>(QStringLiteral("Zapisz"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull()) << "a stored configuration closes the window";
    const SQLMANAGER m;
    EXPECT_TRUE(m.isSQLConfigured());
    EXPECT_TRUE(m.IsSQLConfiguredOnLocalServer());

    // Opened again, it shows what is stored.
    okno = new OknoKonfiguracjiSQL;
    EXPECT_EQ(okno->polaczenie()->text(), QStringLiteral("host=serwer dbname=firma user=ala"));
    EXPECT_TRUE(okno->lokalny()->isChecked());
    okno->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SQLMANAGER::plikUstawien().clear();
}

TEST(OknoKonfiguracjiSQL, PasswordsAreRecognisedInBothForms)
{
    EXPECT_TRUE(OknoKonfiguracjiSQL::zawieraHaslo(QStringLiteral("password=x host=a")));
    EXPECT_TRUE(OknoKonfiguracjiSQL::zawieraHaslo(QStringLiteral("host=a PASSWORD = x")));
    EXPECT_TRUE(OknoKonfiguracjiSQL::zawieraHaslo(QStringLiteral("postgres://u:p@h/db")));
    EXPECT_FALSE(OknoKonfiguracjiSQL::zawieraHaslo(QStringLiteral("postgres://u@h/db")));
    EXPECT_FALSE(OknoKonfiguracjiSQL::zawieraHaslo(QStringLiteral("host=a user=passwordless")));
}

} // namespace
} // namespace kl
