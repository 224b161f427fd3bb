/*
 * Shows a modeless progress window, which ProgressShown hides again when its scope ends, also by
 * exception.
 */
#include "core/ysgc.h"

#include <QCoreApplication>

#include "ui_ysgc.h"

TysgcForm* ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget* parent) : QDialog(parent), ui(new Ui::TysgcForm) {
    ui->setupUi(this);
}

TysgcForm::~TysgcForm() = default;

void TysgcForm::ShowProgress(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    ui->Label1->setText(text);
    show();
    repaint();
    // Lets pending window events through before the job blocks the event loop; clicks and keys
    // stay queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TysgcForm::Text() const { return ui->Label1->text(); }

ProgressShown::ProgressShown(const QString& caption, const QString& text) {
    if (ysgcForm) ysgcForm->ShowProgress(caption, text);
}

ProgressShown::~ProgressShown() {
    if (ysgcForm) ysgcForm->hide();
}
