#include "checkout/settle.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "checkout/gzdjz.h"
#include "checkout/jzdreport.h"
#include "core/board.h"
#include "core/docnumber.h"
#include "core/login.h"
#include "core/stock.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"

namespace {

const QString kStar = QStringLiteral("*");

using Params = std::initializer_list<std::pair<const char*, QVariant>>;

// Runs one statement through the data module's change query; returns the rows it changed.
int Change(const QString& sql, Params params) {
    db::Dataset& q = zorvmsDMForm->ADOQ_change;
    q.Close();
    q.SetSQL(sql);
    q.ClearParams();
    for (const auto& [name, value] : params) q.SetParam(QString::fromLatin1(name), value);
    return q.ExecSQL();
}

// Opens a shared query afresh with its parameters.
db::Dataset& Reopen(db::Dataset& q, Params params) {
    q.Close();
    for (const auto& [name, value] : params) q.SetParam(QString::fromLatin1(name), value);
    q.Open();
    return q;
}

QString OrStar(const QString& text) { return text.isEmpty() ? kStar : text; }

// An item's own name: the line's name cut before "(退)", then before "(赠)".
QString GoodsName(const QString& item) {
    QString n = item;
    for (const QString& mark : {QStringLiteral("(退)"), QStringLiteral("(赠)")}) {
        const int at = n.indexOf(mark);
        if (at >= 0) n = n.left(at);
    }
    return n;
}

struct WorkLine {
    qint64 lineId;
    QString tag;
    QString item;
    double price;
    double ratio;
    double quantity;
    double amount;
    QString technician;
    QVariant bookedAt;
    QString bookedBy;
};

// The work table's rows in their order, read without moving the grid's current row.
std::vector<WorkLine> WorkLines() {
    db::Dataset& t = zorvmsDMForm->ADODS_tmpjzd;
    if (!t.Active()) t.Open();
    const auto col = [&](const char* name) { return t.FieldIndex(QString::fromUtf8(name)); };
    const int id = col("编号"), tag = col("手牌号"), item = col("消费项目"),
              price = col("项目单价"), ratio = col("打折比例"), qty = col("消费数量"),
              amount = col("消费金额"), tech = col("服务生"), at = col("消费时间"),
              by = col("记帐人");
    std::vector<WorkLine> lines;
    lines.reserve(size_t(t.RecordCount()));
    for (int r = 0; r < t.RecordCount(); ++r)
        lines.push_back({db::AsInteger(t.ValueAt(r, id)), db::AsString(t.ValueAt(r, tag)),
                         db::AsString(t.ValueAt(r, item)), db::AsFloat(t.ValueAt(r, price)),
                         db::AsFloat(t.ValueAt(r, ratio)), db::AsFloat(t.ValueAt(r, qty)),
                         db::AsFloat(t.ValueAt(r, amount)), db::AsString(t.ValueAt(r, tech)),
                         t.ValueAt(r, at), db::AsString(t.ValueAt(r, by))});
    return lines;
}

// A stored date-time as the value to write again: the canonical text as it stands.
QVariant StoredTime(const QVariant& v) {
    return db::IsNull(v) ? QVariant() : QVariant(db::AsString(v));
}

void InsertBill(const SettlementInput& in, const PaymentColumns& pay, const QString& number,
                const QDateTime& now) {
    Change(QStringLiteral(
               "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
               "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],"
               "[收款时间],[进店时间],[收款人],[结帐状态],[信用卡号],[会员编号],[会员姓名],"
               "[结帐备注]) values(:zdh,:bjh,:yj,:xfje,:yhje,:ssje,:jd,:jdr,:skfs,:xj,:czk,:djq,"
               ":xyk,:skrq,:sksj,:jdsj,:skr,:jzzt,:xykh,:hybh,:hyxm,:jzbz)"),
           {{"zdh", number},
            {"bjh", in.tagNo},
            {"yj", pay.deposit},
            {"xfje", in.figures.gross},
            {"yhje", in.figures.discount},
            {"ssje", pay.received},
            {"jd", in.signedDiscount},
            {"jdr", OrStar(in.signerName)},
            {"skfs", pay.method},
            {"xj", pay.cash},
            {"czk", pay.storedValue},
            {"djq", pay.voucher},
            {"xyk", pay.creditCard},
            {"skrq", now.date()},
            {"sksj", now},
            {"jdsj", in.arrivalTime.isValid() ? QVariant(in.arrivalTime) : QVariant()},
            {"skr", CurrentOperator},
            {"jzzt", pay.status},
            {"xykh", pay.creditCardNo},
            {"hybh", in.IsMember() ? in.CardNo() : kStar},
            {"hyxm", in.IsMember() ? in.figures.memberName : kStar},
            {"jzbz", pay.memo}});
}

// A bill on account becomes settled: only a row still on account, and exactly one.
void UpdateHungBill(const SettlementInput& in, const PaymentColumns& pay, const QDateTime& now) {
    const QString head = QStringLiteral(
        "update [结帐单] set [优惠金额]=:yhje,[实收金额]=:ssje,[签单/抹零]=:jd,[签单人]=:jdr,"
        "[收款方式]=:skfs,[现金]=:xj,[储值卡]=:czk,");
    const QString parts = pay.combined ? QStringLiteral("[代金券]=:djq,[信用卡]=:xyk,") : QString();
    const QString tail =
        pay.combined ? QStringLiteral(
                           "[收款日期]=:skrq,[收款时间]=:sksj,[收款人]=:skr,[结帐状态]=:jzzt,"
                           "[信用卡号]=:xykh,[结帐备注]=:jzbz where [帐单号]=:zdh and "
                           "[结帐状态]='挂帐'")
                     : QStringLiteral(
                           "[收款日期]=:skrq,[收款时间]=:sksj,[收款人]=:skr,[结帐状态]=:jzzt,"
                           "[结帐备注]=:jzbz where [帐单号]=:zdh and [结帐状态]='挂帐'");
    const int changed = Change(head + parts + tail, {{"yhje", in.figures.discount},
                                                     {"ssje", pay.received},
                                                     {"jd", in.signedDiscount},
                                                     {"jdr", OrStar(in.signerName)},
                                                     {"skfs", pay.method},
                                                     {"xj", pay.cash},
                                                     {"czk", pay.storedValue},
                                                     {"djq", pay.voucher},
                                                     {"xyk", pay.creditCard},
                                                     {"skrq", now.date()},
                                                     {"sksj", now},
                                                     {"skr", CurrentOperator},
                                                     {"jzzt", pay.status},
                                                     {"xykh", pay.creditCardNo},
                                                     {"jzbz", pay.memo},
                                                     {"zdh", in.figures.settlementNo}});
    if (changed != 1)
        throw std::runtime_error(QStringLiteral("挂帐单%1已不在挂帐状态，不能结帐！")
                                     .arg(in.figures.settlementNo)
                                     .toStdString());
}

// One settled line: sales, stock and the technician of the line, then its row.
void PostLine(const WorkLine& line, const QString& number, const QDateTime& now) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    const QString name = GoodsName(line.item);
    QString code = QStringLiteral("abc");
    db::Dataset& list = dm.ADODS_list;
    list.Close();
    list.SetSQL(QStringLiteral("select [项目编码] from [商品信息] where [项目名称]=:xmmc"));
    list.SetParam(QStringLiteral("xmmc"), name);
    list.Open();
    if (!list.IsEmpty()) code = list.FieldByName(QStringLiteral("项目编码")).AsString();
    list.Close();

