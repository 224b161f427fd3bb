// JPEG decoding through libjpeg: colour spaces, the splash picture, and damaged data that
// must fail softly.
#include "platform/ui/jpeg.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
// clang-format off: jpeglib.h needs stdio.h first
#include <jpeglib.h>
// clang-format on

namespace {

// Encodes a 16 x 8 picture of one colour in the given colour space.
QByteArray Encode(J_COLOR_SPACE space, std::vector<unsigned char> pixel) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before the compressor is created, since creation itself
    // can report errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes libjpeg allocate the memory itself and enlarge it as needed.
    // The caller then owns it and has to free it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = int(pixel.size());
    info.in_color_space = space;
    // The defaults depend on in_color_space, so that field must be set first; settings made after
    // this call override them.
    jpeg_set_defaults(&info);
    if (space == JCS_CMYK) {
        // Keeps the four channels as given instead of converting them to YCCK. The Adobe marker is
        // set after this call because choosing the colour space sets the marker flags anew.
        jpeg_set_colorspace(&info, JCS_CMYK);
        info.write_Adobe_marker = TRUE;
    }
    // The highest quality keeps the loss from compression small enough for the narrow tolerance in
    // Near.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    // One row of 16 pixels is built and passed for all 8 lines, as the picture has a single
    // colour.
    for (int x = 0; x < 16; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
    // jpeg_write_scanlines advances next_scanline, which ends the loop after 8 rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    // Finishing flushes the remaining bytes and sets the final values of out and size, so neither
    // may be read earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // QByteArray copies the bytes, which is why libjpeg's buffer can be freed straight afterwards.
    QByteArray data(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return data;
}

// Even at full quality, JPEG rounds when converting and transforming colours, so each channel may
// be off by up to 3: 200 against 203 passes, 200 against 204 does not.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

TEST(DecodeJpeg, EveryColourSpaceBecomesRgb) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        std::vector<unsigned char> pixel;
        QColor expected;
    };
    // CMYK is stored inverted (255 minus the ink), as Adobe writes it.
    const Case cases[] = {
        {"rgb", JCS_RGB, {200, 40, 90}, QColor(200, 40, 90)},
        {"grey", JCS_GRAYSCALE, {128}, QColor(128, 128, 128)},
        {"cmyk red", JCS_CMYK, {255, 0, 0, 255}, QColor(255, 0, 0)},
        {"cmyk half black", JCS_CMYK, {255, 255, 255, 128}, QColor(128, 128, 128)},
    };
    for (const Case& c : cases) {
        QString error;
        const QImage img = ui::DecodeJpeg(Encode(c.space, c.pixel), &error);
        // Stops the test here, because the pixel reads below need a picture.
        ASSERT_FALSE(img.isNull()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(img.size(), QSize(16, 8)) << c.name;
        // For the half black case the expected channel is 255 * 128 / 255 = 128, with the stored
        // values taken as inverted ink.
        EXPECT_TRUE(Near(img.pixelColor(8, 4), c.expected))
            << c.name << " got " << img.pixelColor(8, 4).name().toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.name;
    }
}

TEST(DecodeJpeg, SplashPictureIsTheWindowsSize) {
    QFile f(QStringLiteral(":/splash.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(ui::LooksLikeJpeg(data));
    EXPECT_EQ(ui::DecodeJpeg(data).size(), QSize(500, 228));
}

TEST(DecodeJpeg, DamagedDataFailsWithAMessageAndTheProgramGoesOn) {
    QFile f(QStringLiteral(":/splash.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    struct Case {
        const char* name;
        QByteArray data;
        bool image;  // a truncated picture still gives what could be read
    };
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"not a jpeg", QByteArray("GIF89a this is no picture"), false},
        {"header only", good.left(20), false},
        {"truncated body", good.left(good.size() / 2), true},
        {"zero-sized frame", QByteArray::fromHex("ffd8ffc0000b080000000001011100ffd9"), false},
    };
    for (const Case& c : cases) {
        QString error;
        const QImage img = ui::DecodeJpeg(c.data, &error);
        EXPECT_EQ(!img.isNull(), c.image) << c.name;
        // The truncated picture is left out: it yields an image, and the test makes no demand on
        // whether a message comes with it.
        if (!c.image) {
            EXPECT_FALSE(error.isEmpty()) << c.name;
        }
    }
    EXPECT_FALSE(ui::LooksLikeJpeg(QByteArray("GIF89a")));
}

}  // namespace
