/*
 * Runs a wizard's pages one at a time inside the window's drawing area. A page method starts with
 * ustawID, which files and clears the page before, then collects lines, answers and fields; utworz
 * turns them into controls, restores what was filed earlier and records the visit. Going forward
 * files the answers and runs the page's block, while going back reruns the page method kept in the
 * history. Filed answers and the history outlive the pages, whereas zdejmij resets the rest of the
 * page's state. Key presses reach the page through an event filter on its controls and the drawing
 * area.
 */
#include "annual/compose/KrokKreatora.h"

#include "annual/compose/Kreator.h"
#include "annual/compose/PoleKreatora.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace kl {

namespace {

// Where the page begins under the heading band, and the height of a line.
constexpr int GoraStrony = 66;
constexpr int WysokoscLinii = 16;
constexpr int WysokoscOdpowiedzi = 24;

// The value of a control of the kinds the pages use.
Value wartosc(QWidget *w)
{
    if (!w)
        return {};
    // Tested before the Qt kinds, so that such a control answers for itself even if it is also one
    // of them. ustaw must keep the same order, or a value would be read one way and written
    // another.
    if (auto *p = dynamic_cast<PoleKreatora *>(w))
        return p->pobierzDana();
    if (auto *p = qobject_cast<QCheckBox *>(w))
        return p->isChecked();
    if (auto *p = qobject_cast<QDateEdit *>(w))
        return p->date();
    if (auto *p = qobject_cast<QSpinBox *>(w))
        return p->value();
    // The number passes through text with the box's own count of decimals, so 0.1 shown with two
    // decimals is parsed from "0.10" and carries no binary remainder.
    if (auto *p = qobject_cast<QDoubleSpinBox *>(w))
        return Decimal::parse(QString::number(p->value(), 'f', p->decimals())).value_or(Decimal());
    if (auto *p = qobject_cast<QLineEdit *>(w))
        return p->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    // Rows are filed from 1, and no selection, index -1, becomes 0. ustaw takes the 1 off again,
    // so both come back as they were.
    if (auto *p = qobject_cast<QComboBox *>(w))
        return p->currentIndex() + 1;
    if (auto *p = qobject_cast<QLabel *>(w))
        return p->text();
    return {};
}

void ustaw(QWidget *w, const Value &v)
{
    // An undefined value leaves the control as the wizard set it up.
    if (!w || v.isUndefined())
        return;
    if (auto *p = dynamic_cast<PoleKreatora *>(w))
        p->ustawDana(v);
    else if (auto *p = qobject_cast<QCheckBox *>(w))
        p->setChecked(v.logical());
    else if (auto *p = qobject_cast<QDateEdit *>(w))
        p->setDate(v.date());
    else if (auto *p = qobject_cast<QSpinBox *>(w))
        p->setValue(int(v.number().toInt64()));
    else if (auto *p = qobject_cast<QDoubleSpinBox *>(w))
        p->setValue(v.number().toString().toDouble());
    else if (auto *p = qobject_cast<QLineEdit *>(w))
        p->setText(v.text());
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(v.text());
    else if (auto *p = qobject_cast<QComboBox *>(w))
        p->setCurrentIndex(int(v.number().toInt64()) - 1);
    else if (auto *p = qobject_cast<QLabel *>(w))
        p->setText(v.text());
}

// The lines are as long as the window is wide, in the small face of the
// suite's dialogs.
QFont czcionkaLinii()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

// The key a caption marks with "&", as a key code; 0 when it marks none.
int klawiszPodpisu(const QString &podpis)
{
    const qsizetype i = podpis.indexOf(QLatin1Char('&'));
    // An "&" at the very end has no letter after it and marks nothing.
    if (i < 0 || i + 1 >= podpis.size())
        return 0;
    // "&Nie" and "&nie" both give the code of N, 78.
    return podpis.at(i + 1).toUpper().unicode();
}

} // namespace

KrokKreatora::KrokKreatora(Kreator &kreator) : m_kreator(kreator) {}

KrokKreatora::~KrokKreatora() = default;

KrokKreatora::Pole KrokKreatora::pole(QWidget *kontrolka, Odczyt odczyt, Zapis zapis)
{
    Pole p;
    p.kontrolka = kontrolka;
    // The default reader and writer watch the control: once it is deleted they see null, and
    // reading gives no value while writing does nothing. A reader or writer passed in must look
    // after its own pointers.
    QPointer<QWidget> w(kontrolka);
    p.odczyt = odczyt ? std::move(odczyt) : Odczyt([w] { return wartosc(w); });
    p.zapis = zapis ? std::move(zapis) : Zapis([w](const Value &v) { ustaw(w, v); });
    return p;
}

