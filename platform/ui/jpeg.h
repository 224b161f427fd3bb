// JPEG pictures: decodes a JPEG file's bytes with libjpeg into an image for display.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ui {

// Decodes JPEG data (greyscale, colour or CMYK). Returns a null image and, when asked, the
// decoder's message for data that is not a readable JPEG; a damaged picture never ends the
// program.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// True when the data starts like a JPEG file.
bool LooksLikeJpeg(const QByteArray& data);

}  // namespace ui