    if (line.item != QStringLiteral("初始费用") && line.item != QStringLiteral("门票")) {
        db::Dataset& item = Reopen(dm.ADOQ_xmbmxx, {{"xmbm", code}});
        const bool found = !item.IsEmpty();
        const bool stocked = found && item.FieldByName(QStringLiteral("进货标记")).AsBoolean();
        const double stock = found ? item.FieldByName(QStringLiteral("当前库存")).AsFloat() : 0;
        const double sold = found ? item.FieldByName(QStringLiteral("销售总数")).AsFloat() : 0;
        item.Close();
        Change(QStringLiteral("update [商品信息] set [销售总数]=:xszs where [项目编码]=:xmbm"),
               {{"xszs", sold + line.quantity}, {"xmbm", code}});
        if (stocked) {
            Change(QStringLiteral("update [商品信息] set [当前库存]=:dqkc where [项目编码]=:xmbm"),
                   {{"dqkc", stock - line.quantity}, {"xmbm", code}});
            AdjustWarehouseStock(code, kMainWarehouse, -line.quantity);
        }

        list.SetSQL(QStringLiteral("select [技师编号] from [员工提成] where [标记编号]=:bjbh"));
        list.SetParam(QStringLiteral("bjbh"), line.lineId);
        list.Open();
        const QString technician =
            list.IsEmpty() ? QString() : list.FieldByName(QStringLiteral("技师编号")).AsString();
        list.Close();
        if (!technician.isEmpty())
            Change(QStringLiteral(
                       "update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx where [编号]=:bh"),
                   {{"dqzt", QStringLiteral("闲")}, {"fwdx", QString()}, {"bh", technician}});
    }

