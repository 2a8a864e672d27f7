/*
 * Builds the archive window and hands back pointers to the parts its callers need. Only the file
 * chooser is wired here, as it works the same for both callers apart from doZapisu. The parts
 * belong to the window and live as long as it does.
 */
#include "suite/application/archiwa/OknoPlikuArchiwum.h"

#include "suite/core/widgets/OknoWyboruPliku.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

OknoPlikuArchiwum OknoPlikuArchiwum::zbuduj(const QString &tytul, const QString &opis,
                                            const QString &etykietaPliku, const QString &etykietaHasla,
                                            const QString &nazwaAkcji, bool doZapisu)
{
    OknoPlikuArchiwum o;
    // Without a parent nothing else frees the window, so that falls to the caller.
    auto *okno = new QWidget(nullptr, Qt::Dialog);
    // Blocks the program's other windows while shown, although show itself returns at once.
    okno->setWindowModality(Qt::ApplicationModal);
    okno->setWindowTitle(tytul);
    auto *uklad = new QVBoxLayout(okno);
    if (!opis.isEmpty())
        uklad->addWidget(new QLabel(opis, okno));
    uklad->addWidget(new QLabel(etykietaPliku, okno));
    // Created without a parent; addLayout below hands it to the window's layout.
    auto *wiersz = new QHBoxLayout;
    auto *plik = new QLineEdit(okno);
    plik->setObjectName(QStringLiteral("plik"));
    auto *wybierz = new QPushButton(QStringLiteral("Wybierz..."), okno);
    wiersz->addWidget(plik);
    wiersz->addWidget(wybierz);
    uklad->addLayout(wiersz);
    uklad->addWidget(new QLabel(etykietaHasla, okno));
    auto *haslo = new QLineEdit(okno);
    haslo->setObjectName(QStringLiteral("haslo"));
    haslo->setEchoMode(QLineEdit::Password);
    uklad->addWidget(haslo);
    auto *przyciski = new QHBoxLayout;
    auto *akcja = new QPushButton(nazwaAkcji, okno);
    // The object name is the caption itself, such as "Wykonaj", so a changed caption also changes
    // the name the button is found by.
    akcja->setObjectName(nazwaAkcji);
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), okno);
    anuluj->setObjectName(QStringLiteral("Anuluj"));
    przyciski->addStretch();
    przyciski->addWidget(akcja);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    // The window is the connection's context, so the captured pointers are not used after it is
    // gone. When no file is chosen, the typed path stays.
    QObject::connect(wybierz, &QPushButton::clicked, okno, [okno, plik, tytul, doZapisu] {
        if (const auto p = OknoWyboruPliku(okno, tytul, plik->text(), doZapisu, QStringLiteral("zip"),
                                           {QStringLiteral("Archiwum (*.zip *.7z)")}))
            plik->setText(*p);
    });
    o.okno = okno;
    o.plik = plik;
    o.haslo = haslo;
    o.akcja = akcja;
    o.anuluj = anuluj;
    return o;
}

} // namespace kl
