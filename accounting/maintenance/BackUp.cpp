#include "accounting/maintenance/BackUp.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/functions/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace kl::wertola {

BackUp::BackUp(const QString &docelowy)
{
    // Open windows may hold records half-edited: the copy waits for them.
    if (Okno *okno = publiczne().GOkno.data(); okno && okno->IloscOkien() != 0) {
        NIEPOWODZENIE(QString::fromUtf8(KOMUNIKAT_OKNA));
        return;
    }
    const QString korzen = publiczne().KatalogKorzenia;
    QString plik = docelowy;
    if (plik.isEmpty()) {
        const QString firma = QFileInfo(QDir::cleanPath(korzen)).fileName();
        const QString proponowana =
            QDir(QDir::homePath())
                .filePath(
                    QStringLiteral("Kopia_%1_%2.zip").arg(firma, QDate::currentDate().toString(Qt::ISODate)));
        const std::optional<QString> wybrany =
            OknoWyboruPliku(publiczne().obszarRoboczy, QStringLiteral("Kopia bezpieczeństwa"), proponowana,
                            true, QStringLiteral("zip"), {QStringLiteral("Archiwum (*.zip)")});
        if (!wybrany || wybrany->isEmpty())
            return;
        plik = *wybrany;
    }
    if (!plik.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        plik += QStringLiteral(".zip");

    QString blad;
    {
        OknoOczekiwania okno(QStringLiteral("Wykonywanie kopii bezpieczeństwa"));
        m_wykonana = ArchiwumFirmy::utworz(korzen, plik, &blad);
        okno.destroy();
    }
    if (!m_wykonana) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać kopii bezpieczeństwa.") + QChar(13) + blad);
        return;
    }
    m_archiwum = plik;
    namespace u = ustawieniaPowiadomien;
    INIFILE ustawienia = u::otworz();
    ustawienia.update(u::Archiwum, u::Ostatnie, u::tekstDaty(QDate::currentDate()));
    if (!ustawienia.save())
        NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać daty ostatniej kopii bezpieczeństwa w pliku ") +
                      ustawienia.path() + QLatin1Char('.'));
    POWIADOMIENIE(QStringLiteral("Kopia bezpieczeństwa została zapisana w pliku:") + QChar(13) + plik);
}

} // namespace kl::wertola
