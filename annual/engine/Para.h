#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>

namespace kl {

// A fixed array indexed from 1, as the set's per-person members and the rows
// of personal data are: osoba[1] the taxpayer, osoba[2] the spouse.
template <typename T, int N> class Tablica1 {
public:
    Tablica1() = default;
    Tablica1(std::initializer_list<T> wartosci)
    {
        int i = 0;
        for (const T &w : wartosci)
            if (i < N)
                m_v[static_cast<std::size_t>(i++)] = w;
    }
    T &operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return m_v[static_cast<std::size_t>(i - 1)];
    }
    const T &operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return m_v[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() { return N; }
    bool operator==(const Tablica1 &) const = default;

private:
    std::array<T, N> m_v{};
};

template <typename T> using Para = Tablica1<T, 2>;

} // namespace kl
