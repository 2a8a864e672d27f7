#pragma once

#include "runtime/Export.h"

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace kl {

// A closed polygon through the points in order: the outline most of the
// program's drawn pictures are made of.
KL_EXPORT QPainterPath wielokat(std::initializer_list<QPointF> punkty);

} // namespace kl
