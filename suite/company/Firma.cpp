/*
 * Keeps the open firm's record, its settings and the special partners' names in one program-wide
 * object, and answers month questions from lists of twelve flags. The getters hand out shared
 * pointers, so an object a caller holds lives on after a setter replaces it.
 */
#include "suite/company/Firma.h"

namespace kl {

namespace {
struct Program {
    std::shared_ptr<Firma> firma;
    std::shared_ptr<UstawieniaFirmy> ustawienia;
    QString incydentalny = QStringLiteral("#");
    QString anonimowy = QStringLiteral("#");
    QString brak = QStringLiteral("#");
};

Program &program()
{
    // Made at the first call, so it is ready even for code that runs during static initialization.
    static Program p;
    return p;
}
} // namespace

int Firma::PobierzRodzajPKPiR(const QVariant &) const
{
    return rodzajPKPiR;
}

bool Firma::wlaczony(const FlagiMiesiecy &flagi, int miesiac)
{
    // The range test comes first and keeps the index within 0-11: month 4 reads flagi[3], while
    // months 0 and 13 are simply off.
    return miesiac >= 1 && miesiac <= 12 && flagi[size_t(miesiac - 1)] == QLatin1String("T");
}

QString Firma::ZAWIESZONA() const
{
    QString flagi;
    for (int m = 1; m <= 12; ++m)
        flagi += wlaczony(zawieszenie, m) ? QLatin1Char('T') : QLatin1Char('N');
    // With only months 4 and 5 on, this gives "NNNTTNNNNNNN"; with none on, an empty text.
    return flagi.contains(QLatin1Char('T')) ? flagi : QString();
}

bool Firma::ZAWIESZONA(int miesiac) const
{
    return wlaczony(zawieszenie, miesiac);
}

std::shared_ptr<Firma> oFirma()
{
    return program().firma;
}
void setOFirma(std::shared_ptr<Firma> firma)
{
    program().firma = std::move(firma);
}
std::shared_ptr<UstawieniaFirmy> oUstawieniaFirmy()
{
    return program().ustawienia;
}
void setOUstawieniaFirmy(std::shared_ptr<UstawieniaFirmy> ustawienia)
{
    program().ustawienia = std::move(ustawienia);
}

QString cKontrahentIncydentalny()
{
    return program().incydentalny;
}
QString cKontrahentAnonimowy()
{
    return program().anonimowy;
}
QString cKontrahentBrak()
{
    return program().brak;
}
void setKontrahenciSpecjalni(const QString &incydentalny, const QString &anonimowy, const QString &brak)
{
    program().incydentalny = incydentalny;
    program().anonimowy = anonimowy;
    program().brak = brak;
}

} // namespace kl
