/*
 * Turns a picture file into a QImage under size limits and shows it in a fixed-size modal window.
 * ShowPhoto calls LoadPhotoFile first and stops with a warning on a null image, so a failed load
 * leaves the previous picture and geometry as they were. On success it keeps the image, fits its
 * size to the screen and places the window before running it.
 */
#include "members/photo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "platform/ui/jpeg.h"
#include "platform/ui/shell.h"
#include "ui_photo.h"

TphotoForm* photoForm = nullptr;

namespace {

// Pictures larger than this many pixels are refused before decoding.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
// QImageReader's allocation limit for one picture, in megabytes.
constexpr int kAllocationLimitMb = 256;

}  // namespace

QImage LoadPhotoFile(const QString& path, QString* message) {
    const QString unreadable = QStringLiteral("该照片文件无法读取！");
    auto fail = [message](const QString& why) {
        if (message) *message = why;
        return QImage();
    };
    // A resource path (":/...") or a path that is not a regular file (a folder, a device, a
    // pipe) is never opened.
    const QFileInfo info(path);
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || !info.isFile())
        return fail(unreadable);
    if (info.size() > kMaxPhotoFileBytes) return fail(QStringLiteral("照片文件不能大于20MB！"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(unreadable);
    // Asking for one byte more than the limit reveals a file that grew after the size check,
    // without reading all of it.
    const QByteArray data = file.read(kMaxPhotoFileBytes + 1);
    if (data.size() > kMaxPhotoFileBytes) return fail(QStringLiteral("照片文件不能大于20MB！"));

    QImage image;
    if (ui::LooksLikeJpeg(data)) {
        image = ui::DecodeJpeg(data);
    } else {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // This is a static setting of QImageReader, so it also applies to readers created later in
        // the process.
        QImageReader::setAllocationLimit(kAllocationLimitMb);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        const QSize size = reader.size();
        // The 64-bit product cannot overflow: 10000 x 8000 is 80,000,000, above the limit of
        // 67,108,864, and is refused. A format that does not report its size passes on to read()
        // under the allocation limit.
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
            return fail(unreadable);
        image = reader.read();
    }
    if (image.isNull()) return fail(unreadable);
    if (message) message->clear();
    return image;
}

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent), ui(new Ui::TphotoForm) {
    ui->setupUi(this);
}

TphotoForm::~TphotoForm() = default;

void TphotoForm::ShowPhoto(const QString& path, QWidget* over) {
    QString message;
    const QImage image = LoadPhotoFile(path, &message);
    if (image.isNull()) {
        ui::Warn(message);
        return;
    }
    picture_ = image;
    ui->Image1->setPixmap(QPixmap::fromImage(image));

    // The picture's own size, shrunk to the screen's work area when it is larger.
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size = image.size();
    // A 4000 x 3000 picture on a 1920 x 1040 work area becomes 1386 x 1040.
    if (size.width() > work.width() || size.height() > work.height())
        size.scale(work.size(), Qt::KeepAspectRatio);
    // Scaling a very thin picture can round a side down to 0; one pixel is kept.
    size = size.expandedTo(QSize(1, 1));
    const QRect area = over ? over->frameGeometry() : work;
    QPoint topLeft(area.left() + std::max(0, (area.width() - size.width()) / 2),
                   area.top() + std::max(0, (area.height() - size.height()) / 2));
    // QRect::right() is left + width - 1, hence the + 1: with a 1920 wide area at 0 and a 1386
    // wide window, x ends at most at 534. The shrinking above keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    topLeft.setX(std::clamp(topLeft.x(), work.left(), work.right() - size.width() + 1));
    topLeft.setY(std::clamp(topLeft.y(), work.top(), work.bottom() - size.height() + 1));
    setFixedSize(size);
    move(topLeft);
    ui::ShowModal(this);
}
