// Test helpers shared by the checkout fixtures: occupied tags and their open bill rows,
// written straight into the database.
#pragma once

#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class OpenBillsFixture : public AppFixture {
protected:
    // The room type the seeded tags belong to.
    explicit OpenBillsFixture(QString roomType) : roomType_(std::move(roomType)) {}

    void AddTag(const QString& tag, const QString& state = QStringLiteral("占用")) {
        seed::Tag(tag).Type(roomType_).Nature("男").State(state).Insert(Db());
    }
    // An open bill row of a tag (the tag itself is added occupied), arrived at 08:30.
    void OpenBill(const QString& billNo, const QString& tag, double deposit = 0) {
        AddTag(tag);
        seed::Bill(billNo, tag)
            .Deposit(deposit)
            .Total(0)
            .Day("2024-03-10")
            .Arrived("2024-03-10 08:30:00")
            .State("正在消费")
            .Insert(Db());
    }

private:
    QString roomType_;
};

}  // namespace testsupport
