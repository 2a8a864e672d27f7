#include "accounting/maintenance/Indeksowanie.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/TabeleFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/StructureUpdate.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableOpener.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kl::wertola {

namespace {

QList<int> wybraneLata(const Value &lata, const QString &korzen)
{
    QList<int> wynik;
    if (lata.isArray()) {
        for (const Value &v : lata.items())
            if (v.isNumber())
                wynik.append(int(v.number().toInt64()));
    } else if (lata.isNumber()) {
        wynik.append(int(lata.number().toInt64()));
    } else {
        wynik = TabeleFirmy::dostepneLata(korzen);
    }
    std::sort(wynik.begin(), wynik.end());
    wynik.erase(std::unique(wynik.begin(), wynik.end()), wynik.end());
    return wynik;
}

bool taSamaStruktura(const DbfWorkArea &a, const TableDefinition &t)
{
    auto &obszar = const_cast<DbfWorkArea &>(a);
    if (obszar.fieldCount() != int(t.fields.size()))
        return false;
    // The work area numbers its fields from 1.
    for (int i = 0; i < obszar.fieldCount(); ++i) {
        const dbf::Field f = obszar.field(i + 1);
        const dbf::Field &d = t.fields[size_t(i)];
        if (f.name.compare(d.name, Qt::CaseInsensitive) != 0 || f.type != d.type || f.length != d.length ||
            f.decimals != d.decimals)
            return false;
    }
    return true;
}

// The definition with the fields of the file it does not name after its
// own: a column another version or tool added keeps its data.
TableDefinition zPolamiPliku(DbfWorkArea &a, const TableDefinition &t)
{
    TableDefinition d = t;
    for (int i = 1; i <= a.fieldCount(); ++i) {
        const dbf::Field f = a.field(i);
        const bool znane = std::any_of(t.fields.begin(), t.fields.end(), [&f](const dbf::Field &g) {
            return g.name.compare(f.name, Qt::CaseInsensitive) == 0;
        });
        if (!znane)
            d.fields.push_back(f);
    }
    return d;
}

// One table: its structure brought up to its definition (unless quick), then
// its index files built again from the records. The failure's text, empty
// when it went through.
QString konserwuj(const PlikTabeli &p, const QString &korzen, bool szybko)
{
    FirmContext::Settings ustawienia;
    ustawienia.root = korzen;
    ustawienia.year = p.rok;
    FirmContext firma(ustawienia);
    QString blad;
    if (!szybko) {
        bool rozna = false;
        TableDefinition docelowa;
        {
            std::unique_ptr<DbfWorkArea> a = openDbfArea(firma, p.sciezka, nullptr, &blad);
            if (!a)
                return blad;
            docelowa = zPolamiPliku(*a, *p.definicja);
            rozna = !taSamaStruktura(*a, docelowa);
            a->close();
        }
        if (rozna && !updateDbfStructure(p.sciezka, docelowa, &blad))
            return blad;
    }
    // Orders opened over fresh files are built from the table; nothing of
    // the old files is trusted.
    for (const QString &indeks : TabeleFirmy::plikiIndeksow(p)) {
        if (!QFile::remove(indeks))
            return QStringLiteral("Nie można usunąć pliku %1").arg(indeks);
    }
    std::unique_ptr<DbfWorkArea> a = openDbfArea(firma, p.sciezka, p.definicja, &blad);
    if (!a)
        return blad;
    if (a->orderCount() < int(p.definicja->indexes.size()))
        blad = QStringLiteral("%1: nie wszystkie indeksy zostały utworzone").arg(p.sciezka);
    a->close();
    return blad;
}

} // namespace

std::shared_ptr<SQLMANAGER> &oSqlManager()
{
    static std::shared_ptr<SQLMANAGER> m;
    return m;
}

Indeksowanie::Indeksowanie(const Value &lata, const Value &lAutomatycznaArchiwizacja, const Value &,
                           const Value &lQuick)
{
    const bool szybko = lQuick.isLogical() && lQuick.logical();
    const bool archiwizuj = !lAutomatycznaArchiwizacja.isLogical() || lAutomatycznaArchiwizacja.logical();
    if (!oSqlManager())
        oSqlManager() = std::make_shared<SQLMANAGER>();
    const QString korzen = publiczne().KatalogKorzenia;
    m_lata = wybraneLata(lata, korzen);
    const QList<PlikTabeli> pliki = TabeleFirmy::pliki(korzen, m_lata);

    QStringList bledy;
    {
        OKNOPOSTEPU postep(int(pliki.size()), QStringLiteral("Indeksowanie bazy danych"));
        for (const PlikTabeli &p : pliki) {
            const QString blad = konserwuj(p, korzen, szybko);
            if (!blad.isEmpty()) {
                bledy.append(QFileInfo(p.sciezka).fileName() + QStringLiteral(": ") + blad);
                if (DIAGNOSTYKA().wlaczona())
                    DIAGNOSTYKA().trace(QStringLiteral("Indeksowanie: ") + blad);
            }
            postep.zrob();
        }
        postep.destroy();
    }
    if (!bledy.isEmpty()) {
        m_powiodlo = false;
        NIEPOWODZENIE(QStringLiteral("Nie udało się zaindeksować wszystkich zbiorów bazy danych:") +
                      QChar(13) + bledy.join(QChar(13)));
    }
    if (archiwizuj && !szybko) {
        QString blad;
        m_archiwum = AutomatyczneArchiwum::wykonaj(&blad);
        if (m_archiwum.isEmpty()) {
            m_powiodlo = false;
            NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać automatycznego archiwum programu.") +
                          QChar(13) + blad);
        }
    }
}

} // namespace kl::wertola
