/*
 * Writes the settlement of a bill to the database in one transaction and works out the payment
 * columns of a bill paid in a single way. WriteSettlement takes the checkout's SettlementInput and
 * a PaymentColumns, and debits the stored-value card first when asked to. Settle mode 1 then
 * updates a bill already on account; any other mode inserts a new bill, posts the work table's
 * lines, frees the tags and closes the open rows, in that order. A member's paid bill also adds to
 * his spending and points. A throw in any step leaves before the commit.
 */
#include "checkout/settle.h"

#include <cmath>

#include "core/card.h"
#include "core/docnumber.h"
#include "core/linemarks.h"
#include "core/login.h"
#include "core/settledbill.h"
#include "core/stock.h"
#include "core/tagrow.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"

namespace {

const QString kStar = QStringLiteral("*");

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

QString OrStar(const QString& text) { return text.isEmpty() ? kStar : text; }

// An item's own name: the line's name cut before "(退)", then before "(赠)".
QString GoodsName(const QString& item) {
    // Both marks are tried in turn, so "可乐(赠)(退)" becomes "可乐(赠)" and then "可乐"; a name without a
    // mark comes back whole.
    QString n = item;
    for (const QString& mark : {kCancelSuffix, kGiftSuffix}) {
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
    // Stays a QVariant so that a null time can be told from a text and StoredTime can pass it on
    // unparsed.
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
    // The values fill WorkLine by position, so their order must follow the order of its fields;
    // two neighbouring doubles swapped would still compile.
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

// Every column of the bill the settlement writes, for the insert and the update alike.
SettledBill BillColumns(const SettlementInput& in, const PaymentColumns& pay, const QString& number,
                        const QDateTime& now) {
    SettledBill b;
    b.billNo = number;
    b.tagNo = in.tagNo;
    b.deposit = pay.deposit;
    b.gross = in.figures.gross;
    b.discount = in.figures.discount;
    b.received = pay.received;
    b.signedOff = in.signedDiscount;
    b.signer = OrStar(in.signerName);
    b.method = pay.method;
    b.cash = pay.cash;
    b.storedValue = pay.storedValue;
    b.voucher = pay.voucher;
    b.creditCard = pay.creditCard;
    b.at = now;
    b.arrival = in.arrivalTime;
    b.payee = CurrentOperator;
    b.status = pay.status;
    b.creditCardNo = pay.creditCardNo;
    b.memberNo = in.IsMember() ? in.CardNo() : kStar;
    b.memberName = in.IsMember() ? in.figures.memberName : kStar;
    b.memo = pay.memo;
    return b;
}

void InsertBill(const SettlementInput& in, const PaymentColumns& pay, const QString& number,
                const QDateTime& now) {
    InsertSettledBill(Db(), BillColumns(in, pay, number, now));
}

// A bill on account becomes settled: only a row still on account, and exactly one. Its
// deposit, amounts, member and times of arrival stay as they were hung.
void UpdateHungBill(const SettlementInput& in, const PaymentColumns& pay, const QDateTime& now) {
    const QString head = QStringLiteral(
        "update [结帐单] set [优惠金额]=:yhje,[实收金额]=:ssje,[签单/抹零]=:jd,[签单人]=:jdr,"
        "[收款方式]=:skfs,[现金]=:xj,[储值卡]=:czk,");
    // Only a combined payment writes the voucher and credit card columns; for a single payment
    // they are left out of the statement, so the hung bill keeps what it has there.
    const QString parts = pay.combined ? QStringLiteral("[代金券]=:djq,[信用卡]=:xyk,") : QString();
    const QString cardNo = pay.combined ? QStringLiteral("[信用卡号]=:xykh,") : QString();
    const QString tail =
        QStringLiteral("[收款日期]=:skrq,[收款时间]=:sksj,[收款人]=:skr,[结帐状态]=:jzzt,") +
        cardNo + QStringLiteral("[结帐备注]=:jzbz where [帐单号]=:zdh and [结帐状态]='挂帐'");
    const int changed =
        db::Run(Db(), head + parts + tail,
                SettledBillParams(BillColumns(in, pay, in.figures.settlementNo, now)));
    // The status in the where clause and this count work together: if the bill was settled
    // meanwhile, no row matches and the throw stops WriteSettlement before its commit.
    if (changed != 1)
        throw std::runtime_error(QStringLiteral("挂帐单%1已不在挂帐状态，不能结帐！")
                                     .arg(in.figures.settlementNo)
                                     .toStdString());
}

// One settled line: sales, stock and the technician of the line, then its row.
void PostLine(const WorkLine& line, const QString& number, const QDateTime& now) {
    const QString name = GoodsName(line.item);
    // The item's code; "abc", which no item has, when no item has that name.
    const QVariant found = db::ReadValue(
        Db(), QStringLiteral("select ifnull([项目编码],'') from [商品信息] where [项目名称]=:xmmc"),
        {{"xmmc", name}});
    // An item without a code gives an empty text through ifnull, so only a missing item reaches
    // "abc".
    const QString code = db::IsNull(found) ? QStringLiteral("abc") : db::AsString(found);

    // Fixed charges post no sale and free no technician, but they still get their row in [结帐清单]
    // below.
    if (line.item != QStringLiteral("初始费用") && line.item != QStringLiteral("门票")) {
        PostSale(code, line.quantity);

        const QString technician = db::AsString(db::ReadValue(
            Db(), QStringLiteral("select [技师编号] from [员工提成] where [标记编号]=:bjbh"),
            {{"bjbh", line.lineId}}));
        if (!technician.isEmpty())
            db::Run(Db(),
                    QStringLiteral(
                        "update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx where [编号]=:bh"),
                    {{"dqzt", kTechnicianIdle}, {"fwdx", QString()}, {"bh", technician}});
    }

    // The row takes the name without its marks and the amount as priced at the checkout, which is
    // not calculated again. Every line of one settlement gets the same end time.
    db::Run(
        Db(),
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
    db::Dataset& open = db::Reopen(dm.ADOQ_jzbj, {{"zdh", in.openBillNo}});
    QStringList tags;
    for (open.First(); !open.Eof(); open.Next()) {
        const QString t = open.FieldByName(QStringLiteral("手牌号")).AsString();
        // A bill with several tags frees them all; otherwise only the tag being settled is freed,
        // and other tags the query returns keep their state.
        if (in.figures.MultipleTags() || t == in.tagNo) tags << t;
    }
    open.Close();

    std::vector<SettlementResult::Tag> released;
    for (const QString& t : tags) {
        const bool reserved =
            db::AsInteger(db::ReadValue(Db(),
                                        QStringLiteral("select count(*) from [预订包间] where "
                                                       "[房间编号]=:fjbh and [预订状态]=:ydzt"),
                                        {{"fjbh", t}, {"ydzt", QStringLiteral("预订中")}})) > 0;
        db::Run(Db(), QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"),
                {{"zt", reserved ? kTagReserved : kTagAvailable}, {"bh", t}});
        released.push_back({t, reserved ? 2 : 0});
    }
    return released;
}

void CloseOpenRows(const SettlementInput& in, const QString& number, const QDateTime& now) {
    const QString guest =
        in.IsMember() ? in.figures.memberName + QLatin1Char('/') + in.CardNo() : kStar;
    // Only rows still open: a tag settled earlier on its own keeps its settlement, also when
    // the tag was opened again and a swap or a merge gave it that bill number once more. One
    // tag: that tag's open rows.
    const QString rows =
        in.figures.MultipleTags()
            ? QStringLiteral(" where [帐单号]=:zdh and [结帐标志]=0")
            : QStringLiteral(" where [帐单号]=:zdh and [手牌号]=:sph and [结帐标志]=0");
    // Both updates share this list, though the second names only some of its entries. Each table
    // is filtered by its own [结帐标志], so setting it in the first does not hide rows from the
    // second.
    const db::Params params = {{"bkxm", guest},  {"ldsj", now},  {"dqzt", QStringLiteral("已离店")},
                               {"jzdh", number}, {"jzbz", true}, {"zdh", in.openBillNo},
                               {"sph", in.tagNo}};
    db::Run(Db(),
            QStringLiteral("update [顾客开单] set [宾客姓名]=:bkxm,[离店时间]=:ldsj,"
                           "[当前状态]=:dqzt,[结帐单号]=:jzdh,[结帐标志]=:jzbz") +
                rows,
            params);
    db::Run(Db(), QStringLiteral("update [顾客消费] set [结帐标志]=:jzbz") + rows, params);
}

// Whole points of an amount: the quotient cut toward zero, read to a millionth so that an
// amount that is a whole number of points in cents is not lost to binary fractions.
qint64 PointsFor(double amount, double perPoint) {
    // 0.3 / 0.1 is 2.9999999999999996 in doubles and would be cut to 2; rounded to a millionth
    // first, it gives 3. A real fraction is still cut: 59.99 / 10 is 5.999 and gives 5.
    const double q = std::round(amount / perPoint * 1e6) / 1e6;
    return qint64(std::trunc(q));
}

void BookMemberSpending(const SettlementInput& in) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& settings = db::Reopen(dm.ADODS_hysz);
    const bool pointsOn =
        !settings.IsEmpty() && settings.FieldByName(QStringLiteral("启用积分")).AsBoolean();
    // Without a settings row this is 0, and the test for perPoint > 0 below keeps PointsFor from
    // dividing by it.
    const double perPoint =
        settings.IsEmpty() ? 0 : settings.FieldByName(QStringLiteral("消费积分")).AsFloat();
    settings.Close();

    const MemberCard member = FindMemberCard(in.CardNo());
    db::Run(
        Db(), QStringLiteral("update [会员信息] set [累计消费金额]=:ljxfje where [会员编号]=:hybh"),
        {{"ljxfje", money::Round(in.figures.Receivable() + member.spent)}, {"hybh", in.CardNo()}});
    // A zero amount per point (a row kept from before the settings page refused it) earns none.
    if (pointsOn && member.earnsPoints && perPoint > 0)
        db::Run(Db(),
                QStringLiteral("update [会员信息] set [当前积分]=:dqjf where [会员编号]=:hybh"),
                {{"dqjf", member.points + PointsFor(in.figures.Receivable(), perPoint)},
                 {"hybh", in.CardNo()}});
}

}  // namespace

// These texts are stored as the bill's status. "挂帐" is also spelled out in UpdateHungBill's where
// clause, so the two must change together.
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
        // The card covers the tendered amount and the deposit is the only cash: with 200 tendered
        // and a deposit of 100, storedValue is 200 while received and cash are 100. In settle mode
        // 1 those last two are 0.
        p.deposit = in.figures.deposit;
        p.received = hung ? 0 : in.figures.deposit;
        p.cash = hung ? 0 : in.figures.deposit;
        p.storedValue = in.figures.tendered;
        p.debitCard = true;
        p.cardDebit = in.figures.tendered;
    } else {
        p.deposit = in.figures.deposit;
        // With 200 net and a deposit of 100, 300 is received. The cash column is also 300 for a
        // new bill, but 200 in settle mode 1.
        p.received = money::Round(in.figures.net + in.figures.deposit);
        p.cash = hung ? in.figures.net : money::Round(in.figures.net + in.figures.deposit);
    }
    return p;
}

