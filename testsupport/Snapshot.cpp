/*
 * Writes pictures as PNG files below the artefacts folder. The widget overload grabs the widget
 * into a pixmap and passes it to the pixmap overload. Both picture overloads take their path from
 * snapshotPath and report a null picture or a failed write as an empty string.
 */
#include "testsupport/Snapshot.h"

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace kl::test
{

namespace
{

QString snapshotPath(const QString &name)
{
    QString path = artefactsDir() + QLatin1Char('/') + name + QLatin1String(".png");
    // QImage::save and QPixmap::save do not create folders, so those contained in the name must
    // exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace

QString saveSnapshot(const QImage &image, const QString &name)
{
    QString path = snapshotPath(name);
    return !image.isNull() && image.save(path, "PNG") ? path : QString();
}

QString saveSnapshot(const QPixmap &pixmap, const QString &name)
{
    QString path = snapshotPath(name);
    return !pixmap.isNull() && pixmap.save(path, "PNG") ? path : QString();
}

QString saveSnapshot(QWidget *widget, const QString &name)
{
    return widget ? saveSnapshot(widget->grab(), name) : QString();
}

} // namespace kl::test
