/*
 * Measures writing and reading back a set of 30 forms with 600 positions each. declarationSet()
 * builds the set, half of it as BenchFormularz objects and half as plain arrays, so both ways of
 * storing a form count in the figures. The write benchmark serializes the same set in each round;
 * the read benchmark serializes it once beforehand and then only parses the bytes. Both report the
 * size and the throughput.
 */
#include "runtime/ClassRegistry.h"
#include "runtime/Serializer.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace kl;

namespace {

constexpr int kForms = 30;
constexpr int kPositions = 600;

// A form held as an object: one member per position, named as the
// e-declarations name them.
class BenchFormularz : public Object {
public:
    BenchFormularz() : m_values(kPositions) {}
    QString className() const override { return QStringLiteral("BenchFormularz"); }
    void members(Members &m) override
    {
        // The names P_1 to P_600 are built once and kept for the whole run, so the calls do not
        // measure their making and the pointers passed to member() stay valid.
        static const std::vector<QByteArray> names = [] {
            std::vector<QByteArray> n;
            for (int i = 1; i <= kPositions; ++i)
                n.push_back("P_" + QByteArray::number(i));
            return n;
        }();
        // Index 0 goes under the name P_1: the names count from 1, the values from 0.
        for (int i = 0; i < kPositions; ++i)
            m.member(names[i].constData(), m_values[i]);
    }
    Value &at(int i) { return m_values[i]; }

private:
    std::vector<Value> m_values;
};

// Every third position is a short text, the others an amount. Form 2, position 3 takes text (2 +
// 3) % 4 = 1, and form 1, position 1 gives 10000 + 700 + 1, written as "10701.67".
QString position(int form, int i)
{
    static const std::array<QString, 4> texts = {QStringLiteral("Kowalski"),
                                                 QStringLiteral("Łódź-Śródmieście"), QStringLiteral("X"),
                                                 QStringLiteral("")};
    if (i % 3 == 0)
        return texts[(form + i) % texts.size()];
    return QString::number(10000 + form * 700 + i) + QStringLiteral(".67");
}

// A full declaration set: half the forms as objects, half as position arrays.
Value declarationSet()
{
    // A static initializer runs once, so the class is registered a single time however often the
    // set is built.
    static bool registered = [] {
        ClassRegistry::instance().add<BenchFormularz>(QStringLiteral("BenchFormularz"));
        return true;
    }();
    (void)registered;
    ValueList forms;
    for (int f = 0; f < kForms; ++f) {
        // Even forms are objects and odd ones arrays, 15 of each.
        if (f % 2 == 0) {
            auto o = std::make_shared<BenchFormularz>();
            for (int i = 0; i < kPositions; ++i)
                o->at(i) = Value(position(f, i));
            forms.push_back(Value(o));
        } else {
            ValueList positions;
            for (int i = 0; i < kPositions; ++i)
                positions.push_back(Value(position(f, i)));
            forms.push_back(Value::array(std::move(positions)));
        }
    }
    return Value::array(std::move(forms));
}

void BM_WriteDeclarationSet(benchmark::State &state)
{
    const Value set = declarationSet();
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes = Serializer::write(set);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_WriteDeclarationSet)->Unit(benchmark::kMillisecond);

void BM_ReadDeclarationSet(benchmark::State &state)
{
    // The set itself is a temporary; only its bytes are kept for the loop.
    const QByteArray bytes = Serializer::write(declarationSet());
    for (auto _ : state) {
        auto v = Serializer::read(bytes);
        if (!v) {
            state.SkipWithError("the declaration set did not read back");
            break;
        }
        benchmark::DoNotOptimize(v);
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadDeclarationSet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