SettlementResult WriteSettlement(const SettlementInput& in, const PaymentColumns& pay) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    // Read once, so that the bill, its lines and the departure times carry the same moment and the
    // document number is drawn for that same date.
    const QDateTime now = ui::Now();
    SettlementResult result;
    db::Transaction tx(dm.mainADOC);

    if (pay.debitCard) {
        // The database subtracts from the stored balance, not from the balance the form read
        // earlier. Any count but one means the debit did not reach exactly one card, and the throw
        // comes before the bill is written.
        const int changed = db::Run(
            Db(),
            QStringLiteral(
                "update [会员信息] set [储值卡余额]=[储值卡余额]-:je where [会员编号]=:hybh"),
            {{"je", pay.cardDebit}, {"hybh", in.CardNo()}});
        if (changed != 1)
            throw std::runtime_error(QStringLiteral("没有找到会员卡%1，储值卡未能扣款，不能结帐！")
                                         .arg(in.CardNo())
                                         .toStdString());
    }

    if (in.settleMode == 1) {
        // Only the bill's own row changes here and it keeps its number; posting the lines again
        // would count their sales twice.
        UpdateHungBill(in, pay, now);
        result.settlementNo = in.figures.settlementNo;
    } else {
        result.settlementNo = NextDocumentNumber(DocumentKind::ZD, now.date());
        InsertBill(in, pay, result.settlementNo, now);
        for (const WorkLine& line : WorkLines()) PostLine(line, result.settlementNo, now);
        // The tags are collected while the bill's rows are still open; CloseOpenRows marks those
        // rows settled afterwards.
        result.releasedTags = ReleaseTags(in);
        CloseOpenRows(in, result.settlementNo, now);
    }

    // A bill put on account, given free or cancelled adds nothing here; one on account counts when
    // it is settled later with the state Paid.
    if (in.state == BillState::Paid && in.IsMember()) BookMemberSpending(in);
    tx.Commit();
    return result;
}

bool StoredCardBalance(const QString& cardNo, double* balance) {
    const MemberCard card = FindMemberCard(cardNo);
    // A false return leaves the caller's balance as it was, so the result has to be checked before
    // the value is used.
    if (!card.IsStoredValueCard()) return false;
    *balance = card.balance;
    return true;
}

bool StoredValueBalance(const SettlementInput& in, double* balance) {
    return in.IsMember() && StoredCardBalance(in.CardNo(), balance);
}
