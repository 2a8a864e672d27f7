#pragma once

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Value.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// A controller of its own, a temporary folder (which also holds the
// recently-used list), scripted dialogs, and the form area on which an
// opened set shows its DSF-1.
class DokumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A DSF-1 set of one taxpayer, Jan Kowalski with an income at position
    // 20, put in place as the open set and shown once.
    std::shared_ptr<FormularzZestawienie> nowyZestaw();
    QString sciezka(const QString &nazwa) const { return katalog.filePath(nazwa); }
    // Closes the form on screen, so the next close asks nothing.
    void zamknijForme();

    QTemporaryDir katalog;
    ScriptedDialogs dialogi;
    QWidget okno;
    Serializator s;

private:
    QByteArray m_xdg;
    QString m_katalogProgramu;
};

// The file's two elements as the serialiser rebuilds them.
Value czytajPlik(const QString &plik);
// Writes the value as a set file would hold it.
void zapiszWartosc(const QString &plik, const Value &v);
QByteArray zawartosc(const QString &plik);

} // namespace kl::test
