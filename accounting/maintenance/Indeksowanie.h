#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {
class SQLMANAGER;
} // namespace kl

namespace kl::wertola {

// The program's SQL manager (oSqlManager): empty until the maintenance makes
// it.
KL_EXPORT std::shared_ptr<SQLMANAGER> &oSqlManager();

// One maintenance run of the firm's database; creating it does the whole
// run, behind the progress window "Indeksowanie bazy danych": the data
// version is checked and stamped, index and old update files go, footer
// files are converted, the tables are brought to the dictionary's structure
// (or registered for creation on first use), temporary files go, the SQL
// connection is tested, index files are built again, data are completed and
// the automatic archive is taken at start. The network version (-n) and a
// quick run leave out what changes the firm's files.
class KL_EXPORT Indeksowanie {
public:
    // lata: an array of years (kept in its order) or one year; empty: the
    // firm's newest year. lAutomatycznaArchiwizacja: default true.
    // lPelnaPrzebudowa: every table's index files are built, not only the
    // SQL tables'; default false. lQuick: default false.
    explicit Indeksowanie(const Value &lata = {}, const Value &lAutomatycznaArchiwizacja = {},
                          const Value &lPelnaPrzebudowa = {}, const Value &lQuick = {});
    virtual ~Indeksowanie();
    Indeksowanie(const Indeksowanie &) = delete;
    Indeksowanie &operator=(const Indeksowanie &) = delete;

    // A run on demand: with child windows open in the main window the user
    // is asked to close them first; null when the answer is no.
    static std::unique_ptr<Indeksowanie> Indeksuj(const Value &lata = {}, const Value &lPelnaPrzebudowa = {});

    int nLata() const { return m_nLata; }
    const QList<int> &aLata() const { return m_aLata; }
    const QList<int> &aLataIndeksowane() const { return m_aLataIndeksowane; }
    bool lQuick() const { return m_lQuick; }
    bool lAutomatycznaArchiwizacja() const { return m_lAutomatycznaArchiwizacja; }
    // The descriptions that reached the progress window, in order.
    const QStringList &opisy() const { return m_opisy; }
    // The path of the automatic archive taken, empty when none.
    QString archiwum() const { return m_archiwum; }
    // Whether every step went through without a failure.
    bool powiodlo() const { return m_powiodlo; }
    // The years whose index files were built (the old name of aLataIndeksowane).
    QList<int> lata() const { return m_aLataIndeksowane; }

protected:
    // For subclasses that run steps of their own: nothing runs yet.
    struct BezStartu {};
    explicit Indeksowanie(BezStartu);

    void Init(const Value &lata, const Value &lAutomatycznaArchiwizacja, const Value &lPelnaPrzebudowa,
              const Value &lQuick);
    void Start(const Value &lPelnaPrzebudowa = {});

    bool WersjaSieciowa() const;
    void UstawOpis(const QString &tekst, bool wymus = false);
    void TestowaniePolaczenia();
    void PrzenoszenieTabel();
    void UsuwaniePlikowIndeksowych();
    void UsuwaniePlikowIndeksowychZKatalogu(const QString &katalog, bool rekurencja = true);
    void UsuwaniePlikowUaktualnien();
    void UsuwanieTymczasowychZalacznikow(const QString &katalog);
    void UaktualnienieStrukturyBazyDanych();
    void ZarejestrowanieLeniwychTabel();
    void OczyszczaniePlikowTymczasowych();
    // The start-up run takes neither a forced daily nor (-1) a skipped
    // monthly archive.
    void AutomatycznaArchiwizacja(bool lWymusDzienne = false, int nTrybMiesieczny = -1);
    void SprawdzaniePlikowBazyDanych();
    void UzupelnianieSkladekZUS();
    void UzupelnianieSkladekSrodkowTrwalych();
    void UzupelnianieStawekZa1Km();
    void UzupelnianieSkaliPodatkowej();
    void UzupelnianieUIDZaplat();
    // The standard rows of the parameter tables, each filled in turn.
    void UzupelnianieTabelStalych();
    void SprawdzanieWersjiBazyDanych();
    void TworzeniePlikowIndeksowych(bool lTylkoSql = false);
    void UzupelnienieDanych();

    std::unique_ptr<OKNOPOSTEPU> oOkno;
    int m_nLata = 0;
    QList<int> m_aLataIndeksowane;
    QList<int> m_aLata;
    bool m_lAutomatycznaArchiwizacja = true;
    bool m_lQuick = false;
    // Set by the version check when the data are newer than the program and
    // the user did not agree to update it: the run then leaves the tables'
    // structure and the data's version stamp as they are.
    bool m_lDaneNowsze = false;
    QStringList m_opisy;
    QString m_archiwum;
    bool m_powiodlo = true;
    // What the structure update and the index creation could not do, shown
    // to the user at the end of the run.
    QStringList m_bledy;
    // The program was told to end (a failed connection test).
    bool m_zakonczono = false;

private:
    bool lQueit = false;
};

} // namespace kl::wertola
