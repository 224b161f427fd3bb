// Benchmark helper: the operator's actions as the benchmarks time them, shared by the benchmark
// of each action and by the one that times every action on five years of history: opening a
// group order, adding consumption, settling a bill, the minute tick's stale lines, the hub's
// preparations for today, the member list and start-up until the login window.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "checkout/settle.h"

namespace db {
class Connection;
}

namespace benchsupport {

// Open order ---------------------------------------------------------------------------------

// The open-order form filled as an operator fills it for a group: the first tag, then
// count - 1 more from the free tags of its room type, a deposit of 30. The program's forms
// must exist.
void FillGroupOrder(const QString& tagNo, const QString& roomType, const QString& nature,
                    int count);
// "确定" of the filled form.
void ConfirmOrder();
// Closes the slip previews "确定" opens and frees them.
void CloseSlips();

// Add consumption -----------------------------------------------------------------------------

// The add-consumption sheet readied on an occupied tag, the goods item chosen from its list and
// the quantity typed, then "确定": one line booked. False when the sheet or the item was
// refused.
bool AddConsumption(const QString& tagNo, const QString& itemCode, const QString& quantity);

// Settlement ----------------------------------------------------------------------------------

// A 50-line bill of four tags ("101" to "104"), paid from a stored-value card: goods (a tenth
// of them cancels), services with their technicians and the fixed ticket lines, in the
// checkout's work table. Written into an open database by Seed.
struct SettlementBill {
    static const QString& BillNo();
    static constexpr int kLines = 50;
    QDate today;  // the day the settlement is written on (the program clock's)
    double gross = 0;

    // Writes the bill, its tags, goods, member and technicians in one transaction.
    void Seed(db::Connection& c);
    // The bill open again on its tags, as before the settlement; its settlements of today gone.
    void Reopen(db::Connection& c) const;
    // What checkout hands to the settlement.
    SettlementInput Input() const;
};

// The tick -------------------------------------------------------------------------------------

// Stale amounts on every open time-billed line, so the next tick writes them all again.
void MakeTimedLinesStale(db::Connection& c);

// The hub's preparations for today ------------------------------------------------------------

struct Preparation {
    const char* name;
    std::function<void()> run;
};
// Each window of the business-query hub readied for today (its rows read or rebuilt), its
// modal show returning at once (the caller's modal script). The program's forms must exist.
const std::vector<Preparation>& HubPreparations();

// The member list -----------------------------------------------------------------------------

// The members window readied: the list of every member and today's records of each page.
void OpenMemberList();

// Start-up ------------------------------------------------------------------------------------

// Start-up of the program file until its login form shows; false when it failed.
bool StartToLogin(const QString& programFile);
// Frees what start-up made.
void StopStartedProgram();

}  // namespace benchsupport
