#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>

namespace kl {

// The program manual: HTML pages under the manual folder, opened in the
// user's browser. A page path is relative to the folder
// ("ksiegowosc/formularze/wakacje-skladkowe.html"); no page means the
// start page "index.html". Paths leading out of the folder open the start
// page instead.
class KL_EXPORT INSTRUKCJA : public Object {
public:
    // new with a page: opens the manual on it at once.
    explicit INSTRUKCJA(const QString &strona = {}, bool otworz = false);

    QString className() const override { return QStringLiteral("INSTRUKCJA"); }
    void members(Members &m) override;

    // Opens the manual on its page; false when it could not.
    bool show();
    const QString &strona() const { return m_strona; }

    // The manual folder; the program sets it at start.
    static void ustawKatalog(const QString &katalog);
    static QString katalog();
    // The address a page opens at.
    static QString adres(const QString &strona);

private:
    QString m_strona;
};

} // namespace kl
