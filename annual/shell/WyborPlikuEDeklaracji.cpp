/*
 * Asks the user where to save an e-declaration and registers that question with EDeklaracja as its
 * file chooser. The result is only a path; nothing is written here.
 */
#include "annual/shell/WyborPlikuEDeklaracji.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace kl {

QString wybierzPlikEDeklaracji(const QString &proponowana)
{
    // Widgets need a QApplication, so without one the answer is empty, just as after a cancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    const QString biezacy = QDir::currentPath();
    QFileDialog dialog(GOkno().okno.data(), QStringLiteral("Zapis e-deklaracji"), QString(),
                       QStringLiteral("Plik XML (*.xml)"));
    dialog.setObjectName(QStringLiteral("ZapisEDeklaracji"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // The e-declaration asks its own question about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proponowana);
    QString wynik;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        wynik = dialog.selectedFiles().front();
    // The dialog can move the process's current folder while the user browses, so it is put back
    // after a cancel as well.
    QDir::setCurrent(biezacy);
    return wynik;
}

void zainstalujWyborPlikuEDeklaracji()
{
    EDeklaracja::ustawWyborPliku(wybierzPlikEDeklaracji);
}

} // namespace kl
