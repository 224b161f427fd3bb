// Progress window: tells the operator that a long data-maintenance job is running.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TysgcForm;
}

class TysgcForm : public QDialog {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);
    ~TysgcForm() override;

    // Shows the window (not modally) with its caption and text and paints it at once.
    void ShowProgress(const QString& caption, const QString& text);
    QString Text() const;

private:
    std::unique_ptr<Ui::TysgcForm> ui;
};

extern TysgcForm* ysgcForm;

// Shows the progress window for as long as it lives.
class ProgressShown {
public:
    ProgressShown(const QString& caption, const QString& text);
    ~ProgressShown();
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
};
