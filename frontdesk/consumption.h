// Consumption lines: the one insert of a line booked on a tag's bill, and of its row in the
// slip buffer of the add-consumption sheet.
#pragma once

#include <QDateTime>
#include <QString>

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

// Inserts an open line (discount ratio 1, booked by the current operator) into [顾客消费].
void InsertConsumptionLine(const ConsumptionLine& line);

// Appends the line to [新增消费], the rows the consumption slip prints (waiter "*").
void AppendSlipRow(const ConsumptionLine& line);
