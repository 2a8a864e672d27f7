#pragma once

#include <utility>

namespace kl::test {

// A wizard's page runner installed for a scope (W::ustawPrzebieg), the one
// before put back on leaving it.
template <class W> struct PrzebiegTestowy {
    explicit PrzebiegTestowy(typename W::Przebieg p) : poprzedni(W::ustawPrzebieg(std::move(p))) {}
    ~PrzebiegTestowy() { W::ustawPrzebieg(std::move(poprzedni)); }
    PrzebiegTestowy(const PrzebiegTestowy &) = delete;
    PrzebiegTestowy &operator=(const PrzebiegTestowy &) = delete;
    typename W::Przebieg poprzedni;
};

} // namespace kl::test
