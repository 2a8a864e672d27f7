#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kl::testy {

// A file's text read as UTF-8; empty when it cannot be opened.
inline QString wczytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes the bytes as they are, failing the test when the file cannot be made.
inline void zapisz(const QString &sciezka, const QByteArray &tresc)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc);
}

} // namespace kl::testy
