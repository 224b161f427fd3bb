// Test helpers shared by the checkout fixtures: occupied tags and their open bill rows,
// written straight into the database.
#pragma once

#include "support/fixture.h"

namespace testsupport {

class OpenBillsFixture : public AppFixture {
protected:
    // The room type the seeded tags belong to.
    explicit OpenBillsFixture(QString roomType) : roomType_(std::move(roomType)) {}

    void AddTag(const QString& tag, const QString& state = QStringLiteral("占用")) {
        Exec(QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态]) "
                            "values(?1,?2,'男',?3)"),
             {tag, roomType_, state});
    }
    // An open bill row of a tag (the tag itself is added occupied), arrived at 08:30.
    void OpenBill(const QString& billNo, const QString& tag, double deposit = 0) {
        AddTag(tag);
        Exec(QStringLiteral("insert into [顾客开单] ([帐单号],[手牌号],[押金金额],[消费金额],"
                            "[进店日期],[进店时间],[结帐标志],[当前状态]) "
                            "values(?1,?2,?3,0,'2024-03-10','2024-03-10 08:30:00',0,'正在消费')"),
             {billNo, tag, deposit});
    }

private:
    QString roomType_;
};

}  // namespace testsupport
