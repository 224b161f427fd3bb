/*
 * Fills a basket with goods priced in points and books it against one member's points. Prepare
 * finds the member, opens the goods list and empties the work table [临时兑换商品]; adding and deleting
 * lines change that table and keep BasketPoints in step. Saving reads the table back and passes it
 * to BookBasket, which checks the stored points again and writes everything in one transaction.
 * TakeBackExchange reverses a single booked record and needs no dialog. Both datasets belong to
 * zorvmsDMForm, so Prepare must run before each use of the dialog.
 */
#include "members/xzdhsp.h"

#include <QLineEdit>
#include <QTableView>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/card.h"
#include "core/stock.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_xzdhsp.h"

TxzdhspForm* xzdhspForm = nullptr;

namespace {

const QString kNoQuantity = QStringLiteral("兑换商品数量不能为空或零！");
const QString kTooFewPoints = QStringLiteral("会员积分不够，无法兑换！");

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

void Fail(const char* text) { throw std::runtime_error(text); }

// One line of the basket as the work table holds it.
struct BasketLine {
    QString code;
    QString name;
    qint64 quantity = 0;
    qint64 points = 0;
};

// Columns are read by position: code, name, quantity, points, the order in which BitBtn1Click
// inserts them. ValueAt does not move the basket's cursor.
std::vector<BasketLine> ReadBasket() {
    db::Dataset& basket = zorvmsDMForm->ADODS_tmpdhsp;
    std::vector<BasketLine> lines;
    for (int r = 0; r < basket.RecordCount(); ++r)
        lines.push_back({db::AsString(basket.ValueAt(r, 0)), db::AsString(basket.ValueAt(r, 1)),
                         db::AsInteger(basket.ValueAt(r, 2)), db::AsInteger(basket.ValueAt(r, 3))});
    return lines;
}

// Sets the balance outright instead of adding to it, so the caller must have read the old balance
// in the same transaction. Any count but one row means the member is gone, and the throw stops the
// caller before its Commit.
void WriteMemberPoints(qint64 memberRow, qint64 points) {
    if (db::Run(Db(), S("update [会员信息] set [当前积分]=:dqjf where rowid=:hh"),
                {{"dqjf", points}, {"hh", memberRow}}) != 1)
        Fail("该会员已不存在，积分没有改动！");
}

// Books the basket in one transaction against the member's points as stored now. Returns the
// points left, or nothing (and writes nothing) when they do not cover the basket.
std::optional<qint64> BookBasket(qint64 memberRow, const QString& memberNo,
                                 const QString& memberName, const std::vector<BasketLine>& lines) {
    // Begun before the points are read, so that the check and the writes that rely on it belong
    // together. Each way out before tx.Commit() leaves nothing written.
    db::Transaction tx(Db());
    qint64 points = db::AsInteger(db::ReadValue(
        Db(), S("select [当前积分] from [会员信息] where rowid=:hh"), {{"hh", memberRow}}));
    // Summed from the lines being booked, not taken from the dialog's BasketPoints. A sum beyond
    // 64 bits is more than any balance can cover, so it gives the same answer as too few points.
    qint64 basket = 0;
    for (const BasketLine& line : lines)
        if (__builtin_add_overflow(basket, line.points, &basket)) return std::nullopt;
    if (points < basket) return std::nullopt;

    const QDateTime now = ui::Now();
    for (const BasketLine& line : lines) {
        // Each record carries the balance after its own line: with 500 points and lines of 120 and
        // 80, the records show 380 and 300, and 300 is what WriteMemberPoints stores after the
        // loop.
        points -= line.points;
        db::Run(Db(),
                S("insert into [兑换商品记录] ([会员编号],[会员姓名],[兑换时间],[项目编码],"
                  "[项目名称],[兑换数量],[兑换分数],[剩余积分]) "
                  "values(:hybh,:hyxm,:dhsj,:xmbm,:xmmc,:dhsl,:dhfs,:syjf)"),
                {{"hybh", memberNo},
                 {"hyxm", memberName},
                 {"dhsj", now},
                 {"xmbm", line.code},
                 {"xmmc", line.name},
                 {"dhsl", line.quantity},
                 {"dhfs", line.points},
                 {"syjf", points}});
        // An item stocked now leaves the main warehouse; any other keeps no stock.
        PostStock(line.code, kMainWarehouse, double(-line.quantity));
    }
    WriteMemberPoints(memberRow, points);
    tx.Commit();
    return points;
}

}  // namespace