    Change(
        QStringLiteral("insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],"
                       "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
                       "values(:zdh,:bjh,:xfxm,:xmdj,:dzbl,:xfsl,:ysje,:rzsj,:xfjssj,:jzr,:fws)"),
        {{"zdh", number},
         {"bjh", line.tag},
         {"xfxm", name},
         {"xmdj", line.price},
         {"dzbl", line.ratio},
         {"xfsl", line.quantity},
         {"ysje", line.amount},
         {"rzsj", StoredTime(line.bookedAt)},
         {"xfjssj", now},
         {"jzr", line.bookedBy},
         {"fws", line.technician}});
}

// The tags the settlement frees: "可供", or "预订" while a reservation waits for the tag.
std::vector<SettlementResult::Tag> ReleaseTags(const SettlementInput& in) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& open = Reopen(dm.ADOQ_jzbj, {{"zdh", in.openBillNo}});
    QStringList tags;
    for (open.First(); !open.Eof(); open.Next()) {
        const QString t = open.FieldByName(QStringLiteral("手牌号")).AsString();
        if (in.figures.MultipleTags() || t == in.tagNo) tags << t;
    }
    open.Close();

    std::vector<SettlementResult::Tag> released;
    db::Dataset& list = dm.ADODS_list;
    for (const QString& t : tags) {
        list.Close();
        list.SetSQL(
            QStringLiteral("select * from [预订包间] where [房间编号]=:fjbh and [预订状态]=:ydzt"));
        list.SetParam(QStringLiteral("fjbh"), t);
        list.SetParam(QStringLiteral("ydzt"), QStringLiteral("预订中"));
        list.Open();
        const bool reserved = !list.IsEmpty();
        list.Close();
        Change(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"),
               {{"zt", reserved ? QStringLiteral("预订") : QStringLiteral("可供")}, {"bh", t}});
        released.push_back({t, reserved ? 2 : 0});
    }
    return released;
}

void CloseOpenRows(const SettlementInput& in, const QString& number, const QDateTime& now) {
    const QString guest =
        in.IsMember() ? in.figures.memberName + QLatin1Char('/') + in.CardNo() : kStar;
    if (in.figures.MultipleTags()) {
        // Only rows still open: a tag settled earlier on its own keeps its settlement.
        Change(QStringLiteral(
                   "update [顾客开单] set [宾客姓名]=:bkxm,[离店时间]=:ldsj,[当前状态]=:dqzt,"
                   "[结帐单号]=:jzdh,[结帐标志]=:jzbz where [帐单号]=:zdh and [结帐标志]=0"),
               {{"bkxm", guest},
                {"ldsj", now},
                {"dqzt", QStringLiteral("已离店")},
                {"jzdh", number},
                {"jzbz", true},
                {"zdh", in.openBillNo}});
        Change(QStringLiteral("update [顾客消费] set [结帐标志]=:jzbz where [帐单号]=:zdh and "
                              "[结帐标志]=0"),
               {{"jzbz", true}, {"zdh", in.openBillNo}});
        return;
    }
    Change(
        QStringLiteral("update [顾客开单] set [宾客姓名]=:bkxm,[离店时间]=:ldsj,[当前状态]=:dqzt,"
                       "[结帐单号]=:jzdh,[结帐标志]=:jzbz where [帐单号]=:zdh and [手牌号]=:sph"),
        {{"bkxm", guest},
         {"ldsj", now},
         {"dqzt", QStringLiteral("已离店")},
         {"jzdh", number},
         {"jzbz", true},
         {"zdh", in.openBillNo},
         {"sph", in.tagNo}});
    Change(QStringLiteral(
               "update [顾客消费] set [结帐标志]=:jzbz where [帐单号]=:zdh and [手牌号]=:sph"),
           {{"jzbz", true}, {"zdh", in.openBillNo}, {"sph", in.tagNo}});
}

