/*
 * Gives each test its own program state and puts the process-wide state back afterwards, with
 * helpers that make a set and read or write set files. SetUp moves the user data folder and the
 * program folder into the temporary directory before the form engine is initialised. TearDown
 * closes the form first, and only then drops the global set, form and drawing area. The set made
 * by nowyZestaw is also the global open set, so a test can change it through either pointer.
 */
#include "DokumentTest.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/Serializer.h"
#include "suite/core/display/DPISCALE.h"

#include <QFile>

namespace kl::test {

void DokumentTest::SetUp()
{
    ASSERT_TRUE(katalog.isValid());
    m_xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", katalog.filePath(QStringLiteral("xdg")).toUtf8());
    m_katalogProgramu = KatalogProgramu();
    KatalogProgramu() = katalog.filePath(QStringLiteral("program"));
    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    ustawSzerokoscPulpitu(1000);
    okno.resize(900, 1000);
    GOkno().drawingArea = &okno;
    STWORZBITMAPYFORMULARZY();
}

void DokumentTest::TearDown()
{
    zamknijForme();
    F().clear();
    oAktywneZestawienie().reset();
    oAktywnyFormularzDane().reset();
    GOkno().drawingArea = nullptr;
    ustawSzerokoscPulpitu(std::nullopt);
    DPISCALE::ustawNScale(std::nullopt);
    KatalogProgramu() = m_katalogProgramu;
    qputenv("XDG_DATA_HOME", m_xdg);
}

void DokumentTest::zamknijForme()
{
    ZAKONCZENIEFORMULARZA();
    if (stanFormularzy().ZFormularz)
        stanFormularzy().ZFormularz->usunWszystkie();
    stanFormularzy().JestFormularz = false;
}

std::shared_ptr<FormularzZestawienie> DokumentTest::nowyZestaw()
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->lDsf1[1] = true;
    z->aDaneOsobowe[1][3] = QStringLiteral("Kowalski");
    z->aDaneOsobowe[1][4] = QStringLiteral("Jan");
    z->StworzFormularze();
    z->aFormularzDane.front()->P(20, Decimal(125000));
    oAktywneZestawienie() = z;
    // Opening the form fills in what it shows (the year, the names), as
    // every later opening will.
    URUCHOMDSF1(0);
    zamknijForme();
    return z;
}

Value czytajPlik(const QString &plik)
{
    const std::optional<Value> v = Serializer::read(zawartosc(plik));
    // A failed check does not stop the helper: the caller still gets whatever was read, or an
    // empty Value when nothing could be rebuilt.
    EXPECT_TRUE(v && v->isArray() && v->size() == 2) << plik.toStdString();
    return v.value_or(Value());
}

void zapiszWartosc(const QString &plik, const Value &v)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bajty = Serializer::write(v);
    ASSERT_FALSE(bajty.isEmpty());
    f.write(bajty);
}

QByteArray zawartosc(const QString &plik)
{
    QFile f(plik);
    // A file that cannot be opened gives the same result as an empty one, so comparisons with
    // earlier content need that content to be non-empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace kl::test
