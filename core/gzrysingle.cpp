#include "core/gzrysingle.h"

#include <QApplication>
#include <QEvent>

#include "core/operators.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/security/password.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_gzrysingle.h"

TgzrysingleForm* gzrysingleForm = nullptr;

namespace {
// The field with the focus is aqua with blue text, the others window colour with black text.
void PaintField(QWidget* field, bool focused) {
    // Starts from the field's own palette, so only the two roles set below change.
    QPalette p = field->palette();
    p.setColor(QPalette::Base,
               focused ? QColor(Qt::cyan) : QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::Text, focused ? QColor(Qt::blue) : QColor(Qt::black));
    field->setPalette(p);
}
}  // namespace

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent), ui(new Ui::TgzrysingleForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    for (QWidget* field : {static_cast<QWidget*>(ui->Edit1), static_cast<QWidget*>(ui->Edit2),
                           static_cast<QWidget*>(ui->Edit3)}) {
        PaintField(field, false);
        field->installEventFilter(this);
    }
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
}

TgzrysingleForm::~TgzrysingleForm() = default;

bool TgzrysingleForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        PaintField(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn);
    // The event is passed on so that the edit still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void TgzrysingleForm::ClearFields() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
}

void TgzrysingleForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    const QString password = ui->Edit2->text().trimmed();
    const QString repeated = ui->Edit3->text().trimmed();
    if (name.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("操作人员不能为空！"), ui::MsgStyle::Error);
        return;
    }
    if (password.isEmpty()) {
        ui::Refuse(ui->Edit2, QStringLiteral("操作密码不能为空！"), ui::MsgStyle::Error);
        return;
    }
    if (OperatorExists(name)) {
        ClearFields();
        ui::Refuse(ui->Edit1, QStringLiteral("请输入不同的操作人员！"), ui::MsgStyle::Error);
        return;
    }
    if (password != repeated) {
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui::Refuse(ui->Edit2, QStringLiteral("两次密码不同,请重新输入！"), ui::MsgStyle::Error);
        return;
    }

    // The operator and all his rights rows are written together: no operator ever exists
    // without his rights rows.
    const QString stored = HashPassword(password);
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Transaction t(dm.mainADOC);
    db::Run(dm.mainADOC,
            QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"),
            {{"zyxm", name}, {"czmm", stored}});
    db::Dataset& catalogue = db::Reopen(dm.ADODS_gzqx);
    for (catalogue.First(); !catalogue.Eof(); catalogue.Next())
        db::Run(dm.mainADOC,
                QStringLiteral("insert into [工作人员操作权限] "
                               "([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                               "values(:czry,:gnlb,:gnmc,:czqx)"),
                {{"czry", name},
                 {"gnlb", catalogue.FieldByName(QStringLiteral("系统功能类别")).Value()},
                 {"gnmc", catalogue.FieldByName(QStringLiteral("系统功能名称")).Value()},
                 {"czqx", false}});
    catalogue.Close();
    t.Commit();

    dm.ADODS_gzry.Close();
    dm.ADODS_gzry.Open();
    ClearFields();
    accept();
}

void TgzrysingleForm::BitBtn2Click() {
    ClearFields();
    reject();
}