KrokKreatora::Pole KrokKreatora::pole(PoleZwijane &zwijane)
{
    // The field is held by a bare pointer and is read once more when the page is taken down, so it
    // must live until then.
    PoleZwijane *z = &zwijane;
    return pole(
        zwijane.widget(), [z] { return Value(z->dana()); },
        [z](const Value &v) {
            if (v.isNumber())
                z->ustawDana(int(v.number().toInt64()));
        });
}

void KrokKreatora::ustawID(const QString &id)
{
    // The old page must be filed under its own ID before m_id changes. Whatever was set before
    // this call is cleared with it, which is why a page method calls ustawID first.
    zdejmij();
    m_id = id;
}

void KrokKreatora::ustawObecny(Blok blok)
{
    m_obecny = std::move(blok);
}

void KrokKreatora::ustawKoniec()
{
    m_koniec = true;
}

void KrokKreatora::dodajLinie(const QString &tekst)
{
    m_linie << tekst;
}

void KrokKreatora::dodajTakNie()
{
    dodajTakNie(QStringLiteral("&Tak"), QStringLiteral("&Nie"), 'T', 'N');
}

void KrokKreatora::dodajTakNie(const QString &pierwsza, const QString &druga, int klawiszPierwszej,
                               int klawiszDrugiej)
{
    m_takNie = true;
    m_podpisy = {pierwsza, druga};
    // A key code of 0 means the letter marked in the caption. If the caption marks none either,
    // the code stays 0 and no key selects that answer.
    m_klawisze = {klawiszPierwszej ? klawiszPierwszej : klawiszPodpisu(pierwsza),
                  klawiszDrugiej ? klawiszDrugiej : klawiszPodpisu(druga)};
}

void KrokKreatora::ustawNie()
{
    m_domyslna = false;
}

void KrokKreatora::ustawDomyslnaOdpowiedz(bool pierwsza)
{
    m_domyslna = pierwsza;
}

void KrokKreatora::dodajElement(QWidget *kontrolka)
{
    if (kontrolka)
        m_kontrolki.emplace_back(kontrolka);
}

void KrokKreatora::dodajPole(QWidget *kontrolka, Odczyt odczyt, Zapis zapis)
{
    dodajElement(kontrolka);
    // A page has one unnamed field. A second call replaces it as the answer, though the earlier
    // control still belongs to the page and goes with it.
    m_pole = pole(kontrolka, std::move(odczyt), std::move(zapis));
}

void KrokKreatora::dodajPole(PoleZwijane &zwijane)
{
    dodajElement(zwijane.widget());
    m_pole = pole(zwijane);
}

void KrokKreatora::dodajDoPol(const QString &nazwa, QWidget *kontrolka, Odczyt odczyt, Zapis zapis)
{
    dodajElement(kontrolka);
    m_nazwane.emplace_back(nazwa, pole(kontrolka, std::move(odczyt), std::move(zapis)));
}

void KrokKreatora::dodajDoPol(const QString &nazwa, PoleZwijane &zwijane)
{
    dodajElement(zwijane.widget());
    m_nazwane.emplace_back(nazwa, pole(zwijane));
}

void KrokKreatora::ustawGdyOtwarty(Blok blok)
{
    m_gdyOtwarty = std::move(blok);
}

