// The index formats on a million C 40 keys (Polish-like names in code page
// 852): the bulk build of the whole file, and 100,000 seeks, both on an open
// index whose pages are cached and on one just opened. The files lie in the
// system's temporary folder.
#include "runtime/CodePage.h"
#include "runtime/index/CdxFile.h"
#include "runtime/index/NtxIndex.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <random>

using namespace kl;

namespace {

// Also the highest record number, as the keys are numbered from 1.
constexpr int Records = 1'000'000;
constexpr int Seeks = 100'000;
constexpr int KeyLength = 40;

QString indexPath(const char *extension)
{
    return QDir::tempPath() + QStringLiteral("/kl-index-bench.") + QLatin1String(extension);
}

// Surname, first name and town from syllables and short lists, from a fixed
// seed: a million names, few of them alike, sharing beginnings as real
// registers of partners do.
class NameSource {
public:
    // The pools are encoded to code page 852 once, so that next() only joins bytes. Each Polish
    // letter takes one byte there, and a key of 40 bytes holds 40 characters.
    NameSource()
    {
        const char *syllables[] = {"KO",  "WAL", "NO",  "WAK", "WIŚ", "NIE", "WSK", "ZIE", "LIŃ", "WÓJ",
                                   "CIK", "KAM", "IŃS", "LEW", "AN",  "DOW", "SZY", "MAŃ", "ŁUK", "ASZ",
                                   "GRZ", "EGO", "RZE", "CZY", "ŻYŁ", "ŚWI", "ĄTE", "KOW", "ĘBO", "PA",
                                   "WŁO", "DAR", "SO",  "BIE", "RAJ", "MI",  "CHA", "ŁOŚ", "TO",  "MAS"};
        const char *endings[] = {"SKI", "SKA", "CZYK", "AK", "EK", "ECKI", "ICZ", "ÓW", "SZ", ""};
        const char *firstNames[] = {"ANNA",       "PIOTR",  "MARIA",     "KRZYSZTOF", "KATARZYNA", "ANDRZEJ",
                                    "MAŁGORZATA", "TOMASZ", "AGNIESZKA", "PAWEŁ",     "BARBARA",   "JÓZEF",
                                    "EWA",        "MAREK",  "ŻANETA",    "ŁUKASZ",    "ZOFIA",     "MICHAŁ"};
        const char *towns[] = {"WARSZAWA", "KRAKÓW",   "ŁÓDŹ",        "WROCŁAW", "POZNAŃ",
                               "GDAŃSK",   "SZCZECIN", "BYDGOSZCZ",   "LUBLIN",  "BIAŁYSTOK",
                               "KATOWICE", "GDYNIA",   "CZĘSTOCHOWA", "RADOM",   "TORUŃ",
                               "KIELCE",   "RZESZÓW",  "GLIWICE",     "ZABRZE",  "OLSZTYN"};
        for (const char *s : syllables)
            m_syllables.push_back(encode(CodePage::Cp852, QString::fromUtf8(s)));
        for (const char *s : endings)
            m_endings.push_back(encode(CodePage::Cp852, QString::fromUtf8(s)));
        for (const char *s : firstNames)
            m_firstNames.push_back(encode(CodePage::Cp852, QString::fromUtf8(s)));
        for (const char *s : towns)
            m_towns.push_back(encode(CodePage::Cp852, QString::fromUtf8(s)));
    }

    // Returns a key of exactly KeyLength bytes. KO, WAL and SKI with ANNA and RADOM give "KOWALSKI
    // ANNA RADOM", 19 bytes, followed by 21 spaces; a longer name is cut at 40.
    QByteArray next()
    {
        QByteArray name;
        // The remainder is 0 to 2, so a surname has two to four syllables before its ending.
        const int syllables = 2 + int(m_rng() % 3);
        for (int i = 0; i < syllables; ++i)
            name += pick(m_syllables);
        name += pick(m_endings);
        name += ' ';
        name += pick(m_firstNames);
        name += ' ';
        name += pick(m_towns);
        return name.leftJustified(KeyLength, ' ', true);
    }

private:
    // The pool must not be empty, since its size is the divisor. The reference stays valid because
    // the pools do not change after the constructor.
    const QByteArray &pick(const std::vector<QByteArray> &from) { return from[m_rng() % from.size()]; }

