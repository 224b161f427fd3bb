// Member photo: reading a member's picture file safely, and the window that shows it enlarged.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

namespace Ui {
class TphotoForm;
}

// The largest picture file read.
constexpr qint64 kMaxPhotoFileBytes = 20LL * 1024 * 1024;

// Reads a picture file: only a regular local file of at most 20 MB, its format taken from its
// content (JPEG through libjpeg, other formats through QImageReader within its allocation
// limit). Returns a null image and the message to show when the file cannot be read.
QImage LoadPhotoFile(const QString& path, QString* message);

class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);
    ~TphotoForm() override;

    // Loads the picture, sizes the window to it (shrunk to the screen's work area with its
    // proportions kept), centres it over the given window (the main window; the screen when
    // there is none) and shows it modally. A file that cannot be read shows the reason instead.
    void ShowPhoto(const QString& path, QWidget* over);

    const QImage& Picture() const { return picture_; }

private:
    std::unique_ptr<Ui::TphotoForm> ui;
    QImage picture_;
};

extern TphotoForm* photoForm;
