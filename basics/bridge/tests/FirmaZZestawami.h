/*
 * Gives tests a working firm on disk: a temporary root folder, a current FirmContext and an empty
 * WSPOLNIK table. Tests then add owner rows through wspolnik() and set files through zestaw(), or
 * raw bytes through plik() for files that are no proper set. Firm and dictionary are reached
 * through process-wide access, so two of these objects should not live at once: the end of either
 * leaves no current firm.
 */
#pragma once

#include "basics/bridge/KLZestawFormularzy.h"
#include "runtime/Serializer.h"
#include "runtime/Value.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// A firm of 2024 in a temporary folder, made the current firm, with the
// owner table WSPOLNIK and the folder of saved sets of a tax year.
class FirmaZZestawami {
public:
    FirmaZZestawami()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
        // The owner table's own definition, when the program has made it, is
        // a superset of these columns.
        TableDictionary &slownik = TableDictionary::instance();
        // The dictionary is not tied to one firm, so a later fixture in the same run can find the
        // definition already there.
        if (!slownik.find(u"WSPOLNIK")) {
            TableDefinition wspolnik;
            wspolnik.name = QStringLiteral("WSPOLNIK");
            wspolnik.fields = {dbf::Field::text(QStringLiteral("NAZWISKO"), 30),
                               dbf::Field::text(QStringLiteral("IMIE"), 20),
                               dbf::Field::text(QStringLiteral("NIP"), 13),
                               dbf::Field::text(QStringLiteral("PESEL"), 11)};
            EXPECT_TRUE(slownik.add(wspolnik));
        }
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("WSPOLNIK")));
    }
    // The current firm is cleared before the object goes, so that nothing can reach a deleted firm
    // through FirmContext::current().
    ~FirmaZZestawami()
    {
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
    }

    FirmContext &firm() { return *m_firm; }
    QString root() const { return m_dir.path(); }
    QString katalog(int rok = 2024) const { return m_dir.path() + QStringLiteral("/%1/Kalmir").arg(rok); }

    // Opens and closes the table for each row, so no area stays open between calls. A failed
    // ASSERT leaves only this method; the test itself runs on.
    void wspolnik(const QString &imie, const QString &nazwisko, const QString &nip = {},
                  const QString &pesel = {})
    {
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("WSPOLNIK")), 0) << XQLERROR().toStdString();
        WorkArea *a = m_firm->areas().current();
        ASSERT_TRUE(RECAPPEND());
        a->put(u"IMIE", Value(imie));
        a->put(u"NAZWISKO", Value(nazwisko));
        a->put(u"NIP", Value(nip));
        a->put(u"PESEL", Value(pesel));
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }

    // The first five members have no default and are given in this order by the tests; the version
    // is the lowest one the launcher accepts.
    struct Zestaw {
        QString uid;
        QString opis;
        QString imie;
        QString nazwisko;
        QString dataModyfikacji;
        int wersja = 25;
        QString kod = QStringLiteral("PIT-37");
        QString informacja = QStringLiteral("zeznanie roczne");
    };

    // Writes a set file as the annual program saves it: {descriptor, body}.
    QString zestaw(const QString &nazwaPliku, const Zestaw &z, int rok = 2024)
    {
        auto deskryptor = std::make_shared<KLZestawFormularzy>();
        deskryptor->dataModyfikacji = z.dataModyfikacji;
        deskryptor->lAutomatycznyZapisWL = true;
        // The order must match the reads in wpisZestawu(): mark, version, year, identifier, code,
        // description, information, folder, first name, surname. The last value is not read there.
        const Value tresc = Value::array({Value("Wersja"), Value(z.wersja), Value(QString::number(rok)),
                                          Value(z.uid), Value(z.kod), Value(z.opis), Value(z.informacja),
                                          Value("C:/dane"), Value(z.imie), Value(z.nazwisko), Value(true)});
        return plik(nazwaPliku, Serializer::write(Value::array({Value(deskryptor), tresc})), rok);
    }

    // Makes the folder on first use, so a firm without files has none. An existing file of the
    // same name is replaced, and the returned path is the one the entry should carry.
    QString plik(const QString &nazwaPliku, const QByteArray &bajty, int rok = 2024)
    {
        QDir().mkpath(katalog(rok));
        const QString sciezka = katalog(rok) + QLatin1Char('/') + nazwaPliku;
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajty);
        return sciezka;
    }

private:
    // Declared before the firm so that it is destroyed after it, and the folder outlives the firm
    // that uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

} // namespace kl::test
