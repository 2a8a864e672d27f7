/*
 * Keeps a multi-line text in two forms: the string exactly as it was set, and a copy with plain LF
 * line ends that the editor displays. The read-only state decides which of the two is read back.
 * Position and size are stored in logical units, and a change to either goes through one placing
 * step. The widget starts hidden, so create must be called before it appears.
 */
#include "suite/core/widgets/POLEOPISU.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

namespace kl::rdzen {

POLEOPISU::POLEOPISU(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, bool przewijaniePoziome,
                     bool przewijaniePionowe)
    : QPlainTextEdit(rodzic), m_pozycja(pozycja), m_rozmiar(rozmiar)
{
    setLineWrapMode(przewijaniePoziome ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(przewijaniePoziome ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(przewijaniePionowe ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    hide();
    umiesc();
}

void POLEOPISU::umiesc()
{
    umiescSkalowanyOdDolu(this, m_pozycja, m_rozmiar);
}

void POLEOPISU::editable(bool tak)
{
    setReadOnly(!tak);
    // Has to follow setReadOnly, which sets interaction flags of its own; this adds selecting with
    // the keyboard to a read-only field.
    setTextInteractionFlags(tak ? Qt::TextEditorInteraction
                                : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void POLEOPISU::border(bool tak)
{
    m_ramka = tak;
    setFrameShape(tak ? QFrame::StyledPanel : QFrame::NoFrame);
    // Without a border the field reads as part of its window.
    viewport()->setAutoFillBackground(tak);
}

POLEOPISU &POLEOPISU::create()
{
    show();
    return *this;
}

void POLEOPISU::setPos(QPointF pozycja)
{
    m_pozycja = pozycja;
    umiesc();
}

void POLEOPISU::setSize(QSizeF rozmiar)
{
    m_rozmiar = rozmiar;
    umiesc();
}

void POLEOPISU::ustawDana(const QString &tekst)
{
    m_dana = tekst;
    QString widoczny = tekst;
    // The pair goes first: if lone CRs were replaced before it, "a\r\nb" would turn into "a\n\nb"
    // and gain an empty line.
    widoczny.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    widoczny.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(widoczny);
}

QString POLEOPISU::PobierzDana() const
{
    // A user's edit comes back with the line ends the programs write.
    if (isReadOnly())
        return m_dana;
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace kl::rdzen
