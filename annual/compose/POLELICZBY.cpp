/*
 * Edits a number as text and hands it over as a Decimal. The validator limits typing but lets
 * unfinished input such as "-" or "12," through, and pobierzDana settles that when the value is
 * read.
 */
#include "annual/compose/POLELICZBY.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace kl {

POLELICZBY::POLELICZBY(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int miejscaPoPrzecinku)
    : QLineEdit(rodzic), m_miejsca(std::max(0, miejscaPoPrzecinku))
{
    umiesc(this, pozycja, rozmiar);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With two decimals "12,5" passes and "12,345" is refused; with none, no separator can be
    // typed.
    const QString ulamek = m_miejsca > 0 ? QStringLiteral("([.,]\\d{0,%1})?").arg(m_miejsca) : QString();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^-?\\d*") + ulamek + QStringLiteral("$")), this));
}

POLELICZBY &POLELICZBY::create()
{
    show();
    return *this;
}

Value POLELICZBY::pobierzDana() const
{
    QString t = text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t == QStringLiteral("-"))
        return Decimal();
    // "12," has become "12." by now and is read as 12.
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return Decimal::parse(QStringView(t)).value_or(Decimal());
}

void POLELICZBY::ustawDana(const Value &wartosc)
{
    setText(wartosc.number().toString(m_miejsca));
}

} // namespace kl
