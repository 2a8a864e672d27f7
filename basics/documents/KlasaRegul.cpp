/*
 * Builds the class objects through which stored texts call C++ rules, and enters their methods in
 * the function registry. The public variants differ in whether a method receives the object it is
 * sent to; both pass their registering step to one private function, which keeps a table of
 * finished objects under a lock. Helpers read arguments by position and register single functions
 * at load time.
 */
#include "basics/documents/KlasaRegul.h"

#include "runtime/FunctionRegistry.h"

#include <QHash>

#include <mutex>

namespace kl::klasaRegul {

namespace {

// The object a method is sent to arrives as the first argument; without arguments the answer is
// undefined.
Value siebie(const ValueList &a)
{
    return a.empty() ? Value() : a.front();
}

using Rejestracja = std::function<void(FunctionRegistry &rejestr, const QString &przedrostek)>;

// Makes the class object once, with the names asked for and the methods that
// rejestracja adds under "<class>:".
Value utworz(const QString &klasa, Nazwy nazwy, const Rejestracja &rejestracja)
{
    static std::mutex blokada;
    static QHash<QString, Value> klasy;
    // The lock is held until the methods are registered, so no other thread gets a half-registered
    // class from here. The mutex is not recursive: rejestracja must not ask for a class object
    // itself.
    std::lock_guard lock(blokada);
    // The first call for a name decides: method lists and Nazwy passed later for the same class
    // are ignored.
    if (const auto it = klasy.constFind(klasa); it != klasy.constEnd())
        return *it;
    const Value o(std::make_shared<DynamicObject>(klasa));
    FunctionRegistry &rejestr = FunctionRegistry::instance();
    if (nazwy.klasa)
        rejestr.add(klasa, [o](const ValueList &) { return o; });
    if (nazwy.init)
        rejestr.add(klasa + QStringLiteral(":INIT"), siebie);
    if (nazwy.initClass)
        rejestr.add(klasa + QStringLiteral(":INITCLASS"), siebie);
    rejestracja(rejestr, klasa + QLatin1Char(':'));
    klasy.insert(klasa, o);
    return o;
}

} // namespace

Value obiekt(const QString &klasa, std::initializer_list<std::pair<const char *, Metoda>> metody)
{
    return obiekt(klasa, metody, Nazwy{});
}

Value obiekt(const QString &klasa, std::initializer_list<std::pair<const char *, Metoda>> metody, Nazwy nazwy)
{
    // Copying an initializer_list does not copy its elements. That is enough here, because utworz
    // runs this lambda before it returns, while the caller's list still exists.
    return utworz(klasa, nazwy, [metody](FunctionRegistry &rejestr, const QString &przedrostek) {
        for (const auto &para : metody) {
            const Metoda metoda = para.second;
            rejestr.add(przedrostek + QLatin1String(para.first), [metoda](const ValueList &a) {
                // Drops the object in front, so the method's own arguments count from 0.
                return metoda(a.empty() ? ValueList() : ValueList(a.begin() + 1, a.end()));
            });
        }
    });
}

Value obiektZInstancjami(const QString &klasa,
                         std::initializer_list<std::pair<const char *, MetodaObiektu>> metody, Nazwy nazwy)
{
    return utworz(klasa, nazwy, [metody](FunctionRegistry &rejestr, const QString &przedrostek) {
        for (const auto &para : metody) {
            const MetodaObiektu metoda = para.second;
            rejestr.add(przedrostek + QLatin1String(para.first), [metoda](const ValueList &a) {
                // Unlike in obiekt, the leading object is handed to the method separately, so it
                // can work on the instance.
                return metoda(siebie(a), a.empty() ? ValueList() : ValueList(a.begin() + 1, a.end()));
            });
        }
    });
}

Value argument(const ValueList &argumenty, size_t i)
{
    return i < argumenty.size() ? argumenty[i] : Value();
}

bool podany(const ValueList &argumenty, size_t i)
{
    return i < argumenty.size();
}

// The constant true lets a caller initialise a namespace-scope constant with the call and chain
// several with &&.
bool zarejestruj(const QString &nazwa, std::function<Value(const ValueList &)> funkcja)
{
    FunctionRegistry::instance().add(nazwa, std::move(funkcja));
    return true;
}

} // namespace kl::klasaRegul
