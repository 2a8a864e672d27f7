/*
 * Tests the save dialog for e-declarations by answering it from a timer while the call under test
 * is blocked in the modal dialog.
 */
#include "annual/shell/WyborPlikuEDeklaracji.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;

TEST(WyborPlikuEDeklaracji, TheSaveDialogProposesTheNameAndKeepsTheCurrentFolder)
{
    QTemporaryDir katalog;
    const QString biezacy = QDir::currentPath();
    QString tytul, filtr, rozszerzenie, proponowana;
    const auto odpowiedz = [&](bool przyjmij) {
        // The timer is started before the dialog exists and fires inside the dialog's own event
        // loop. The choice is captured by value, because odpowiedz has already returned by then.
        QTimer::singleShot(0, [&, przyjmij] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            tytul = d->windowTitle();
            filtr = d->nameFilters().join(';');
            rozszerzenie = d->defaultSuffix();
            // The proposed name is read before selectFile below replaces it.
            proponowana = d->selectedFiles().value(0);
            if (!przyjmij) {
                d->reject();
                return;
            }
            d->setDirectory(katalog.path());
            d->selectFile(katalog.filePath(QStringLiteral("dsf1.xml")));
            // QFileDialog::accept is protected, so the slot is invoked by name.
            QMetaObject::invokeMethod(d, "accept");
        });
    };
    odpowiedz(true);
    EXPECT_EQ(wybierzPlikEDeklaracji(QStringLiteral("DSF-1 (2) Kowalski")), katalog.filePath(QStringLiteral("dsf1.xml")));
    EXPECT_EQ(tytul, QStringLiteral("Zapis e-deklaracji"));
    EXPECT_EQ(filtr, QStringLiteral("Plik XML (*.xml)"));
    EXPECT_EQ(rozszerzenie, QStringLiteral("xml"));
    EXPECT_TRUE(proponowana.contains(QStringLiteral("DSF-1 (2) Kowalski"))) << proponowana.toStdString();
    EXPECT_EQ(QDir::currentPath(), biezacy);

    // Rejecting the dialog must give an empty path.
    odpowiedz(false);
    EXPECT_TRUE(wybierzPlikEDeklaracji(QStringLiteral("x")).isEmpty()) << "cancelled";
}
