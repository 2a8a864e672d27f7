#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace kl {

// The class object of a rule class as stored texts reach it: the object that
// the class function answers, whose methods are the registry's functions
// "<class>:<method>" (names match regardless of case). The first call makes
// the object and registers its methods, INIT and INITCLASS among them (both
// answer the object) unless Nazwy leaves them out, under a lock; later calls
// answer the same object.
namespace klasaRegul {

// A method's arguments without the object itself.
using Metoda = std::function<Value(const ValueList &argumenty)>;
// A method that also needs the object it is sent to: an instance's methods,
// whose first argument is the instance rather than the class object.
using MetodaObiektu = std::function<Value(const Value &obiekt, const ValueList &argumenty)>;

// The names a class answers besides its own methods.
struct Nazwy {
    // "<class>" itself, answering the class object; for classes that stored
    // texts name before any code has asked for them.
    bool klasa = false;
    // "<class>:INIT" and "<class>:INITCLASS", answering the object they are sent to.
    bool init = true;
    bool initClass = true;
};

KL_EXPORT Value obiekt(const QString &klasa, std::initializer_list<std::pair<const char *, Metoda>> metody);
KL_EXPORT Value obiekt(const QString &klasa, std::initializer_list<std::pair<const char *, Metoda>> metody,
                       Nazwy nazwy);
KL_EXPORT Value obiektZInstancjami(const QString &klasa,
                                   std::initializer_list<std::pair<const char *, MetodaObiektu>> metody,
                                   Nazwy nazwy);
// The i-th argument (from 0); undefined when not given.
KL_EXPORT Value argument(const ValueList &argumenty, size_t i);
// Whether the i-th argument was given at all (an undefined one counts).
KL_EXPORT bool podany(const ValueList &argumenty, size_t i);
// Registers a function by name when the library is loaded.
KL_EXPORT bool zarejestruj(const QString &nazwa, std::function<Value(const ValueList &)> funkcja);

// A class variable as a method: read without an argument, assigned the
// argument (through zamien, which makes the variable's type of it) with one.
template <typename T, typename Z> Metoda zmienna(T &wartosc, Z zamien)
{
    return [&wartosc, zamien](const ValueList &argumenty) {
        if (podany(argumenty, 0))
            wartosc = zamien(argumenty.front());
        return Value(wartosc);
    };
}

} // namespace klasaRegul
} // namespace kl
