// The summary tables of the business reports, rebuilt from the settled bills, the settled lines
// and the commission records of a window: takings per receipt date, goods sold per item, and
// commission per technician with one technician's priced services. Each rebuild empties its
// table and fills it again inside one transaction (a savepoint within the caller's), so a
// failure leaves the table's last complete rows. Source rows are read in table order; summary
// rows are written once per key, in the order their key was first seen.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// The state filters of the business reports: the bills of one [结帐状态]; empty for every
// bill, recharges ("充值卡充值") and cancelled bills ("退单") included.
//
// [月营业报表]: one row per [收款日期] of the bills received from first to last (both
// inclusive), each holding the plain sums of the bills' eight money columns.
void RebuildDateTotals(const QDate& first, const QDate& last, const QString& state = {});

// [商品消费汇总]: one row per item of the settled lines booked ([入帐时间]) from `from` to
// `to`, "初始费用" never counted, only items whose name contains `name` when it is not empty
// (matched as typed characters). The quantity total is rounded to 4 decimals (returns that
// cancel leave exactly 0); the amount total is the plain sum; the price is the rounded average
// amount / quantity, or the amount total while the quantity total is 0.
void RebuildGoodsSummary(const QDateTime& from, const QDateTime& to, const QString& name = {});

// One technician's total as [员工提成汇总] holds it.
struct CommissionTotal {
    QString number;
    QString name;
    double amount = 0;
};

// The commission of one record: kind 1 ("按金额提成") quantity x rate; any other kind price x
// quantity x discount ratio x rate. Unrounded.
double CommissionPiece(int kind, double price, double quantity, double ratio, double rate);

// [员工提成汇总]: one row per technician of the records serviced ([服务时间]) from `from` to
// `to`, named after his first record, his total rounded to cents after every record added.
// Returns the rows written, in table order.
std::vector<CommissionTotal> RebuildCommissionSummary(const QDateTime& from, const QDateTime& to);

// [员工提成明细]: one row per record of the technician in the window, each rounded on its own.
void RebuildCommissionDetail(const QString& technician, const QDateTime& from, const QDateTime& to);

// Empties [员工提成汇总] and [员工提成明细] together.
void ClearCommissionTables();

// [费用收入汇总]: one row per type name of the journal entries [费用收入] dated first to last
// (both inclusive), only those of the kind ("费用" or "收入") when kind is one of the two. The
// entries are read newest date first, ties newest written first; a row's kind is that of the
// first entry met, its total the sum of the entries rounded to cents, and its description the
// type's [附加说明] in [收入项目] when that kind is not "费用", else in [费用项目] (empty when
// the catalogue has no such type). Rows are written in first-seen order.
void RebuildFinanceSummary(const QDate& first, const QDate& last, const QString& kind = {});
