// The accounting program: its start-up hooks, then MAIN with the arguments.
#include "accounting/shell/start/MAIN.h"
#include "accounting/shell/start/HakiProgramu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication aplikacja(argc, argv);
    kl::wertola::ERRORSYS();
    kl::wertola::DBESYS();
    kl::wertola::APPSYS();
    kl::wertola::zainstalujAPPQUIT();
    QStringList argumenty = QCoreApplication::arguments();
    argumenty.removeFirst();
    return kl::wertola::MAIN(argumenty);
}
