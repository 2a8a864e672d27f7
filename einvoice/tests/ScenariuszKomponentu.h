#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the stand-in protocol library of the frame tests answers: per
// function its result code and the bytes it copies into its text buffers
// (as they are, NULs included, nothing added), and the calls it got.
struct ScenariuszKomponentu {
    std::map<std::string, int> kody;
    std::map<std::string, std::vector<std::string>> bufory;
    std::map<std::string, int32_t> liczby;
    // GetLastKSeFException's result per index; past the end: 2.
    std::vector<int> kodyWyjatku;
    std::vector<std::string> wywolania;

    void wyczysc() { *this = {}; }
};

extern "C" ScenariuszKomponentu *scenariuszKomponentu();
