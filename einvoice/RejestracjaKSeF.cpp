/*
 * Puts the e-invoice calls into the function registry as small adapters between a ValueList and
 * typed C++ arguments. An adapter reads its arguments by position through tekst, logiczna, data
 * and liczba, which turn a missing or mistyped value into a default instead of an error. naApi
 * then looks up the wrapper, while obiekt and tekstLubNic turn a null pointer or an absent text
 * into an empty Value. The constant at the end runs the registration while the library's statics
 * are initialised.
 */
#include "einvoice/RejestracjaKSeF.h"

#include "einvoice/KSEF.h"
#include "runtime/FunctionRegistry.h"

namespace kl {

namespace {

// A number passed where text is expected reads as a null QString, the same as no argument, so the
// operation behind it can't tell the two apart.
QString tekst(const ValueList &a, size_t i)
{
    return i < a.size() && a[i].isText() ? a[i].text() : QString();
}

bool logiczna(const ValueList &a, size_t i)
{
    return i < a.size() && a[i].isLogical() && a[i].logical();
}

QDate data(const ValueList &a, size_t i)
{
    return i < a.size() && a[i].isDate() ? a[i].date() : QDate();
}

// The text "5" is not a number here and yields domyslna, not 5.
int liczba(const ValueList &a, size_t i, int domyslna)
{
    return i < a.size() && a[i].isNumber() ? int(a[i].number().toInt64()) : domyslna;
}

// The operation on the program's wrapper; nothing without one.
Value naApi(const std::function<Value(KSEFAPI &)> &operacja)
{
    // Asked at the time of the call, not at registration, so the names can be registered before a
    // wrapper exists. operacja runs before this returns, which is why the inner lambdas may
    // capture the argument list by reference.
    const auto api = oKSeFApi();
    return api ? operacja(*api) : Value();
}

template <typename T> Value obiekt(const std::shared_ptr<T> &o)
{
    return o ? Value(ObjectRef(o)) : Value();
}

Value tekstLubNic(const std::optional<QString> &t)
{
    return t ? Value(*t) : Value();
}

} // namespace

void zarejestrujFunkcjeKSeF()
{
    auto &r = FunctionRegistry::instance();
    r.add(QStringLiteral("KSeFApi:ensureInitialized"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return Value(k.ensureInitialized(tekst(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:ensureSession"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return Value(k.ensureSession(logiczna(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:GetSessionStatus"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return obiekt(k.GetSessionStatus(logiczna(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:TerminateSession"),
          [](const ValueList &) { return naApi([](KSEFAPI &k) { return Value(k.TerminateSession()); }); });
    r.add(QStringLiteral("KSeFApi:SendInvoice"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) {
            const WynikWysylkiKSeF w = k.SendInvoice(tekst(a, 0));
            // Broken off inside the component: false; any other failure: nothing.
            return w ? obiekt(w.odpowiedz) : w.przerwano ? Value(false) : Value();
        });
    });
    r.add(QStringLiteral("KSeFApi:GetInvoiceStatus"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return obiekt(k.GetInvoiceStatus(tekst(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:GetStatus"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return obiekt(k.GetStatus(tekst(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:SendInvoiceBatch"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return tekstLubNic(k.SendInvoiceBatch(tekst(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:QueryInvoice"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) {
            // Missing or mistyped numbers become 10 and 0 for the first two arguments. The third
            // keeps "not given" apart from zero: (20, 1) passes an invalid QVariant, while (20, 1,
            // "x") passes a QVariant of 0.
            const auto wiersze =
                k.QueryInvoice(liczba(a, 0, 10), liczba(a, 1, 0),
                               a.size() > 2 ? QVariant(liczba(a, 2, 0)) : QVariant(), data(a, 3), data(a, 4));
            // No result and an empty result differ: the first answers nothing, the second a list
            // without items. A null row stays in the list as an empty Value, so positions match
            // the rows.
            if (!wiersze)
                return Value();
            auto lista = std::make_shared<ValueList>();
            for (const auto &w : *wiersze)
                lista->push_back(obiekt(w));
            return Value(lista);
        });
    });
    r.add(QStringLiteral("KSeFApi:GetInvoice"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return tekstLubNic(k.GetInvoice(tekst(a, 0))); });
    });
    r.add(QStringLiteral("KSeFApi:GetInvoicePdfFile"), [](const ValueList &a) {
        return naApi(
            [&](KSEFAPI &k) { return Value(k.GetInvoicePdfFile(tekst(a, 0), tekst(a, 1), tekst(a, 2))); });
    });
    r.add(QStringLiteral("KSeFApi:GetInvoiceHtmlView"), [](const ValueList &a) {
        return naApi([&](KSEFAPI &k) { return Value(k.GetInvoiceHtmlView(tekst(a, 0), tekst(a, 1))); });
    });
    r.add(QStringLiteral("KSEF:token"), [](const ValueList &a) {
        // The argument's type picks the overload: a text, even an empty one, goes to the one
        // taking a text, anything else to the one without arguments. naApi is not involved, so
        // this works without a wrapper.
        if (!a.empty() && a[0].isText())
            return Value(KSEF::token(a[0].text()));
        return tekstLubNic(KSEF::token());
    });
    // The schema class's name, or nothing.
    r.add(QStringLiteral("KSEF:formularz"), [](const ValueList &a) {
        const KlasaFormularza *k =
            KSEF::formularz(tekst(a, 0), tekst(a, 1), data(a, 2), tekst(a, 3), logiczna(a, 4));
        return k ? Value(k->nazwa) : Value();
    });
    r.add(QStringLiteral("KSEFRESPONSE"), [](const ValueList &) { return obiekt(KSEFRESPONSE()); });
    r.add(QStringLiteral("KSEFSENDINVOICERESPONSE"),
          [](const ValueList &) { return obiekt(KSEFSENDINVOICERESPONSE()); });
    r.add(QStringLiteral("KSEFSESSIONSTATUSRESPONSE"),
          [](const ValueList &) { return obiekt(KSEFSESSIONSTATUSRESPONSE()); });
    r.add(QStringLiteral("KSEFSTATUSRESPONSE"),
          [](const ValueList &) { return obiekt(KSEFSTATUSRESPONSE()); });
    r.add(QStringLiteral("KSEFSTATUSINVOICERESPONSE"),
          [](const ValueList &) { return obiekt(KSEFSTATUSINVOICERESPONSE()); });
    r.add(QStringLiteral("KSEFINVOICESTATUS"), [](const ValueList &) { return obiekt(KSEFINVOICESTATUS()); });
    r.add(QStringLiteral("KSEFINVOICEHEADER"), [](const ValueList &) { return obiekt(KSEFINVOICEHEADER()); });
    r.add(QStringLiteral("KSEFEXCEPTION"), [](const ValueList &) { return obiekt(KSEFEXCEPTION()); });
    r.add(QStringLiteral("KSEFEXCEPTIONDETAIL"), [](const ValueList &a) {
        auto d = std::make_shared<KseFExceptionDetail>();
        if (!a.empty())
            *d = KseFExceptionDetail(liczba(a, 0, 0), tekst(a, 1));
        return obiekt(d);
    });
}

namespace {
// The comma expression gives the void call a value, so that a constant's initialiser can run it.
const bool zarejestrowane = (zarejestrujFunkcjeKSeF(), true);
} // namespace

} // namespace kl
