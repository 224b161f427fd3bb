#include "settings/tags.h"

#include "core/board.h"
#include "core/main.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/ui/shell.h"

namespace {

// Tags of the condition that are in use. The condition is the caller's own text, never typed.
bool AnyTagInUse(const QString& condition, const db::Params& params) {
    const QString sql = QStringLiteral(
                            "select 1 where exists (select 1 from [手牌房间] t where (%1) and "
                            "(t.[状态] in (:zyzt,:ydzt) or exists (select 1 from [顾客开单] b "
                            "where b.[手牌号]=t.[编号] and b.[结帐标志]=0)))")
                            .arg(condition);
    db::Params all = params;
    all.push_back({"zyzt", kTagOccupied});
    all.push_back({"ydzt", kTagReserved});
    return !db::ReadValue(zorvmsDMForm->mainADOC, sql, all).isNull();
}

}  // namespace

QStringList RoomTypeCaptions() {
    db::Dataset& types = zorvmsDMForm->ADODS_listfjlx;
    db::Reopen(types);
    QStringList captions;
    const int name = types.FieldIndex(QStringLiteral("项目名称"));
    const int nature = types.FieldIndex(QStringLiteral("项目性质"));
    // The rows are read by index, with the two column positions looked up once before the loop.
    for (int row = 0; row < types.RecordCount(); ++row)
        captions << board::PageCaption(db::AsString(types.ValueAt(row, name)),
                                       db::AsString(types.ValueAt(row, nature)));
    types.Close();
    return captions;
}

bool TagInUse(qint64 tagId) { return AnyTagInUse(QStringLiteral("t.[ID]=:id"), {{"id", tagId}}); }

bool RoomTypeInUse(const QString& name, const QString& nature) {
    return AnyTagInUse(QStringLiteral("t.[名称]=:mc and t.[性质]=:xz"),
                       {{"mc", name}, {"xz", nature}});
}

TagWriter::TagWriter()
    : insert_(std::make_unique<db::Dataset>(
          &zorvmsDMForm->mainADOC,
          QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态],[所在区域],"
                         "[来宾手牌],[人数]) values (:bh,:mc,:xz,:zt,:szqy,'',0)"))) {}

TagWriter::~TagWriter() = default;

void TagWriter::Insert(const QString& number, const QString& caption, const QString& area) {
    const board::RoomType type = board::ParsePageCaption(caption);
    insert_->SetParam(QStringLiteral("bh"), number);
    insert_->SetParam(QStringLiteral("mc"), type.name);
    insert_->SetParam(QStringLiteral("xz"), type.nature);
    insert_->SetParam(QStringLiteral("zt"), kTagAvailable);
    insert_->SetParam(QStringLiteral("szqy"), area);
    insert_->ExecSQL();
}

void WarnBoardFull() {
    ui::Warn(
        QStringLiteral("包间类型超过%1个，超出的类型不能显示在主窗口中！").arg(board::kMaxPages));
}

void RefillTagPage(const QString& caption) {
    const bool selected = !SelectedTag().isEmpty();
    RefillBoardPage(caption);
    if (selected && SelectedTag().isEmpty() && mainForm) mainForm->ClearInfoPanel();
    RefreshMainWindow();
}