TxzdhspForm::TxzdhspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxzdhspForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &zorvmsDMForm->ADODS_dhspqd);
    ui::BindGrid(ui->DBGrid2, &zorvmsDMForm->ADODS_tmpdhsp);
    // At most four digits: 1 to 9999 units a line.
    ui::MakeIntegerField(ui->Edit1, S("兑换数量"), ui::kMaxQuantity);
    ui->Edit1->setMaxLength(4);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TxzdhspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzdhspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzdhspForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TxzdhspForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TxzdhspForm::BitBtn4Click);
    FormCreate();
}

TxzdhspForm::~TxzdhspForm() = default;

void TxzdhspForm::FormCreate() {
    MemberPoints = 0;
    BasketPoints = 0;
    memberRow_ = 0;
}

// Saving and cancelling both pass through here, so the shared datasets are closed either way.
void TxzdhspForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TxzdhspForm::FormClose() {
    zorvmsDMForm->ADODS_dhspqd.Close();
    zorvmsDMForm->ADODS_tmpdhsp.Close();
}

// The dataset holds its rows in memory and does not see rows written by direct SQL, so it is
// closed and opened again after such a write. The grid's layout is set anew each time.
void TxzdhspForm::OpenBasket() {
    db::Dataset& basket = zorvmsDMForm->ADODS_tmpdhsp;
    basket.Close();
    basket.Open();
    ui::LayoutGrid(ui->DBGrid2, {100, 50, 50}, {S("项目编码")});
}

bool TxzdhspForm::Prepare(const QString& memberNo, std::function<void()> booked) {
    // Looked up before anything is changed: when the member is gone, the work table and the state
    // fields stay as they were.
    const MemberCard card = FindMemberCard(memberNo);
    if (!card.found) return false;
    db::Dataset& goods = zorvmsDMForm->ADODS_dhspqd;
    goods.Close();
    goods.Open();
    ui::LayoutGrid(ui->DBGrid1, {100, 50, 50}, {S("项目编码")});
    // Must come before OpenBasket, or lines left from an earlier exchange would show and be booked
    // while BasketPoints starts at 0.
    db::Run(Db(), S("delete from [临时兑换商品]"));
    OpenBasket();
    ui->Edit1->setText(QStringLiteral("1"));
    MemberPoints = card.points;
    BasketPoints = 0;
    MemberNo = card.number;
    MemberName = card.name;
    memberRow_ = card.rowid;
    booked_ = std::move(booked);
    return true;
}

