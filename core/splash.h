// Splash window: the borderless picture shown from start-up until an operator has logged in.
#pragma once

#include <QImage>
#include <QWidget>

class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);

    // The picture it shows (decoded from the program's resources; null if unreadable).
    const QImage& Picture() const { return picture_; }

    // Shows the window centred on the screen and paints it at once, before start-up goes on.
    void ShowNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The one splash window; start-up creates it and the login frees it.
extern TsplashForm* splashForm;
