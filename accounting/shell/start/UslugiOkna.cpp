// Binds the main window of the program to the start-up.
#include "accounting/documents/EwidencjeProgramu.h"
#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/InstalatoryUslug.h"

namespace kl::wertola {

namespace {

// Passes the start-up's calls on to an Okno it owns. The window is held in a QPointer, which turns
// null if Qt deletes the window first, so the destructor then deletes nothing.
class OknoGlowne : public OknoStartu {
public:
    explicit OknoGlowne(const QString &cKolor) : m_okno(new Okno(false, cKolor))
    {
        // Published before create() runs, so code reached from Okno::Create already finds the
        // window here.
        publiczne().GOkno = m_okno;
    }
    ~OknoGlowne() override { delete m_okno.data(); }

    void create() override { m_okno->Create(); }
    void show() override { m_okno->Show(); }
    void invalidateRect() override { m_okno->invalidateRect(); }
    QString title() const override { return m_okno->title; }
    void destroy() override
    {
        // The window may be gone by the time of the shutdown; the other calls need it alive.
        if (m_okno)
            m_okno->Destroy();
    }
    QWidget *widget() const override { return m_okno; }

private:
    QPointer<Okno> m_okno;
};

void instaluj(UslugiStartu &u)
{
    // The registers of the books, which the window's label shows.
    powiazEwidencje();
    u.noweOkno = [](const QString &cKolor) -> std::unique_ptr<OknoStartu> {
        return std::make_unique<OknoGlowne>(cKolor);
    };
}

const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
