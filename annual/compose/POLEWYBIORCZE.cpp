#include "annual/compose/POLEWYBIORCZE.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace kl {

POLEWYBIORCZE::POLEWYBIORCZE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, const QString &znaki)
    : QLineEdit(rodzic), m_znaki(znaki)
{
    umiesc(this, pozycja, rozmiar);
    QString klasa;
    for (const QChar c : znaki)
        klasa += QRegularExpression::escape(QString(c));
    // No characters given: nothing restricts the text.
    if (!klasa.isEmpty())
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^[") + klasa + QStringLiteral("]*$")), this));
}

POLEWYBIORCZE &POLEWYBIORCZE::create()
{
    show();
    return *this;
}

Value POLEWYBIORCZE::pobierzDana() const
{
    return text();
}

void POLEWYBIORCZE::ustawDana(const Value &wartosc)
{
    // A value with characters the field does not take is kept to those it does.
    QString t;
    for (const QChar c : wartosc.text())
        if (m_znaki.isEmpty() || m_znaki.contains(c))
            t += c;
    setText(t);
}

} // namespace kl