    // The C++ standard fixes the output of this generator for a given seed, so each run indexes
    // the same keys and its figures can be compared with earlier ones.
    std::mt19937_64 m_rng{20240105};
    std::vector<QByteArray> m_syllables, m_endings, m_firstNames, m_towns;
};

// The keys are made on the first call and shared from then on. The benchmarks call this, directly
// or through soughtKeys(), before their timing loops, so that the making of a million names is not
// measured.
const IndexKeys &millionKeys()
{
    static const IndexKeys keys = [] {
        IndexKeys k(KeyLength);
        k.reserve(Records);
        NameSource names;
        // Record numbers start at 1, while the positions used with key() in soughtKeys() start at
        // 0.
        for (quint32 r = 1; r <= Records; ++r)
            k.append(names.next(), r);
        return k;
    }();
    return keys;
}

// Keys of records spread over the table, every tenth one not in it.
const std::vector<QByteArray> &soughtKeys()
{
    static const std::vector<QByteArray> sought = [] {
        std::vector<QByteArray> s;
        std::mt19937 rng(7);
        const IndexKeys &keys = millionKeys();
        for (int i = 0; i < Seeks; ++i) {
            // This constructor copies the bytes, so the change below does not reach the shared
            // keys.
            QByteArray k(keys.key(rng() % Records), KeyLength);
            // No name contains a tilde, so a key ending in one matches nothing stored. This
            // happens for i = 0, 10, 20 and so on, which makes 10,000 misses among the 100,000
            // seeks.
            if (i % 10 == 0)
                k[KeyLength - 1] = '~';
            s.push_back(k);
        }
        return s;
    }();
    return sought;
}

// One layout for both formats, so that their figures compare like with like. Its key length has to
// agree with that of the keys in millionKeys().
IndexLayout nameLayout()
{
    IndexLayout layout;
    layout.tagName = QStringLiteral("NAZWA");
    layout.keyExpression = QStringLiteral("UPPER(NAZWA)");
    layout.keyLength = KeyLength;
    return layout;
}

// Seeks every sought key once and returns the number of hits. The benchmarks report that number,
// which shows whether both formats find the same keys.
int runSeeks(IndexOrder &order)
{
    int found = 0;
    for (const QByteArray &key : soughtKeys())
        found += order.seek(key, true).found ? 1 : 0;
    return found;
}

// The index object is destroyed at the end of each round, inside the measured time. The file stays
// on the disk, where openIndex() finds it later.
void BM_NtxBuild(benchmark::State &state)
{
    const IndexKeys &keys = millionKeys();
    for (auto _ : state) {
        QString error;
        auto ntx = NtxIndex::create(indexPath("ntx"), nameLayout(), KeyCollation::Polish852, keys, &error);
        if (!ntx)
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

// CdxFile::create takes a list of layouts with their keys, here a single tag. The keys go in by
// address, which holds because millionKeys() returns a static object.
void BM_CdxBuild(benchmark::State &state)
{
    const IndexKeys &keys = millionKeys();
    for (auto _ : state) {
        QString error;
        auto cdx = CdxFile::create(indexPath("cdx"), KeyCollation::Polish852, {{nameLayout(), &keys}}, &error);
        if (!cdx)
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

// Owns whichever index was opened; the other pointer stays null. order points into the owned index
// and must not outlive it. Moving the struct is fine, as the index itself stays where it is on the
// heap.
struct Opened {
    std::unique_ptr<NtxIndex> ntx;
    std::unique_ptr<CdxFile> cdx;
    IndexOrder *order = nullptr;
};

// Builds the file first if it is absent, so that the seek benchmarks also run when a filter leaves
// out the build ones. A failure shows as a null order, which the callers check before seeking.
Opened openIndex(bool ntx)
{
    Opened o;
    if (ntx) {
        if (!QFile::exists(indexPath("ntx")))
            NtxIndex::create(indexPath("ntx"), nameLayout(), KeyCollation::Polish852, millionKeys());
        o.ntx = NtxIndex::open(indexPath("ntx"), KeyCollation::Polish852, nullptr, true);
        o.order = o.ntx.get();
    } else {
        if (!QFile::exists(indexPath("cdx")))
            CdxFile::create(indexPath("cdx"), KeyCollation::Polish852, {{nameLayout(), &millionKeys()}});
        o.cdx = CdxFile::open(indexPath("cdx"), KeyCollation::Polish852, nullptr, true);
        // The file was built with one tag, so it is at position 0. A file that did not open has no
        // tags to ask for, hence the test.
        o.order = o.cdx ? o.cdx->tagAt(0) : nullptr;
    }
    return o;
}

// Range(0): 1 NTX, 0 CDX. The index stays open between rounds: after the
// first round every page a seek needs is cached.
void BM_SeekCached(benchmark::State &state)
{
    // Called for its side effect: the million keys and the sought ones are made here, not in the
    // first measured round.
    soughtKeys();
    Opened o = openIndex(state.range(0) == 1);
    if (!o.order) {
        state.SkipWithError("the index does not open");
        return;
    }
    // The unmeasured round that fills the cache.
    runSeeks(*o.order);
    int found = 0;
    for (auto _ : state)
        found = runSeeks(*o.order);
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * Seeks);
}

// Each round opens the index anew: the pages come from the file (in the
// system's cache) as the seeks first need them.
void BM_SeekJustOpened(benchmark::State &state)
{
    soughtKeys();
    int found = 0;
    for (auto _ : state) {
        // Opening is left out of the figure, and so is the building of an absent file.
        state.PauseTiming();
        Opened o = openIndex(state.range(0) == 1);
        state.ResumeTiming();
        if (!o.order) {
            state.SkipWithError("the index does not open");
            return;
        }
        found = runSeeks(*o.order);
        state.PauseTiming();
        // Closes the index while the clock is stopped. Left to the end of the loop body, the
        // destructor would run after ResumeTiming() and be counted.
        o = {};
        state.ResumeTiming();
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * Seeks);
}

} // namespace

// Benchmarks run in the order they are registered, so in a full run the seeks below find the files
// these two have built.
BENCHMARK(BM_NtxBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CdxBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
// The argument 1 measures NTX, and 0 then measures CDX.
BENCHMARK(BM_SeekCached)->ArgName("ntx")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekJustOpened)->ArgName("ntx")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removed only after the last benchmark, because the seeks reuse the files between runs.
    QFile::remove(indexPath("ntx"));
    QFile::remove(indexPath("cdx"));
    return 0;
}
