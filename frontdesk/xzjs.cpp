#include "frontdesk/xzjs.h"

#include "core/board.h"
#include "core/tagrow.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_xzjs.h"

TxzjsForm* xzjsForm = nullptr;

namespace {

const QString kServingPrefix = QStringLiteral("正在为");

db::Dataset& Technicians() { return zorvmsDMForm->ADOQ_xzfws; }

QColor StateColour(int row) {
    db::Dataset& list = Technicians();
    return TechnicianStateColour(
        db::AsString(list.ValueAt(row, list.FieldIndex(QStringLiteral("当前状态")))));
}

// The tag a busy technician serves: his service text reads "正在为" + tag + ":做" + item +
// "服务". Empty when the text has another shape.
QString ServedTag(const QString& service) {
    if (!service.startsWith(kServingPrefix)) return {};
    const QString rest = service.mid(kServingPrefix.size());
    const int colon = rest.indexOf(QLatin1Char(':'));
    return colon < 0 ? rest : rest.left(colon);
}

}  // namespace

TxzjsForm::TxzjsForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TxzjsForm>()), colours_(StateColour) {
    ui->setupUi(this);
    ui::MakeIntegerField(ui->Edit2, QStringLiteral("计时提醒"));
    model_.SetDataset(&Technicians());
    colours_.setSourceModel(&model_);
    ui->DBGrid1->setModel(&colours_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    FollowCurrentRow(ui->DBGrid1, &Technicians());
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzjsForm::BitBtn1Click);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TxzjsForm::DBGrid1DblClick);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzjsForm::BitBtn2Click);
    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TxzjsForm::Edit1Change);
    FormCreate();
}

TxzjsForm::~TxzjsForm() = default;

void TxzjsForm::FormCreate() {
    Confirmed = false;
    TagNo.clear();
    ItemCategory.clear();
    ItemCode.clear();
    OpenBillNo.clear();
    BillingMode.clear();
    Quantity = 0;
    ItemPrice = 0;
}

bool TxzjsForm::Prepare(const QString& tagNo, const QString& itemCategory, const QString& itemCode,
                        const QString& itemName, const QString& openBillNo,
                        const QString& billingMode, double quantity, double itemPrice) {
    db::Dataset& list = Technicians();
    list.Close();
    list.SetFiltered(false);
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("0"));
    ui->RadioButton1->setChecked(true);
    ui->CheckBox1->setChecked(false);
    ui::SetPlainText(ui->Label5, itemName);

    const QTime time = ui::Now().time();
    list.SetParam(QStringLiteral("time1"), time);
    list.SetParam(QStringLiteral("time2"), time);
    list.Open();
    ui::SetColumnLayout(ui->DBGrid1, {80, 80, 60, 80, 100});

    Confirmed = false;
    TagNo = tagNo;
    ItemCategory = itemCategory;
    ItemCode = itemCode;
    OpenBillNo = openBillNo;
    BillingMode = billingMode;
    Quantity = quantity;
    ItemPrice = itemPrice;
    if (!list.IsEmpty()) return true;
    FormClose();
    ui::Warn(QStringLiteral("当前时间%1没有当班的技师，不能增加此服务项目！")
                 .arg(time.toString(QStringLiteral("hh:mm:ss"))));
    return false;
}

void TxzjsForm::Edit1Change() {
    db::Dataset& list = Technicians();
    list.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) return;
    list.SetFilter(db::FilterContains(QStringLiteral("编号"), text) + QStringLiteral(" or ") +
                   db::FilterContains(QStringLiteral("姓名"), text));
    list.SetFiltered(true);
}

