#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kl {

class Sygnal;

// One download on a worker thread: its own signal and its own answer
// holder, which the worker keeps hold of, so a worker that ends after its
// download was given up delivers to that download only. The thread is not
// stopped on cancel; it ends when its work returns.
class KL_EXPORT WatekPobierania : public std::enable_shared_from_this<WatekPobierania> {
public:
    static std::shared_ptr<WatekPobierania> utworz();

    // Runs the work once on a new thread; the work delivers its answer
    // (dostarcz), and an exception it throws counts as a failed download.
    void start(std::function<void(WatekPobierania &)> praca);
    // Sets the answer, then the signal.
    void dostarcz(const Value &odpowiedz);

    const std::shared_ptr<Sygnal> &sygnal() const { return m_sygnal; }
    // The answer once delivered; nullopt before.
    std::optional<Value> odpowiedz() const;

    // Workers still running in the process.
    static int dzialajace();
    // Waits until no worker runs, at most this long: for shutdown and tests.
    static bool czekajNaWszystkie(std::chrono::milliseconds limit);

private:
    WatekPobierania();
    std::shared_ptr<Sygnal> m_sygnal;
    mutable std::mutex m_mutex;
    std::optional<Value> m_odpowiedz;
};

} // namespace kl