// Whole points of an amount: the quotient cut toward zero, read to a millionth so that an
// amount that is a whole number of points in cents is not lost to binary fractions.
qint64 PointsFor(double amount, double perPoint) {
    const double q = std::round(amount / perPoint * 1e6) / 1e6;
    return qint64(std::trunc(q));
}

void BookMemberSpending(const SettlementInput& in) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& settings = Reopen(dm.ADODS_hysz, {});
    const bool pointsOn =
        !settings.IsEmpty() && settings.FieldByName(QStringLiteral("启用积分")).AsBoolean();
    const double perPoint =
        settings.IsEmpty() ? 0 : settings.FieldByName(QStringLiteral("消费积分")).AsFloat();
    settings.Close();

    db::Dataset& member = Reopen(dm.ADOQ_hybhxx, {{"hybh", in.CardNo()}});
    const bool found = !member.IsEmpty();
    const qint64 points = found ? member.FieldByName(QStringLiteral("当前积分")).AsInteger() : 0;
    const bool earns = found && member.FieldByName(QStringLiteral("消费积分")).AsBoolean();
    const double spent = found ? member.FieldByName(QStringLiteral("累计消费金额")).AsFloat() : 0;
    member.Close();

    Change(QStringLiteral("update [会员信息] set [累计消费金额]=:ljxfje where [会员编号]=:hybh"),
           {{"ljxfje", money::Round(in.figures.Receivable() + spent)}, {"hybh", in.CardNo()}});
    // A zero amount per point (a row kept from before the settings page refused it) earns none.
    if (pointsOn && earns && perPoint > 0)
        Change(QStringLiteral("update [会员信息] set [当前积分]=:dqjf where [会员编号]=:hybh"),
               {{"dqjf", points + PointsFor(in.figures.Receivable(), perPoint)},
                {"hybh", in.CardNo()}});
}

}  // namespace

QString BillStateText(BillState state) {
    switch (state) {
        case BillState::OnAccount:
            return QStringLiteral("挂帐");
        case BillState::Free:
            return QStringLiteral("免费");
        case BillState::Cancelled:
            return QStringLiteral("退单");
        case BillState::Paid:
            break;
    }
    return QStringLiteral("已结帐");
}

PaymentColumns DirectPayment(const SettlementInput& in) {
    PaymentColumns p;
    p.method = in.figures.CardPays() ? QStringLiteral("储值卡") : QStringLiteral("现金");
    p.status = BillStateText(in.state);
    p.creditCardNo = kStar;
    p.memo = OrStar(in.memo.trimmed());
    if (in.state != BillState::Paid) return p;  // no payment, no deposit kept
    const bool hung = in.settleMode == 1;
    if (in.figures.CardPays()) {
        p.deposit = in.figures.deposit;
        p.received = hung ? 0 : in.figures.deposit;
        p.cash = hung ? 0 : in.figures.deposit;
        p.storedValue = in.figures.tendered;
        p.debitCard = true;
        p.cardDebit = in.figures.tendered;
    } else {
        p.deposit = in.figures.deposit;
        p.received = money::Round(in.figures.net + in.figures.deposit);
        p.cash = hung ? in.figures.net : money::Round(in.figures.net + in.figures.deposit);
    }
    return p;
}

