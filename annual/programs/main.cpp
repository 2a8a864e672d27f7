// The annual program of one tax year: its year's profile over the shared
// model and shell.
#include "annual/profile/YearProfile.h"
#include "annual/shell/MAIN.h"
#include "annual/shell/startup/HakiProgramu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication aplikacja(argc, argv);
    auto profil = kl::YearProfile::dlaRoku(KL_ROK);
    profil->zamroz();
    kl::zainstalujProfil(profil);
    kl::ERRORSYS();
    kl::DBESYS();
    kl::APPSYS();
    // The start-up benchmark: end as soon as the main window is shown.
    if (qEnvironmentVariableIsSet("KL_KONIEC_PO_STARCIE"))
        kl::ustawZamiastPetli([](kl::Okno &) { QCoreApplication::processEvents(); });
    QStringList argumenty = QCoreApplication::arguments();
    argumenty.removeFirst();
    kl::MAIN(argumenty);
    return 0;
}
