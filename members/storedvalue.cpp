/*
 * Books recharges and card transfers, each inside a single transaction, so the history rows, the
 * balances and a recharge's settled bill are committed together. Both writers change balances
 * through MoveBalance, which works from the stored value and relies on its caller's transaction.
 * Callers supply card rows already looked up; cards are addressed by rowid for the balance and by
 * number in the history.
 */
#include "members/storedvalue.h"

#include "core/docnumber.h"
#include "core/login.h"
#include "core/settledbill.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// Moves the card's balance as stored now by the amount; gives the new balance.
double MoveBalance(const MemberCard& card, double amount) {
    // The read and the update need the caller's transaction around them; otherwise another write
    // could slip in between and be lost. A negative amount takes money off: 100 stored and -30
    // gives 70. The limit is not tested here, so callers check it beforehand.
    const double stored = db::AsFloat(
        db::ReadValue(Db(), QStringLiteral("select [储值卡余额] from [会员信息] where rowid=:hh"),
                      {{"hh", card.rowid}}));
    const double balance = money::Round(stored + amount);
    db::Run(Db(), QStringLiteral("update [会员信息] set [储值卡余额]=:czkye where rowid=:hh"),
            {{"czkye", balance}, {"hh", card.rowid}});
    return balance;
}

}  // namespace

double WriteRecharge(const Recharge& r) {
    db::Connection& c = Db();
    db::Transaction tx(c);
    // The new balance comes from the balance stored now, never from a label.
    const double balance = MoveBalance(r.card, r.credited);
    db::Run(
        c,
        QStringLiteral("insert into [会员充值] ([会员编号],[会员姓名],[充值时间],[本次充值金额],"
                       "[折兑后金额],[收款人]) values (:hybh,:hyxm,:czsj,:bcczje,:zdhje,:skr)"),
        {{"hybh", r.card.number},
         {"hyxm", r.card.name},
         {"czsj", r.now},
         {"bcczje", r.paid},
         {"zdhje", r.credited},
         {"skr", CurrentOperator}});

    // The recharge is taken in as a cash bill of its own, on no tag.
    SettledBill bill;
    // Numbered by the day of the recharge, inside the transaction that also inserts the bill.
    bill.billNo = NextDocumentNumber(DocumentKind::ZD, r.now.date());
    bill.tagNo = QStringLiteral("*");
    bill.gross = r.credited;
    // The bonus is booked as a discount so the bill balances: 100 paid for 120 credited gives
    // gross 120, discount 20 and 100 received in cash.
    bill.discount = money::Round(r.credited - r.paid);
    bill.received = r.paid;
    bill.signer = QStringLiteral("*");
    bill.method = QStringLiteral("现金");
    bill.cash = r.paid;
    bill.at = r.now;
    bill.arrival = r.now;
    bill.payee = CurrentOperator;
    bill.status = QStringLiteral("充值卡充值");
    bill.creditCardNo = QStringLiteral("*");
    bill.memberNo = r.card.number;
    bill.memberName = r.card.name;
    bill.memo = QStringLiteral("*");
    InsertSettledBill(c, bill);
    tx.Commit();
    return balance;
}

void WriteCardTransfer(const CardTransfer& t) {
    db::Connection& c = Db();
    db::Transaction tx(c);
    // One transfer becomes two signed rows: 50 moved is -50 for the sender and 50 for the
    // receiver, so the pair sums to zero. The same signed amounts then drive the balances. The
    // structs hold references into t, which outlives them.
    const struct {
        const MemberCard& card;
        const char* kind;
        double amount;
    } rows[] = {{t.sender, "转出", -t.amount}, {t.receiver, "转入", t.amount}};
    for (const auto& row : rows)
        db::Run(
            c,
            QStringLiteral("insert into [会员转帐] ([会员编号],[会员姓名],[转帐类型],[转帐金额],"
                           "[转帐时间],[经手人]) values (:hybh,:hyxm,:zzlx,:zzje,:zzsj,:jsr)"),
            {{"hybh", row.card.number},
             {"hyxm", row.card.name},
             {"zzlx", QString::fromUtf8(row.kind)},
             {"zzje", row.amount},
             {"zzsj", t.now},
             {"jsr", CurrentOperator}});
    // Both balances from what is stored now.
    for (const auto& row : rows) MoveBalance(row.card, row.amount);
    // Comes after both history rows and both balances, so an exception in any of those steps
    // leaves the transfer uncommitted.
    tx.Commit();
}
