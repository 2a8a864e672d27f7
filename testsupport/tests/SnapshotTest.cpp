/*
 * Saves a drawn image and a live widget, reads both files back, and checks that a null image
 * yields an empty path and no file.
 */
#include "testsupport/Snapshot.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

TEST(Snapshot, SavesImagesAndWidgetsAsPngUnderArtefacts)
{
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the page is saved.
    QPainter(&page).fillRect(10, 20, 30, 40, Qt::red);
    QString path = kl::test::saveSnapshot(page, QStringLiteral("testsupport/strona"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/artefacts/testsupport/strona.png"))) << path.toStdString();
    QImage back(path, "PNG");
    ASSERT_EQ(back.size(), page.size());
    // The red rectangle covers x 10 to 39 and y 20 to 59, so (15, 25) lies inside it and (100, 50)
    // outside.
    EXPECT_EQ(back.pixelColor(15, 25), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(100, 50), QColor(Qt::white));

    QLabel label(QStringLiteral("Zażółć gęślą jaźń"));
    label.resize(240, 40);
    label.show();
    path = kl::test::saveSnapshot(&label, QStringLiteral("testsupport/etykieta"));
    ASSERT_FALSE(path.isEmpty());
    // Compared with a fresh grab and not with 240 x 40, because a grab has more pixels on a screen
    // with a higher device pixel ratio.
    EXPECT_EQ(QImage(path).size(), label.grab().size());

    EXPECT_TRUE(kl::test::saveSnapshot(QImage(), QStringLiteral("testsupport/pusty")).isEmpty());
    // Here path still names the label's file, whose folder is the one the null image would have
    // gone to.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath() + QStringLiteral("/pusty.png")));
}
