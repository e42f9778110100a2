#pragma once

#include "platform/picture.h"

#include <QFont>
#include <QPainter>

namespace juvor::platform {

QFont fontOf(Face face, int pixelSize);

/// Replays the picture onto a device whose top edge is the page position y = `pageHeight`.
void paint(QPainter& painter, const Picture& picture, int pageHeight);

/// Clears the page and replays the picture onto it.
void paintPage(QPaintDevice& device, const Picture& picture, Size page);

} // namespace juvor::platform