void TxzdhspForm::BitBtn1Click() {
    db::Dataset& goods = zorvmsDMForm->ADODS_dhspqd;
    if (!goods.Active() || goods.IsEmpty()) return;
    // Text that is not a number of the field's rule counts as no quantity at all.
    double quantity = 0;
    if (ui::ParseNumber(ui->Edit1->text(), ui::FieldRule(ui->Edit1), &quantity) !=
            ui::NumberFault::None ||
        quantity < 1) {
        ui::Refuse(ui->Edit1, kNoQuantity);
        return;
    }

    db::Dataset& basket = zorvmsDMForm->ADODS_tmpdhsp;
    const QString name = goods.FieldByName(S("项目名称")).AsString();
    // A name can stand in the basket once; Locate also moves the basket's cursor to the line
    // already there.
    if (basket.Locate(S("项目名称"), name)) {
        ui::Warn(S("该商品已存在已选商品列表中！"));
        return;
    }
    // Points are whole numbers in 64 bits; a line or a basket that would not fit, or an item
    // priced below zero, never reaches the basket.
    const qint64 unit = goods.FieldByName(S("兑换积分")).AsInteger();
    // With 500 points in the basket, 3 units at 120 give a line of 360 and a total of 860. The
    // total is kept aside until the insert has succeeded, so a failing insert leaves BasketPoints
    // right.
    qint64 points = 0, total = 0;
    if (unit < 0 || __builtin_mul_overflow(qint64(quantity), unit, &points) ||
        __builtin_add_overflow(BasketPoints, points, &total)) {
        ui::Warn(S("该商品的兑换积分超出范围，不能兑换！"));
        return;
    }
    // The insert names no columns, so the values must follow the work table's own column order.
    db::Run(Db(), S("insert into [临时兑换商品] values(:xmbm,:xmmc,:sl,:dhjf)"),
            {{"xmbm", goods.FieldByName(S("项目编码")).AsString()},
             {"xmmc", name},
             {"sl", qint64(quantity)},
             {"dhjf", points}});
    OpenBasket();
    basket.Last();
    BasketPoints = total;
}

void TxzdhspForm::BitBtn2Click() {
    db::Dataset& basket = zorvmsDMForm->ADODS_tmpdhsp;
    if (!basket.Active() || basket.IsEmpty()) return;
    // Read before the delete, because afterwards the cursor stands on another line or on none.
    const qint64 points = basket.FieldByName(S("兑换积分")).AsInteger();
    basket.Delete();
    BasketPoints -= points;
}

void TxzdhspForm::BitBtn3Click() {
    // A first check against the points known to the dialog; BookBasket repeats it against the
    // stored points, which may have changed since.
    if (MemberPoints < BasketPoints) {
        ui::Warn(kTooFewPoints);
        return;
    }
    if (!ui::Ask(S("确定要兑换商品吗？"))) return;
    const std::vector<BasketLine> lines = ReadBasket();
    // An empty basket books nothing and does not call the opener's refresh, but the dialog still
    // closes as accepted.
    if (!lines.empty()) {
        const std::optional<qint64> left = BookBasket(memberRow_, MemberNo, MemberName, lines);
        if (!left) {
            ui::Warn(kTooFewPoints);
            return;
        }
        MemberPoints = *left;
        if (booked_) booked_();
    }
    accept();
}

void TxzdhspForm::BitBtn4Click() { reject(); }

void TakeBackExchange(qint64 recordId) {
    db::Transaction tx(Db());
    db::Dataset record(&Db(), S("select [会员编号],[项目编码],[兑换数量],[兑换分数] from "
                                "[兑换商品记录] where [编号]=:bh"));
    record.SetParam(QStringLiteral("bh"), recordId);
    record.Open();
    if (record.IsEmpty()) Fail("该兑换记录已不存在！");
    const QString memberNo = record.Fields(0).AsString();
    const QString code = record.Fields(1).AsString();
    const qint64 quantity = record.Fields(2).AsInteger();
    const qint64 points = record.Fields(3).AsInteger();
    record.Close();

    // A missing member does not stop the return: the stock is still posted and the record still
    // deleted.
    const MemberCard card = FindMemberCard(memberNo);
    if (card.found) {
        qint64 total = 0;
        if (__builtin_add_overflow(card.points, points, &total))
            Fail("会员积分超出范围，兑换记录没有删除！");
        WriteMemberPoints(card.rowid, total);
    }
    // The opposite sign of the posting in BookBasket: an exchange of 3 posted -3, and taking it
    // back posts 3.
    PostStock(code, kMainWarehouse, double(quantity));
    // A count other than one means the record vanished; throwing here also gives up the points and
    // stock written above, so they cannot be returned twice.
    if (db::Run(Db(), S("delete from [兑换商品记录] where [编号]=:bh"), {{"bh", recordId}}) != 1)
        Fail("该兑换记录已不存在！");
    tx.Commit();
}
