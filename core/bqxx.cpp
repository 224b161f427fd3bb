/*
 * Shows a dialog whose five labels work as links. The constructor puts the dialog's event filter
 * on each label; the filter turns a left-button release into that label's click method, which
 * passes the label's own text to the system's opener as a web or mail address.
 */
#include "core/bqxx.h"

#include <QMouseEvent>

#include "platform/ui/shellopen.h"
#include "ui_bqxx.h"

namespace {

void OpenWeb(const QString& address) {
    const QString a = address.trimmed();
    ui::ShellOpen(a.contains(QStringLiteral("://")) ? a : QStringLiteral("http://") + a);
}

void OpenMail(const QString& address) {
    ui::ShellOpen(QStringLiteral("mailto:") + address.trimmed());
}

}  // namespace

TbqxxForm* bqxxForm = nullptr;

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbqxxForm) {
    ui->setupUi(this);
    // The address labels act on a click, as links do.
    for (QWidget* w : {ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8})
        w->installEventFilter(this);
}

TbqxxForm::~TbqxxForm() { delete ui; }

bool TbqxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Label4) Label4Click();
        if (watched == ui->Label5) Label5Click();
        if (watched == ui->Label6) Label6Click();
        if (watched == ui->Label7) Label7Click();
        if (watched == ui->Label8) Label8Click();
    }
    // The click is not swallowed here: the base class's answer decides whether the label still
    // receives the event.
    return QDialog::eventFilter(watched, event);
}

void TbqxxForm::Label4Click() { OpenWeb(ui->Label4->text()); }
void TbqxxForm::Label5Click() { OpenMail(ui->Label5->text()); }
void TbqxxForm::Label6Click() { OpenMail(ui->Label6->text()); }
void TbqxxForm::Label7Click() { OpenMail(ui->Label7->text()); }
void TbqxxForm::Label8Click() { OpenMail(ui->Label8->text()); }
