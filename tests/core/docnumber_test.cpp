// Tests of document numbering: the daily sequence per prefix, earlier days left out, and the
// refusal once a day's sequence is used up.
#include "core/docnumber.h"

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/seed.h"

namespace {

class DocumentNumberTest : public testsupport::AppFixture {
protected:
    void AddBill(const QString& billNo, const QDate& day) {
        seed::Bill(billNo, "1").Day(day).Insert(Db());
    }
    QString NextBill() {
        return NextDocumentNumber(QStringLiteral("KD"), QStringLiteral("顾客开单"),
                                  QStringLiteral("帐单号"), QStringLiteral("进店日期"), now.date());
    }
};

TEST_F(DocumentNumberTest, TheSequenceFollowsTheDaysHighestNumber) {
    const QDate today = now.date();
    const QDate yesterday = today.addDays(-1);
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
        Exec(QStringLiteral("delete from [顾客开单]"));
        for (const auto& [number, day] : c.bills) AddBill(QString::fromUtf8(number), day);
        EXPECT_EQ(NextBill(), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(DocumentNumberTest, SettlementsNumberFromTheirOwnTableAndDateColumn) {
    Exec(QStringLiteral("insert into [结帐单] ([帐单号],[收款日期]) values ('ZD202403100007',?1)"),
         {now.date()});
    AddBill(QStringLiteral("KD202403100020"), now.date());
    EXPECT_EQ(NextDocumentNumber(QStringLiteral("ZD"), QStringLiteral("结帐单"),
                                 QStringLiteral("帐单号"), QStringLiteral("收款日期"), now.date()),
              QStringLiteral("ZD202403100008"));
}

TEST_F(DocumentNumberTest, AUsedUpDayIsRefusedInsteadOfWrappingRound) {
    AddBill(QStringLiteral("KD202403109998"), now.date());
    EXPECT_EQ(NextBill(), QStringLiteral("KD202403109999"));
    AddBill(QStringLiteral("KD202403109999"), now.date());
    try {
        NextBill();
        ADD_FAILURE() << "a 10000th number was given out";
    } catch (const DocumentNumberError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("KD单号今天已用到9999，当天不能再生成新的单号！"));
    }
    // The next day starts again at 1.
    EXPECT_EQ(NextDocumentNumber(QStringLiteral("KD"), QStringLiteral("顾客开单"),
                                 QStringLiteral("帐单号"), QStringLiteral("进店日期"),
                                 now.date().addDays(1)),
              QStringLiteral("KD202403110001"));
}

TEST_F(DocumentNumberTest, ANumberWithoutAReadableSequenceStopsTheNumbering) {
    AddBill(QStringLiteral("KD20240310abcd"), now.date());
    EXPECT_THROW(NextBill(), DocumentNumberError);
}

}  // namespace
