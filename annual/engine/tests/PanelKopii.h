#pragma once

#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"

#include <QApplication>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

namespace kl::test {

// Clicks button n of the shown form's copy panel, which must be enabled,
// and lets the opening it starts run.
inline void kliknijPrzyciskPanelu(int n)
{
    PrzyciskGrafika *p = KLGrupaZakladek::aPrzycisk(n);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isEnabled()) << n;
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QApplication::processEvents();
}

} // namespace kl::test
