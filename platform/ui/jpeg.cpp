#include "platform/ui/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
// clang-format off: jpeglib.h needs stdio.h first
#include <jpeglib.h>
// clang-format on

namespace ui {

namespace {

// The largest picture accepted, so that a damaged header cannot ask for gigabytes.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// libjpeg reports fatal errors through error_exit, which by default calls exit(); this one
// jumps back into the decoding step instead, keeping the message. The steps below hold only
// plain C objects, so the jump skips no destructor.
struct Decoder {
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cmyk;
};

void OnError(j_common_ptr info) {
    auto* d = static_cast<Decoder*>(info->client_data);
    (*info->err->format_message)(info, d->message);
    std::longjmp(d->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings of a slightly damaged file are not printed

// Reads the header and starts decoding into RGB (or CMYK, converted below).
bool Start(Decoder& d, const unsigned char* data, unsigned long size) {
    if (setjmp(d.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.info.client_data = &d;
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    d.cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = d.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d.info);
    return true;
}

// Decodes every line into the RGB888 rows at bits.
bool ReadLines(Decoder& d, unsigned char* bits, qsizetype bytesPerLine) {
    if (setjmp(d.jump)) return false;
    const JDIMENSION width = d.info.output_width;
    JSAMPARRAY cmykRow = d.cmyk
                             ? (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info),
                                                           JPOOL_IMAGE, width * 4, 1)
                             : nullptr;
    while (d.info.output_scanline < d.info.output_height) {
        unsigned char* line = bits + qsizetype(d.info.output_scanline) * bytesPerLine;
        JSAMPROW row = d.cmyk ? cmykRow[0] : line;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (!d.cmyk) continue;
        // Adobe writes CMYK JPEGs inverted: each stored value is 255 minus the ink.
        for (JDIMENSION x = 0; x < width; ++x) {
            const unsigned k = row[x * 4 + 3];
            for (int c = 0; c < 3; ++c) line[x * 3 + c] = (unsigned char)(row[x * 4 + c] * k / 255);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

bool LooksLikeJpeg(const QByteArray& data) {
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 &&
           uchar(data[2]) == 0xFF;
}

QImage DecodeJpeg(const QByteArray& data, QString* error) {
    if (error) error->clear();
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    if (data.isEmpty()) return fail(QStringLiteral("empty picture data"));

    Decoder d;
    std::memset(&d, 0, sizeof d);
    d.info.err = jpeg_std_error(&d.err);
    d.err.error_exit = OnError;
    d.err.output_message = OnMessage;
    d.info.client_data = &d;

    QImage image;
    QString why;
    if (!Start(d, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()))) {
        why = QString::fromLocal8Bit(d.message);
    } else {
        const qint64 pixels = qint64(d.info.output_width) * d.info.output_height;
        if (pixels <= 0 || pixels > kMaxPixels) {
            why = QStringLiteral("picture too large");
        } else {
            image =
                QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB888);
            if (image.isNull())
                why = QStringLiteral("out of memory");
            else if (!ReadLines(d, image.bits(), image.bytesPerLine()))
                why = QString::fromLocal8Bit(d.message);
        }
    }
    jpeg_destroy_decompress(&d.info);
    if (!why.isEmpty()) return fail(why);
    return image;
}

}  // namespace ui
