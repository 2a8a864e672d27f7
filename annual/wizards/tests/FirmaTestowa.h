/*
 * Gives a test an open firm with a folder of its own on disk, and closes it again at the end of
 * the scope.
 */
#pragma once

#include "suite/functions/tables/FirmContext.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace kl::test {

// A firm of 2024 in a temporary folder, made the current one while it lives.
class FirmaTestowa {
public:
    FirmaTestowa()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
    }
    ~FirmaTestowa()
    {
        // The current pointer is cleared first, so it never refers to a destroyed firm.
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
    }
    FirmaTestowa(const FirmaTestowa &) = delete;
    FirmaTestowa &operator=(const FirmaTestowa &) = delete;

    FirmContext &firm() { return *m_firm; }
    QString folder() const { return m_dir.path(); }

private:
    // Declared before the firm, so the folder is removed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

} // namespace kl::test
