/*
 * Keeps the signing and sending state of one e-declaration and takes it through storage. The
 * constructor starts from an empty state, and nStatus then drives the list text and the sent and
 * confirmed tests. The link to the owning e-declaration is weak and is not among the stored
 * members, so PrzygotujDoSerializacji and PoprawPoSerializacji must be called as a pair around
 * writing.
 */
#include "annual/edeclaration/EDeklaracjaWysylka.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaWysylka::EDeklaracjaWysylka()
{
    Init();
}

QString EDeklaracjaWysylka::className() const
{
    return QStringLiteral("EDeklaracjaWysylka");
}

void EDeklaracjaWysylka::members(Members &m)
{
    m.member("cDeklaracja", cDeklaracja);
    m.member("cPodpisanaB64", cPodpisanaB64);
    m.member("nStatus", nStatus);
    m.member("nTypPodpisu", nTypPodpisu);
    m.member("dDataPodpisu", dDataPodpisu);
    m.member("cCzasPodpisu", cCzasPodpisu);
    m.member("dDataWysylki", dDataWysylki);
    m.member("cCzasWysylki", cCzasWysylki);
    m.member("cGS_URL", cGS_URL);
    m.member("cGS_RefID", cGS_RefID);
    m.member("nGS_Status", nGS_Status);
    m.member("cGS_Opis", cGS_Opis);
    m.member("cGS_UPO", cGS_UPO);
}

EDeklaracjaWysylka &EDeklaracjaWysylka::Init()
{
    oEDek.reset();
    return Czysc();
}

EDeklaracjaWysylka &EDeklaracjaWysylka::Czysc()
{
    // Everything except oEDek is reset here, so a rebuilt declaration keeps its link.
    cDeklaracja.clear();
    cPodpisanaB64.clear();
    nStatus = 0;
    nTypPodpisu = 0;
    // Both dates start as today rather than null, so a filled date does not show that anything was
    // signed or sent; nStatus does.
    dDataPodpisu = QDate::currentDate();
    cCzasPodpisu.clear();
    dDataWysylki = QDate::currentDate();
    cCzasWysylki.clear();
    cGS_URL.clear();
    cGS_RefID.clear();
    nGS_Status = 0;
    cGS_Opis.clear();
    cGS_UPO.clear();
    return *this;
}

EDeklaracjaWysylka &EDeklaracjaWysylka::UstawDlaEDeklaracji(const std::shared_ptr<EDeklaracja> &eDeklaracja)
{
    oEDek = eDeklaracja;
    return *this;
}

EDeklaracjaWysylka &EDeklaracjaWysylka::PrzygotujDoSerializacji(ValueList &odlozone)
{
    const std::shared_ptr<EDeklaracja> eDeklaracja = oEDek.lock();
    // An entry is pushed even when the e-declaration is gone, because the restoring call pops one
    // entry regardless and would otherwise take another object's.
    odlozone.push_back(eDeklaracja ? Value(std::static_pointer_cast<Object>(eDeklaracja)) : Value());
    oEDek.reset();
    return *this;
}

EDeklaracjaWysylka &EDeklaracjaWysylka::PoprawPoSerializacji(ValueList &odlozone)
{
    if (odlozone.empty())
        return *this;
    // An entry that holds no e-declaration leaves the link empty.
    oEDek = std::dynamic_pointer_cast<EDeklaracja>(odlozone.back().object());
    odlozone.pop_back();
    return *this;
}

QString EDeklaracjaWysylka::PobierzStatusDoListy() const
{
    switch (nStatus) {
    case 1:
        return QStringLiteral("podpisana");
    case 2:
        return QStringLiteral("wysłana, jeszcze nie zatwierdzona");
    case 3:
        return QStringLiteral("błąd w przetwarzaniu");
    case 4:
        return QStringLiteral("zatwierdzona");
    case 5:
        return QStringLiteral("wysłana zewnętrznie");
    // A status of 0, created but not signed, also ends here and shows as empty text.
    default:
        return {};
    }
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaWysylka>(QStringLiteral("EDeklaracjaWysylka")), true);
} // namespace

} // namespace kl