bool TxzjsForm::Book() {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& list = Technicians();
    const QString techNo = list.FieldByName(QStringLiteral("编号")).AsString();
    const QString techName = list.FieldByName(QStringLiteral("姓名")).AsString();
    const QString techType = list.FieldByName(QStringLiteral("技师类型")).AsString();

    dm.ADODS_jszt.Close();
    dm.ADODS_jszt.Open();
    const bool keepBusy = !dm.ADODS_jszt.IsEmpty() &&
                          dm.ADODS_jszt.FieldByName(QStringLiteral("启用状态")).AsBoolean();
    const bool consecutive = !dm.ADODS_jszt.IsEmpty() &&
                             dm.ADODS_jszt.FieldByName(QStringLiteral("连续服务")).AsBoolean();
    dm.ADODS_jszt.Close();

    // The state as it is now: the minute timer may have freed or taken him since the list
    // was read.
    db::Dataset tech(&dm.mainADOC, QStringLiteral("select [当前状态],[当前服务对象] from [技师] "
                                                  "where [编号]=:bh"));
    tech.SetParam(QStringLiteral("bh"), techNo);
    tech.Open();
    const QString state = tech.IsEmpty() ? QString() : tech.Fields(0).AsString();
    bool accepted = state == kTechnicianIdle;
    if (state == kTechnicianBusy)
        accepted = consecutive && ServedTag(tech.Fields(1).AsString()) == TagNo;
    if (!accepted) {
        ui::Warn(QStringLiteral("此技师处于非服务状态，不能选择此技师！"));
        return false;
    }

    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    double typedMinutes = 0;
    if (!ui::ReadNumber(ui->Edit2, &typedMinutes)) return false;
    const QString minutesText = ui->Edit2->text().trimmed();
    const int minutes = int(typedMinutes);
    const QString itemName = ui->Label5->text();
    const bool byRotation = ui->RadioButton1->isChecked();
    const QDateTime now = ui::Now();

    db::Transaction t(dm.mainADOC);
    ConsumptionLine line;
    line.billNo = OpenBillNo;
    line.tagNo = TagNo;
    line.item = itemName;
    line.price = ItemPrice;
    line.quantity = Quantity;
    line.amount = money::Round(ItemPrice * Quantity);
    line.waiter = techName;
    line.time = now;
    line.billingMode = BillingMode;
    InsertConsumptionLine(line);
    dm.ADODS_list.Close();
    dm.ADODS_list.SetSQL(QStringLiteral("select max([编号]) from [顾客消费]"));
    dm.ADODS_list.Open();
    const qint64 lineId = dm.ADODS_list.Fields(0).AsInteger();
    dm.ADODS_list.Close();

    if (ui->CheckBox1->isChecked() && minutes != 0) {
        const QDateTime due = now.addSecs(qint64(minutes) * 60);
        db::Dataset reminder(
            &dm.mainADOC,
            QStringLiteral("insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],"
                           "[包间名称],[包间编号],[消费编号],[提醒标志]) values(:xxsj,:txsj,"
                           ":txnr,:txjs,:bjmc,:bjbh,:xfbh,:txbz)"));
        reminder.SetParam(QStringLiteral("xxsj"), due);
        reminder.SetParam(QStringLiteral("txsj"), due.time());
        reminder.SetParam(QStringLiteral("txnr"), TagNo + QLatin1Char(':') + itemName +
                                                      QStringLiteral(" 已计时") + minutesText +
                                                      QStringLiteral("分钟！服务生:") + techNo);
        reminder.SetParam(QStringLiteral("txjs"), techNo);
        reminder.SetParam(QStringLiteral("bjmc"), ReadTagRow(TagNo).name);
        reminder.SetParam(QStringLiteral("bjbh"), TagNo);
        reminder.SetParam(QStringLiteral("xfbh"), lineId);
        reminder.SetParam(QStringLiteral("txbz"), false);
        reminder.ExecSQL();
    }

    db::Dataset settings(&dm.mainADOC,
                         QStringLiteral("select [轮单提成],[点单提成],[提成类别] from [提成设置] "
                                        "where [项目类别]=:xmlb and [项目编码]=:xmbm and "
                                        "[技师类型]=:jslx"));
    settings.SetParam(QStringLiteral("xmlb"), ItemCategory);
    settings.SetParam(QStringLiteral("xmbm"), ItemCode);
    settings.SetParam(QStringLiteral("jslx"), techType);
    settings.Open();
    double rotationRatio = 0, requestRatio = 0;
    qint64 kind = 1;
    if (!settings.IsEmpty()) {
        rotationRatio = settings.Fields(0).AsFloat();
        requestRatio = settings.Fields(1).AsFloat();
        kind = settings.Fields(2).AsInteger();
    }

    db::Dataset commission(
        &dm.mainADOC,
        QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],[数量],"
                       "[消费金额],[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],[服务时间],"
                       "[标记编号]) values(:jsbh,:jsxm,:fwxm,:tcbl,:sl,:xfje,:dzbl,:tclx,:tclb,"
                       ":sph,:zdh,:fwsj,:bjbh)"));
    commission.SetParam(QStringLiteral("jsbh"), techNo);
    commission.SetParam(QStringLiteral("jsxm"), techName);
    commission.SetParam(QStringLiteral("fwxm"), itemName);
    commission.SetParam(QStringLiteral("tcbl"), byRotation ? rotationRatio : requestRatio);
    commission.SetParam(QStringLiteral("sl"), Quantity);
    commission.SetParam(QStringLiteral("xfje"), ItemPrice);
    commission.SetParam(QStringLiteral("dzbl"), 1.0);
    commission.SetParam(QStringLiteral("tclx"),
                        byRotation ? QStringLiteral("轮单") : QStringLiteral("点单"));
    commission.SetParam(QStringLiteral("tclb"), kind);
    commission.SetParam(QStringLiteral("sph"), TagNo);
    commission.SetParam(QStringLiteral("zdh"), OpenBillNo);
    commission.SetParam(QStringLiteral("fwsj"), now);
    commission.SetParam(QStringLiteral("bjbh"), lineId);
    commission.ExecSQL();

    if (keepBusy) {
        db::Dataset busy(&dm.mainADOC, QStringLiteral("update [技师] set [当前状态]=:dqzt,"
                                                      "[当前服务对象]=:fwdx where [编号]=:bh"));
        busy.SetParam(QStringLiteral("dqzt"), kTechnicianBusy);
        busy.SetParam(QStringLiteral("fwdx"), kServingPrefix + TagNo + QStringLiteral(":做") +
                                                  itemName + QStringLiteral("服务"));
        busy.SetParam(QStringLiteral("bh"), techNo);
        busy.ExecSQL();
    }
    if (WriteFollowUp) WriteFollowUp();
    t.Commit();
    return true;
}

void TxzjsForm::BitBtn1Click() {
    db::Dataset& list = Technicians();
    if (!list.Active() || list.IsEmpty()) return;
    bool booked = false;
    if (!ui::Guard([&] { booked = Book(); }) || !booked) return;
    RefreshMainWindow();
    zorvmsDMForm->ADOQ_gkxf.Close();
    FormClose();
    Confirmed = true;
    accept();
}

void TxzjsForm::BitBtn2Click() {
    FormClose();
    Confirmed = false;
    reject();
}

void TxzjsForm::FormClose() {
    Technicians().SetFiltered(false);
    Technicians().Close();
}

void TxzjsForm::done(int result) {
    FormClose();
    QDialog::done(result);
}
