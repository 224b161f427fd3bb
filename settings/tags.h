// Room types and tags as the settings window and its dialogs keep them: the captions of the
// room types, when a tag counts as in use, and the board page refill after tags changed.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Dataset;
}

// The board caption of every room type, in table order.
QStringList RoomTypeCaptions();

// In use: a tag "占用" or "预订", or one with an open bill row ([顾客开单] not settled). Such a
// tag is neither modified nor deleted, and its room type is not deleted.
bool TagInUse(qint64 tagId);
bool RoomTypeInUse(const QString& name, const QString& nature);

// Writes new tags, "可供", each of the room type of a caption, with its area; one insert
// statement prepared once serves every tag of a batch.
class TagWriter {
public:
    TagWriter();
    ~TagWriter();
    void Insert(const QString& number, const QString& caption, const QString& area);

private:
    std::unique_ptr<db::Dataset> insert_;
};

// Tells the operator that room types beyond the board's page limit have no page.
void WarnBoardFull();

// Refills the board page of a room-type caption after its tags changed (after the commit).
// When the selected tile lay on that page the selection is gone with it, and the main
// window's info panel is cleared too; then the main window's counters and panel are read
// again (RefreshMainWindow).
void RefillTagPage(const QString& caption);
