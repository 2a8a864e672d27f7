/*
 * Writes the starting corpus for the fuzz targets that read whole sets and e-declarations. Sets
 * are filled in memory, exported and serialised into the "pit" folder; e-declaration trees go as
 * XML text into "edxml". Both folders are made under the directory given as the first argument.
 */
#include "ZestawienieFuzz.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Serializer.h"

#include <QDir>
#include <QFile>

using namespace kl;

// Seeds of the .pit target: bodies that the set itself writes, a couple
// with returns, attachments, values, an e-declaration, slips and children,
// and an empty set.
int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    // Must come before any set is built, so that the forms get the same small layout the fuzz
    // target reads them with.
    zainstalujProfilFuzz();
    const QString dir = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/pit");
    QDir().mkpath(dir);
    // Exports the set at the moment of the call; later changes to it do not reach the file.
    auto zapisz = [&](const QString &name, const FormularzZestawienie &z) {
        QFile f(dir + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(Serializer::write(Value(z.Eksportuj())));
    };

    FormularzZestawienie pusty;
    zapisz(QStringLiteral("empty"), pusty);

    FormularzZestawienie z;
    z.nSklada = 3;
    z.lPit36[1] = true;
    z.nPit36PitO[1] = 2;
    z.lPit37[2] = true;
    z.lPitD = true;
    z.nPitDKogo = 2;
    for (int e = 1; e <= 30; ++e) {
        z.aDaneOsobowe[1][e] = QStringLiteral("p%1").arg(e);
        z.aDaneOsobowe[2][e] = QStringLiteral("m%1").arg(e);
    }
    // The forms are created from the flags and counts set above, so this has to precede the
    // ZnajdzFormularz calls below.
    z.StworzFormularze();
    if (const auto pit36 = z.ZnajdzFormularz(1, QStringLiteral("PIT36"))) {
        pit36->P(1, Decimal::fromParts(12345, 2));
        // Position 2 is the one the fuzz profile declares with three sub-fields, so sub-field 3
        // exists here and would not on the other positions.
        pit36->TSub(2, 3, QStringLiteral("trzeci"));
        pit36->cInfo = QStringLiteral("info 36");
    }
    if (const auto pit37 = z.ZnajdzFormularz(2, QStringLiteral("PIT37")))
        pit37->T(4, QStringLiteral("zażółć"));
    auto ed = std::make_shared<EDeklaracja>();
    ed->cNazwaID = QStringLiteral("PIT36");
    z.aEDeklaracje.push_back(ed);
    z.aPit11[1].push_back(Value::array({Value("PIT-11"), Value(3),
                                        Value::array({Value(Decimal::fromParts(150, 2)), Value(2)}),
                                        Value::array({Value("a")})}));
    ValueList wiersz;
    for (int i = 0; i < 14; ++i)
        wiersz.push_back(Value(i));
    z.aDzieci.push_back(Value::array(wiersz));
    zapisz(QStringLiteral("couple"), z);

    // The e-declaration reader's seeds: the object trees of e-declarations
    // as the save stream writes them.
    const QString dirXml = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/edxml");
    QDir().mkpath(dirXml);
    auto zapiszXml = [&](const QString &name, const ObjectRef &o) {
        QFile f(dirXml + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(XmlSerializator().Serializuj(o, {}).toUtf8());
    };
    zapiszXml(QStringLiteral("pusta"), std::make_shared<EDeklaracja>());
    // The set holds this same object, but "couple" is already written, so the new name shows up
    // only in "nazwana". Its angle brackets, ampersand, quotes and Polish letters make the writer
    // escape and encode.
    ed->cNazwaID = QStringLiteral("PIT36 <&> \"zażółć\"");
    zapiszXml(QStringLiteral("nazwana"), ed);
    return 0;
}
