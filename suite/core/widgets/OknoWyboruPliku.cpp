/*
 * Runs one modal file dialog for saving or opening and returns the first chosen path.
 */
#include "suite/core/widgets/OknoWyboruPliku.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace kl {

std::optional<QString> OknoWyboruPliku(QWidget *rodzic, const QString &tytul, const QString &proponowana,
                                       bool zapis, const QString &rozszerzenie, const QStringList &filtry)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    // The working directory belongs to the whole process and may change while the dialog is open,
    // so it is put back below after cancelling too.
    const QString biezacy = QDir::currentPath();
    QFileDialog dialog(rodzic, tytul, QString(), filtry.join(QStringLiteral(";;")));
    dialog.setDefaultSuffix(rozszerzenie);
    dialog.setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening requires an existing file.
    dialog.setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!proponowana.isEmpty())
        dialog.selectFile(proponowana);
    std::optional<QString> wynik;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        wynik = dialog.selectedFiles().front();
    QDir::setCurrent(biezacy);
    return wynik;
}

} // namespace kl
