/*
 * Decodes the splash picture once, in the constructor, and paints it scaled to a fixed-size
 * window, or fills the window with the background colour when there is no picture. ShowNow forces
 * the first paint itself.
 */
#include "core/splash.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/ui/jpeg.h"

TsplashForm* splashForm = nullptr;

namespace {
constexpr int kWidth = 500;
constexpr int kHeight = 228;
}  // namespace

TsplashForm::TsplashForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("splashForm"));
    setFixedSize(kWidth, kHeight);
    // Qt skips erasing the background, so paintEvent must cover the whole rectangle, as both its
    // branches do.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFile file(QStringLiteral(":/splash.jpg"));
    if (file.open(QIODevice::ReadOnly)) picture_ = ui::DecodeJpeg(file.readAll());
}

void TsplashForm::ShowNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a 1920 by 1040 area at the origin the centre is (959, 519), which puts the corner at
        // (709, 405).
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    repaint();
    QCoreApplication::processEvents();
}

void TsplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(rect(), picture_);
}
