/*
 * Measures how long the whole program takes from its launch until its process ends. Every round
 * starts a new process in a temporary home directory with the offscreen platform, and hands the
 * measured time to the library.
 */
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void StartDoOkna(benchmark::State &state)
{
    QTemporaryDir katalog;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KL_KONIEC_PO_STARCIE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The home, configuration and data paths lead into the temporary directory, so the user's own
    // files play no part. The rounds share it, so a later one meets what an earlier one left.
    env.insert(QStringLiteral("HOME"), katalog.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), katalog.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), katalog.filePath(QStringLiteral("data")));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(katalog.path());
        const auto start = std::chrono::steady_clock::now();
        program.start(QStringLiteral(KL_PROGRAM), {});
        // A program still running after 30 seconds counts as failed; the QProcess destructor then
        // kills it.
        if (!program.waitForFinished(30000) || program.exitCode() != 0) {
            state.SkipWithError("the program did not start and end");
            return;
        }
        const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
        // With UseManualTime() this value is the one reported, so making the QProcess and its
        // environment is left out.
        state.SetIterationTime(czas.count());
    }
}
BENCHMARK(StartDoOkna)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
