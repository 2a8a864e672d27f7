/*
 * Builds and closes the modal window that a record's editor fills with its fields. An editor calls
 * pole() for each text field, then dodajPrzyciski(), and shows the window itself; closing only
 * hides it, and the destructor deletes it.
 */
#include "accounting/company/OknoEdycjiDanych.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kl::wertola {

OknoEdycjiDanych::OknoEdycjiDanych(const QString &tytul)
{
    // Qt cannot make widgets without a QApplication. The cast also fails for a console
    // application, and m_okno then stays null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_okno = new QWidget(nullptr, Qt::Dialog);
    m_okno->setWindowModality(Qt::ApplicationModal);
    m_okno->setWindowTitle(tytul);
    m_okno->setMinimumWidth(460);
    m_pion = new QVBoxLayout(m_okno);
    m_uklad = new QFormLayout;
    m_pion->addLayout(m_uklad);
}

OknoEdycjiDanych::~OknoEdycjiDanych()
{
    // Deleting the window takes its layouts and fields along. The QPointer is null if the window
    // has already gone, and deleting null does nothing.
    delete m_okno.data();
}

QWidget *OknoEdycjiDanych::okno() const
{
    return m_okno;
}

int OknoEdycjiDanych::status() const
{
    // Only visibility counts, so a window closed by its title bar also gives 0, as does one not
    // shown yet.
    return m_okno && m_okno->isVisible() ? 1 : 0;
}

void OknoEdycjiDanych::anuluj()
{
    zamknij();
}

// Needs the window: m_uklad is null without it. The added row gives the field to the form, so
// nobody else deletes it.
QLineEdit *OknoEdycjiDanych::pole(const QString &etykieta, int dlugosc)
{
    auto *p = new QLineEdit;
    p->setMaxLength(dlugosc);
    m_uklad->addRow(etykieta, p);
    return p;
}

void OknoEdycjiDanych::dodajPrzyciski(std::function<void()> zapis)
{
    auto *przyciski = new QDialogButtonBox;
    QPushButton *zapiszP = przyciski->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    QPushButton *anulujP = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    zapiszP->setDefault(true);
    m_pion->addWidget(przyciski);
    // With the window as context the connections end when it is deleted, so the captured editor is
    // not called afterwards.
    QObject::connect(zapiszP, &QPushButton::clicked, m_okno, std::move(zapis));
    QObject::connect(anulujP, &QPushButton::clicked, m_okno, [this] { anuluj(); });
}

void OknoEdycjiDanych::zapisano()
{
    // Set before the hide, so that code resumed by the end of the modal loop already sees the
    // result.
    m_zapisane = true;
    zamknij();
}

void OknoEdycjiDanych::zamknij()
{
    // Hidden, not deleted: this may run inside a click of its own button.
    // The modal loop ends on the hide; the object deletes the window.
    if (m_okno)
        m_okno->hide();
}

} // namespace kl::wertola
