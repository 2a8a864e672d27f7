#pragma once

// A firm root for the archive tests (the maintenance's test root) with an
// options file of its own and the scripted dialogs; files are compared by
// their paths under a folder.

#include "accounting/maintenance/tests/TestowyKorzen.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDirIterator>
#include <QMap>

namespace kl::wertola::test {

class KorzenArchiwow : public TestowyKorzen {
public:
    KorzenArchiwow()
    {
        m_opcje = Opcje();
        Opcje() = std::make_shared<OPCJERDZENIA>(sciezka(QStringLiteral("Opcje.ini")));
        publiczne().NazwaProgramu = QStringLiteral("Księgowość");
    }
    ~KorzenArchiwow() { Opcje() = m_opcje; }

    void opcje(const QByteArray &wiersze)
    {
        zapisz(sciezka(QStringLiteral("Opcje.ini")), "[Opcje]\n" + wiersze);
    }
    QString dzienne() const { return sciezka(QStringLiteral("Program/Archiwum/Dzienne/")); }
    QString miesieczne() const { return sciezka(QStringLiteral("Program/Archiwum/Miesięczne/")); }
    static QStringList pliki(const QString &katalog)
    {
        return QDir(katalog).entryList(QDir::Files, QDir::Name);
    }
    // Every file under the folder with its content, by relative path.
    static QMap<QString, QByteArray> drzewo(const QString &katalog)
    {
        QMap<QString, QByteArray> m;
        QDirIterator it(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            m.insert(QDir(katalog).relativeFilePath(p), czytaj(p));
        }
        return m;
    }

    ScriptedDialogs dialogi;

private:
    std::shared_ptr<OPCJERDZENIA> m_opcje;
};

} // namespace kl::wertola::test