void KrokKreatora::utworz()
{
    // Taken before zapamietaj below files this page, so it tells whether an earlier visit left an
    // answer.
    const bool znana = m_odpowiedziStron.contains(m_id);
    QWidget *obszar = m_kreator.drawingArea();
    if (obszar) {
        const int wysokosc = obszar->height();
        const int szerokosc = obszar->width();
        int gora = GoraStrony;
        for (const QString &tekst : std::as_const(m_linie)) {
            auto *linia = new QLabel(obszar);
            linia->setTextFormat(Qt::PlainText);
            linia->setFont(czcionkaLinii());
            linia->setText(tekst);
            // With an area 450 high the first line lies at 450 - 66 - 16 = 368 from the bottom and
            // the next at 352.
            umiescOdDolu(linia, QPoint(20, wysokosc - gora - WysokoscLinii),
                         QSize(szerokosc - 30, WysokoscLinii));
            linia->show();
            m_kontrolki.emplace_back(linia);
            gora += WysokoscLinii;
        }
        if (m_takNie) {
            gora += 12;
            m_grupa = new QButtonGroup(obszar);
            for (int i = 0; i < 2; ++i) {
                auto *r = new QRadioButton(m_podpisy[size_t(i)], obszar);
                umiescOdDolu(r, QPoint(40, wysokosc - gora - WysokoscOdpowiedzi),
                             QSize(szerokosc - 60, WysokoscOdpowiedzi));
                m_grupa->addButton(r, i);
                r->show();
                m_odpowiedzi[size_t(i)] = r;
                m_kontrolki.emplace_back(r);
                gora += WysokoscOdpowiedzi;
            }
            bool pierwsza = m_domyslna.value_or(true);
            // An answer filed on an earlier visit wins over the preselection the page method asked
            // for.
            if (znana)
                pierwsza = m_odpowiedziStron.value(m_id).logical();
            m_odpowiedzi[pierwsza ? 0 : 1]->setChecked(true);
        }
        for (const QPointer<QWidget> &k : m_kontrolki)
            if (k) {
                k->installEventFilter(this);
                // Made on the shown window, a control stays hidden unless
                // shown; one the wizard hid on purpose stays hidden.
                if (!k->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    k->show();
            }
        // The drawing area outlives the page and zdejmij leaves the filter on it, so it is taken
        // off before being put on again.
        obszar->removeEventFilter(this);
        obszar->installEventFilter(this);
    }
    // Filed values go back into the controls before zapamietaj runs below; the other way round,
    // the fresh controls would overwrite them. On a first visit the controls keep what the wizard
    // gave them.
    if (m_pole && znana && m_pole->zapis)
        m_pole->zapis(m_odpowiedziStron.value(m_id));
    const auto nazwane = m_polaStron.value(m_id);
    for (auto &[nazwa, p] : m_nazwane)
        if (nazwane.contains(nazwa) && p.zapis)
            p.zapis(nazwane.value(nazwa));
    // zapamietaj files nothing until this is set.
    m_zbudowana = true;
    // A page built again in place renews its last entry. After A and B, building B once more
    // leaves A and B; a second B would make the back button return to the same page.
    if (!m_historia.empty() && m_historia.back().id == m_id)
        m_historia.back().obecny = m_obecny;
    else
        m_historia.push_back({m_id, m_obecny});
    // Filed at once, so that the page counts as built even before it is left.
    zapamietaj();

    if (QPushButton *w = m_kreator.aPrzycisk(1))
        w->setEnabled(moznaWstecz());
    if (QPushButton *d = m_kreator.aPrzycisk(2))
        d->setText(m_koniec ? QStringLiteral("Zakończ") : QStringLiteral("Dalej >"));
    // The focus goes to the chosen answer, where the filter can see the answer keys.
    if (m_takNie && m_grupa && m_grupa->checkedButton())
        m_grupa->checkedButton()->setFocus();
    else if (QPushButton *d = m_kreator.aPrzycisk(2))
        d->setFocus();
    // Runs last, with the controls filled and the focus placed, so the block may change either.
    if (m_gdyOtwarty)
        m_gdyOtwarty();
}

void KrokKreatora::ustawDalej(BlokDalej blok)
{
    m_dalej = std::move(blok);
}

void KrokKreatora::dalej()
{
    if (!m_zbudowana)
        return;
    // Filed before the block runs, so the block finds this page's answer even after it has started
    // the next page.
    zapamietaj();
    // The block may build the next page, which replaces this one's state.
    const BlokDalej blok = m_dalej;
    if (blok)
        blok(pierwszaOdpowiedz());
}

void KrokKreatora::wstecz()
{
    if (m_historia.size() < 2)
        return;
    zapamietaj();
    // Copies are needed, since the entries leave the history and the block below adds to it.
    const Odwiedzona obecna = m_historia.back();
    m_historia.pop_back();
    const Odwiedzona poprzednia = m_historia.back();
    // Without a block the earlier page cannot be rebuilt, so the current entry goes back and the
    // page stays.
    if (!poprzednia.obecny) {
        m_historia.push_back(obecna);
        return;
    }
    // The earlier entry goes too, because its block calls utworz, which adds it again. From A, B,
    // C the history shrinks to A and becomes A, B.
    m_historia.pop_back();
    poprzednia.obecny();
}

bool KrokKreatora::pierwszaOdpowiedz() const
{
    if (!m_takNie)
        return true;
    // The first answer holds unless the second is checked, so a page without buttons also counts
    // as the first.
    return !m_odpowiedzi[1] || !m_odpowiedzi[1]->isChecked();
}

QRadioButton *KrokKreatora::odpowiedz(int numer) const
{
    if (numer < 1 || numer > 2)
        return nullptr;
    return m_odpowiedzi[size_t(numer - 1)];
}

Value KrokKreatora::odpowiedzTeraz() const
{
    if (m_takNie) {
        // Without a drawing area no buttons are made, and the preselection stands for the answer.
        if (m_odpowiedzi[0] || m_odpowiedzi[1])
            return pierwszaOdpowiedz();
        return m_domyslna.value_or(true);
    }
    if (m_pole && m_pole->odczyt)
        return m_pole->odczyt();
    return {};
}

void KrokKreatora::zapamietaj()
{
    if (!m_zbudowana || m_id.isEmpty())
        return;
    m_odpowiedziStron.insert(m_id, odpowiedzTeraz());
    // Named values are merged into those filed before: a name the page no longer has keeps its
    // last value.
    QHash<QString, Value> &nazwane = m_polaStron[m_id];
    for (const auto &[nazwa, p] : m_nazwane)
        if (p.odczyt)
            nazwane.insert(nazwa, p.odczyt());
}

void KrokKreatora::zdejmij()
{
    // Must come first, while the controls still hold their values and m_id still names the page. A
    // repeated call files nothing, as m_zbudowana is false by then.
    zapamietaj();
    // The page's own clean-up runs while its controls still exist, and not at all for a page never
    // built.
    if (m_zbudowana && bZniszcz)
        bZniszcz();
    for (const QPointer<QWidget> &k : m_kontrolki)
        if (k) {
            k->removeEventFilter(this);
            // Deletion waits for the event loop, so the control is hidden now to keep it from
            // showing through the next page.
            k->hide();
            // A control of the page may be the one calling us.
            k->deleteLater();
        }
    if (m_grupa)
        m_grupa->deleteLater();
    m_kontrolki.clear();
    m_id.clear();
    m_obecny = {};
    m_koniec = false;
    m_zbudowana = false;
    m_linie.clear();
    m_takNie = false;
    m_podpisy = {};
    m_klawisze = {};
    m_domyslna.reset();
    m_pole.reset();
    m_nazwane.clear();
    m_gdyOtwarty = {};
    m_dalej = {};
    m_grupa.clear();
    m_odpowiedzi = {};
    bZniszcz = {};
}

Value KrokKreatora::dozor(const QString &id) const
{
    // The shown page is read live, since its filed answer may be older than what the user has just
    // entered. An unknown ID gives a default value.
    if (m_zbudowana && id == m_id)
        return odpowiedzTeraz();
    return m_odpowiedziStron.value(id);
}

Value KrokKreatora::dozor(const QString &id, const QString &nazwa) const
{
    if (m_zbudowana && id == m_id)
        for (const auto &[n, p] : m_nazwane)
            if (n == nazwa && p.odczyt)
                return p.odczyt();
    // Also reached when the shown page has no field of this name; a value filed under it earlier
    // is then returned.
    return m_polaStron.value(id).value(nazwa);
}

bool KrokKreatora::obsluzKlawisz(int klawisz, Qt::KeyboardModifiers modyfikatory)
{
    if (!m_zbudowana)
        return false;
    // Alt, Shift and the keypad flag are let through, so Alt+T works like T and Enter works on the
    // keypad. With Ctrl the key is left to others.
    const Qt::KeyboardModifiers inne =
        modyfikatory & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    if (inne != Qt::NoModifier)
        return false;
    if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
        // Goes through the wizard, not this object's own dalej, so that a disabled forward button
        // also stops Enter.
        m_kreator.dalej();
        return true;
    }
    if (klawisz == Qt::Key_Escape) {
        m_kreator.anuluj();
        return true;
    }
    if (!m_takNie)
        return false;
    // Qt's codes for letter keys are those of the capitals, so both sides compare as capitals: a
    // key given as 't' becomes 84 and matches Key_T.
    for (int i = 0; i < 2; ++i)
        if (m_klawisze[size_t(i)] && QChar(m_klawisze[size_t(i)]).toUpper().unicode() == klawisz &&
            m_odpowiedzi[size_t(i)]) {
            m_odpowiedzi[size_t(i)]->setChecked(true);
            m_odpowiedzi[size_t(i)]->setFocus();
            return true;
        }
    return false;
}

bool KrokKreatora::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
        // A text field keeps its letters; Enter and Escape still steer,
        // except Enter in a field of several lines, where it breaks the line.
        const bool wieleLinii = qobject_cast<QPlainTextEdit *>(obiekt) != nullptr;
        const bool pisze =
            wieleLinii || qobject_cast<QLineEdit *>(obiekt) || qobject_cast<QAbstractSpinBox *>(obiekt);
        const int k = klawisz->key();
        const bool steruje =
            k == Qt::Key_Escape || (!wieleLinii && (k == Qt::Key_Return || k == Qt::Key_Enter));
        // A handled key is consumed here, so the focused control does not act on it as well. T
        // typed in a line edit goes on to the text, while Escape there cancels the wizard.
        if ((!pisze || steruje) && obsluzKlawisz(k, klawisz->modifiers()))
            return true;
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

} // namespace kl
