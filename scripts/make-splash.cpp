// Draws the splash picture and writes it as resources/splash.jpg (run once; the picture is
// committed). Build and run from the project folder:
//   g++ -std=c++20 -fPIC scripts/make-splash.cpp -o /tmp/make-splash \
//       $(pkg-config --cflags --libs Qt6Gui) -ljpeg && \
//   QT_QPA_PLATFORM=offscreen /tmp/make-splash resources/splash.jpg
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
// clang-format off: jpeglib.h needs stdio.h first
#include <jpeglib.h>
// clang-format on

static QImage Draw() {
    // RGB888 keeps three bytes a pixel in the order red, green, blue. WriteJpeg hands these rows
    // to libjpeg unconverted, so the format here and the colour settings there must change
    // together.
    QImage img(500, 228, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 228);
    sky.setColorAt(0, QColor(12, 52, 92));
    sky.setColorAt(0.6, QColor(20, 110, 150));
    sky.setColorAt(1, QColor(38, 160, 170));
    p.fillRect(img.rect(), sky);

    // Water: three soft waves along the bottom.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The waves start at 170, 188 and 206, each in front of the one before.
        const double base = 170 + i * 18;
        wave.moveTo(0, base);
        // Each step adds an arc 25 pixels wide, its control point 9 above the base for even steps
        // and 9 below for odd ones. The step at x = 500 ends at 525, outside the picture, so the
        // line back to the corner is not seen.
        for (int x = 0; x <= 500; x += 25)
            wave.quadTo(x + 12.5, base + ((x / 25) % 2 ? 9 : -9), x + 25, base);
        wave.lineTo(500, 228);
        wave.lineTo(0, 228);
        wave.closeSubpath();
        p.fillPath(wave, QColor(255, 255, 255, 30 + i * 25));
    }
    // Steam: rising curls on the right.
    p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        const double x0 = 395 + i * 26;
        // Each curl is two curves joined at height 80, climbing from 160 to 30. No brush is set,
        // so drawPath only strokes the line.
        steam.moveTo(x0, 160);
        steam.cubicTo(x0 - 18, 130, x0 + 18, 110, x0, 80);
        steam.cubicTo(x0 - 14, 60, x0 + 10, 45, x0 + 2, 30);
        p.drawPath(steam);
    }

    QFont title(QStringLiteral("WenQuanYi Micro Hei"));
    // A size in pixels keeps the text the same on any screen resolution.
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    // The title is drawn twice: first in translucent black, 2 pixels to the right and down, then
    // in white over it, which leaves a shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(32, 52, 440, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("澜岳桑拿洗浴管理系统"));
    p.setPen(Qt::white);
    p.drawText(QRect(30, 50, 440, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("澜岳桑拿洗浴管理系统"));

    QFont sub(QStringLiteral("WenQuanYi Micro Hei"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(220, 240, 250));
    p.drawText(QRect(32, 104, 440, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("前台开单 · 结帐收银 · 会员管理 · 商品库存 · 营业报表"));
    p.setPen(QPen(QColor(255, 210, 120), 2));
    p.drawLine(32, 136, 250, 136);
    // The painter must let go of the image before it is returned, as it would otherwise still be
    // active on it at that moment.
    p.end();
    return img;
}

static bool WriteJpeg(const QImage& img, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // through it. The standard handler ends the process on a fatal error, so WriteJpeg returns
    // false only when the file cannot be opened or closed.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(img.width());
    info.image_height = JDIMENSION(img.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that must be set first; the quality is
    // then applied over them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines moves next_scanline on, which ends the loop. The cast is needed
        // because JSAMPROW is not const, though the library only reads the row.
        JSAMPROW row = const_cast<uchar*>(img.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(f) == 0;
}

int main(int argc, char** argv) {
    // Qt needs an application object before fonts can be used to draw text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-splash OUTPUT.jpg\n");
        return 2;
    }
    return WriteJpeg(Draw(), argv[1]) ? 0 : 1;
}
