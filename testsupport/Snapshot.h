#pragma once

#include <QString>

class QImage;
class QPixmap;
class QWidget;

namespace kl::test
{

// Saves a picture as artefacts/<name>.png in the build folder and returns the
// file's path, empty when it could not be written. A name may hold folders
// ("forms/pit37-page1"); they are made as needed.
QString saveSnapshot(const QImage &image, const QString &name);
QString saveSnapshot(const QPixmap &pixmap, const QString &name);
// What the widget shows now, children included.
QString saveSnapshot(QWidget *widget, const QString &name);

} // namespace kl::test
