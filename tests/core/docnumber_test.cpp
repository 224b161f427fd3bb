// Tests of document numbering: the daily sequence per prefix, earlier days left out, and the
// refusal once a day's sequence is used up.
#include "core/docnumber.h"

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/seed.h"

namespace {

// The tests store rows with ready-made numbers and compare what NextDocumentNumber then returns
// with a full literal. A number is a two-letter prefix, the date as yyyymmdd and a four-digit
// sequence, so the literals hold only while the fixture's clock stands at 2024-03-10. The next
// number comes from the stored rows, so a test that wants the following one must first insert the
// one it got.
class DocumentNumberTest : public testsupport::AppFixture {
protected:
    void AddBill(const QString& billNo, const QDate& day) {
        seed::Bill(billNo, "1").Day(day).Insert(Db());
    }
    QString NextBill() { return NextDocumentNumber(DocumentKind::KD, now.date()); }
};

TEST_F(DocumentNumberTest, TheSequenceFollowsTheDaysHighestNumber) {
    const QDate today = now.date();
    const QDate yesterday = today.addDays(-1);
    // In "after 0009" the lower number is inserted last, so neither the newest row (0004) nor the
    // row count (0003) would give the expected 0010.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QDate>> bills;
        const char* expected;
    } cases[] = {
        {"first of the day", {}, "KD202403100001"},
        {"after one", {{"KD202403100001", today}}, "KD202403100002"},
        {"after 0009", {{"KD202403100009", today}, {"KD202403100003", today}}, "KD202403100010"},
        {"yesterday's numbers are left out",
         {{"KD202403090042", yesterday}, {"KD202403100002", today}},
         "KD202403100003"},
        {"only yesterday's", {{"KD202403090042", yesterday}}, "KD202403100001"},
    };
    for (const auto& c : cases) {
        // The cases share one database; a 0009 left over from the third case would turn the fourth
        // case's 0003 into 0010.
        Exec(QStringLiteral("delete from [顾客开单]"));
        for (const auto& [number, day] : c.bills) AddBill(QString::fromUtf8(number), day);
        EXPECT_EQ(NextBill(), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(DocumentNumberTest, SettlementsNumberFromTheirOwnTableAndDateColumn) {
    Exec(QStringLiteral("insert into [结帐单] ([帐单号],[收款日期]) values ('ZD202403100007',?1)"),
         {now.date()});
    // If bills counted towards settlements, the result would end in 0021 instead of 0008.
    AddBill(QStringLiteral("KD202403100020"), now.date());
    EXPECT_EQ(NextDocumentNumber(DocumentKind::ZD, now.date()), QStringLiteral("ZD202403100008"));
}

// Each stock document kind counts in its own register under the date it is given (the
// document's date), and its number carries that date.
TEST_F(DocumentNumberTest, StockDocumentsNumberFromTheirRegisterUnderTheDocumentDate) {
    const QDate documentDate(2024, 3, 5);
    const struct {
        const char* table;
        const char* number;
        QDate date;
    } registered[] = {
        {"进货单号", "JH202403050006", documentDate}, {"进货单号", "JH202403100020", now.date()},
        {"退货单号", "TH202403050006", documentDate}, {"调拨单号", "DB202403050006", documentDate},
        {"损溢单号", "SY202403050011", documentDate},
    };
    // A table name can't be bound as a parameter, so it is put into the text, while number and
    // date are bound.
    for (const auto& r : registered)
        Exec(QStringLiteral("insert into [%1] ([单据号],[开单日期]) values (?1,?2)")
                 .arg(QString::fromUtf8(r.table)),
             {QString::fromUtf8(r.number), r.date});
    // Nothing is inserted between these calls. JH gives 0007 for 5 March although 0020 stands
    // under 10 March, and a day without rows starts at 0001.
    const struct {
        DocumentKind kind;
        QDate date;
        const char* expected;
    } cases[] = {
        {DocumentKind::JH, documentDate, "JH202403050007"},
        {DocumentKind::TH, documentDate, "TH202403050007"},
        {DocumentKind::DB, documentDate, "DB202403050007"},
        {DocumentKind::SY, documentDate, "SY202403050012"},
        {DocumentKind::JH, now.date(), "JH202403100021"},
        {DocumentKind::TH, now.date(), "TH202403100001"},
        {DocumentKind::DB, documentDate.addDays(-1), "DB202403040001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDocumentNumber(c.kind, c.date), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(DocumentNumberTest, AUsedUpDayIsRefusedInsteadOfWrappingRound) {
    AddBill(QStringLiteral("KD202403109998"), now.date());
    EXPECT_EQ(NextBill(), QStringLiteral("KD202403109999"));
    AddBill(QStringLiteral("KD202403109999"), now.date());
    try {
        // Reaching the next line means nothing was thrown; the catch is needed to compare the
        // message.
        NextBill();
        ADD_FAILURE() << "a 10000th number was given out";
    } catch (const DocumentNumberError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("KD单号今天已用到9999，当天不能再生成新的单号！"));
    }
    // The next day starts again at 1.
    EXPECT_EQ(NextDocumentNumber(DocumentKind::KD, now.date().addDays(1)),
              QStringLiteral("KD202403110001"));
}

TEST_F(DocumentNumberTest, ANumberWithoutAReadableSequenceStopsTheNumbering) {
    // Prefix and day match, so the row belongs to today's sequence; it must not be skipped in
    // favour of 0001.
    AddBill(QStringLiteral("KD20240310abcd"), now.date());
    EXPECT_THROW(NextBill(), DocumentNumberError);
}

}  // namespace
