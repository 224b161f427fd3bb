// Tag lookup: the room type and state of a hand tag or room, read by its number. Code that
// needs a tag's type or state calls ReadTagRow; it never reads [手牌房间] by hand.
#pragma once

#include <QString>

class TzorvmsDMForm;

struct TagRow {
    QString name;    // room type name, [名称]
    QString nature;  // room type nature, [性质]
    QString state;  // "可供", "占用", "预订" or "停用"; all three empty when there is no row
};

// Reads the tag's [手牌房间] row through the data module's tag query.
TagRow ReadTagRow(TzorvmsDMForm& dm, const QString& tagNo);
// The same through the program's data module.
TagRow ReadTagRow(const QString& tagNo);
