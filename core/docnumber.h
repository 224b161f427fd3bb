// Document numbering: the next bill, settlement or stock-document number of a day, such as
// "KD202403050001" (two-letter prefix, date as yyyymmdd, four-digit daily sequence).
#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

// A day's sequence of a prefix is used up (9999 numbers): no number is given out, so numbers
// never wrap round and repeat.
class DocumentNumberError : public std::runtime_error {
public:
    explicit DocumentNumberError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The highest sequence a day can hold.
inline constexpr int kMaxDailyDocumentNumber = 9999;

// The next number for date: one more than the sequence (characters 11 to 14) of the highest
// number in table.numberColumn among the rows whose dateColumn equals date, or 1 for the
// first of that day. Table and column are names the program itself passes, never typed
// text. Throws DocumentNumberError when the day already holds 9999 numbers or its highest
// number has no readable sequence. Call it inside the transaction that writes the number.
QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date);
