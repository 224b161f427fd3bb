// Consumption lines: the one insert of a line booked on a tag's bill, and of its row in the
// slip buffer of the add-consumption sheet.
#pragma once

#include <QDateTime>
#include <QString>

#include "platform/db/dataset.h"

struct ConsumptionLine {
    QString billNo;
    QString tagNo;
    QString item;
    double price = 0;
    double quantity = 0;
    double amount = 0;                     // already rounded to cents
    QString waiter = QStringLiteral("*");  // the technician, "*" for none
    QDateTime time;
    QString billingMode;  // empty or "预设单价": fixed price; else a billing type's name
};

// Inserts open lines (discount ratio 1, booked by the current operator) into [顾客消费]
// through one prepared statement: keep one writer for a run of lines. Insert gives the new
// line's [编号].
class ConsumptionLineWriter {
public:
    ConsumptionLineWriter();
    qint64 Insert(const ConsumptionLine& line);

private:
    db::Dataset insert_;
};

// Inserts one open line; gives its [编号].
qint64 InsertConsumptionLine(const ConsumptionLine& line);

// Appends the line to [新增消费], the rows the consumption slip prints, with the line's waiter
// ("*" unless the line names its technician, as a cancel line does).
void AppendSlipRow(const ConsumptionLine& line);