SettlementResult WriteSettlement(const SettlementInput& in, const PaymentColumns& pay) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    const QDateTime now = ui::Now();
    SettlementResult result;
    db::Transaction tx(dm.mainADOC);

    if (pay.debitCard) {
        const int changed = Change(
            QStringLiteral(
                "update [会员信息] set [储值卡余额]=[储值卡余额]-:je where [会员编号]=:hybh"),
            {{"je", pay.cardDebit}, {"hybh", in.CardNo()}});
        if (changed != 1)
            throw std::runtime_error(QStringLiteral("没有找到会员卡%1，储值卡未能扣款，不能结帐！")
                                         .arg(in.CardNo())
                                         .toStdString());
    }

    if (in.settleMode == 1) {
        UpdateHungBill(in, pay, now);
        result.settlementNo = in.figures.settlementNo;
    } else {
        result.settlementNo = NextDocumentNumber(DocumentKind::ZD, now.date());
        InsertBill(in, pay, result.settlementNo, now);
        for (const WorkLine& line : WorkLines()) PostLine(line, result.settlementNo, now);
        result.releasedTags = ReleaseTags(in);
        CloseOpenRows(in, result.settlementNo, now);
    }

    if (in.state == BillState::Paid && in.IsMember()) BookMemberSpending(in);
    tx.Commit();
    return result;
}

void ShowSettlement(const SettlementInput& in, const SettlementResult& r) {
    for (const SettlementResult::Tag& t : r.releasedTags) SetBoardTagImage(t.tag, t.picture);
    if (in.settleMode == 1) RefreshHungBills();
}

bool StoredCardBalance(const QString& cardNo, double* balance) {
    db::Dataset& member = Reopen(zorvmsDMForm->ADOQ_hybhxx, {{"hybh", cardNo}});
    const bool storedValue =
        !member.IsEmpty() &&
        member.FieldByName(QStringLiteral("会员卡类型")).AsString() == QStringLiteral("储值卡");
    if (storedValue) *balance = member.FieldByName(QStringLiteral("储值卡余额")).AsFloat();
    member.Close();
    return storedValue;
}

bool StoredValueBalance(const SettlementInput& in, double* balance) {
    return in.IsMember() && StoredCardBalance(in.CardNo(), balance);
}

void FillReceipt(const SettlementInput& in, const QString& settlementNo, double shownBalance) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& list = dm.ADODS_list;
    list.Close();
    list.SetSQL(QStringLiteral("select * from [用户信息]"));
    list.Open();
    const auto text = [&](const char* field) {
        return list.IsEmpty() ? QString() : list.FieldByName(QString::fromUtf8(field)).AsString();
    };
    const QString name = text("用户名称"), phone = text("联系电话"), address = text("联系地址");
    list.Close();

    TjzdreportForm& r = *jzdreportForm;
    r.SetLabel(QStringLiteral("QRLabel1"), name);
    r.SetLabel(QStringLiteral("QRLabel15"), QStringLiteral("电话：") + phone);
    r.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("地址：") + address);
    r.SetLabel(QStringLiteral("QRLabel3"), in.IsMember() ? QStringLiteral("宾客姓名：") +
                                                               in.figures.memberName +
                                                               QLatin1Char('\\') + in.CardNo()
                                                         : QStringLiteral("宾客姓名：普通宾客"));
    r.SetLabel(QStringLiteral("QRLabel5"), QStringLiteral("结帐单号：") + settlementNo);
    r.SetLabel(QStringLiteral("QRLabel6"), QStringLiteral("收 银 员：") + CurrentOperator);
    r.SetLabel(QStringLiteral("QRLabel11"),
               QStringLiteral("合计：") + money::Format(in.figures.gross));
    r.SetLabel(QStringLiteral("QRLabel12"),
               QStringLiteral("优惠：") + money::Format(in.figures.discount));
    r.SetLabel(QStringLiteral("QRLabel13"),
               QStringLiteral("实收：") + money::Format(in.figures.net));
    r.SetLabel(QStringLiteral("QRLabel25"),
               QStringLiteral("收银时间：") + ui::Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    r.SetLabel(QStringLiteral("QRLabel27"),
               QStringLiteral("押金：") + money::Format(in.figures.deposit));
    r.SetLabel(QStringLiteral("QRLabel14"),
               QStringLiteral("卡内余额：") + money::Format(shownBalance));
}
