#pragma once

// A firm root of its own with the year given open for the table functions.
#include "accounting/company/KontekstFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::wertola::test {

class FirmaTestowa : public ::testing::Test {
protected:
    void otworz(int rok)
    {
        ASSERT_TRUE(m_katalog.isValid());
        publiczne().KatalogKorzenia = korzen();
        publiczne().RokKsiegowy = rok;
        publiczne().KatalogDanych = korzen() + QString::number(rok) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(publiczne().KatalogDanych));
        otworzKontekstFirmy();
    }
    void TearDown() override { zamknijKontekstFirmy(); }

    QString korzen() const { return m_katalog.path() + QStringLiteral("/Dane/"); }

    QTemporaryDir m_katalog;
};

} // namespace kl::wertola::test
