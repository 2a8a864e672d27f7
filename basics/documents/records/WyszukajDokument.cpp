#include "basics/documents/records/WyszukajDokument.h"

#include "basics/documents/PowrotDoObszaru.h"
#include "basics/partners/WierszBiezacy.h"
#include "runtime/expr/Expression.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/EventLoop.h"

namespace kl {

namespace {

WyszukajDokument::OknaObszaru &oknaObszaru()
{
    static WyszukajDokument::OknaObszaru okna;
    return okna;
}

// The macro text that yields the list window's class; empty for a table without one.
QString makroOknaListy(const QString &tabela)
{
    if (tabela == QLatin1String("WPISY"))
        return QStringLiteral("PlanWpisow()");
    if (tabela == QLatin1String("DZIENNIK"))
        return QStringLiteral("PlanDziennika()");
    if (tabela == QLatin1String("OBROTYD")) {
        const std::shared_ptr<Firma> firma = oFirma();
        return firma && !firma->gospodarkaMagazynowa.trimmed().isEmpty()
                   ? QStringLiteral("PlanDokumentowMagazynu()")
                   : QStringLiteral("PlanFaktur()");
    }
    return {};
}

// Runs a text through the safe evaluator with the named values; a failure (a module not
// loaded, a window without the member) is traced and gives nothing.
std::optional<Value> wykonaj(const QString &tekst, const QStringList &nazwy, const ValueList &wartosci)
{
    CompileResult c = Expression::compile(tekst, nazwy);
    if (!c.ok()) {
        DIAGNOSTYKA().trace(QStringLiteral("WyszukajDokument: ") + c.error->toString());
        return std::nullopt;
    }
    EvalResult r = c.expression.evaluate(ExprContext::none(), wartosci);
    if (!r.ok()) {
        DIAGNOSTYKA().trace(QStringLiteral("WyszukajDokument: ") + r.error->toString());
        return std::nullopt;
    }
    return r.value;
}

} // namespace

WyszukajDokument::~WyszukajDokument() = default;

void WyszukajDokument::pokaz(const Value &referencja)
{
    if (referencja.size() < 2)
        return;
    const QString tabela = referencja.items()[0].text().trimmed().toUpper();
    const Value rekord = referencja.items()[1];
    PowrotDoObszaru powrot;

    const QString makro = makroOknaListy(tabela);
    if (makro.isEmpty())
        return;
    const std::optional<Value> klasa = wykonaj(makro, {}, {});
    if (!klasa)
        return;
    const std::optional<Value> okno = wykonaj(QStringLiteral("k:new()"), {QStringLiteral("k")}, {*klasa});
    if (!okno)
        return;
    // The window appears among the children of the drawing area once its events are handled.
    STABLEEVENTS();
    if (!okno->isObject() || !okno->object())
        return;
    const QString klasaOkna = okno->object()->className();

    if (!oknaObszaru())
        return;
    for (const ObjectRef &dziecko : oknaObszaru()()) {
        if (!dziecko || dziecko->className().compare(klasaOkna, Qt::CaseInsensitive) != 0)
            continue;
        wykonaj(QStringLiteral("o:Przegladarka:idzDoPozycji(n)"), {QStringLiteral("o"), QStringLiteral("n")},
                {Value(dziecko), rekord});
        break;
    }
}

void WyszukajDokument::ustawOknaObszaru(OknaObszaru okna)
{
    oknaObszaru() = std::move(okna);
}

} // namespace kl
