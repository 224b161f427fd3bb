/*
 * Books consumption on one occupied tag and cancels, gives away or moves lines already booked.
 * Prepare must succeed first: it finds the open bill, loads the goods and sets the bill and tag
 * number that every later step uses. A click in the goods grid or the tree stores the chosen item,
 * and BitBtn7Click turns it and the quantity into a line, a slip row and a new tag total, directly
 * or through the technician dialog. The other actions start from the current row of the lines
 * grid, which is read again after a change.
 */
#include "frontdesk/zjxf.h"

#include <QMouseEvent>
#include <QStyle>
#include <optional>
#include <stdexcept>

#include "core/board.h"
#include "core/linemarks.h"
#include "core/tagrow.h"
#include "core/tagtotal.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "frontdesk/gktc.h"
#include "frontdesk/xfdjreport.h"
#include "frontdesk/xfzd.h"
#include "frontdesk/xzjs.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_zjxf.h"

TzjxfForm* zjxfForm = nullptr;

namespace {

// Item data of a goods leaf in the tree.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kPriceRole = Qt::UserRole + 2;

db::Dataset& Goods() { return zorvmsDMForm->ADODS_xmqd; }
db::Dataset& Lines() { return zorvmsDMForm->ADOQ_gkxf; }

// The room fee is booked by the board's own rules; it is never cancelled, given or moved.
const QString kRoomFee = QStringLiteral("包间费");

// A field of the lines grid's current row.
db::Field Line(const char* name) { return Lines().FieldByName(QString::fromUtf8(name)); }

// Only amounts below zero are red; a line given away has the amount 0 and stays black.
QColor LineColour(int row) {
    db::Dataset& lines = Lines();
    const double amount = db::AsFloat(lines.ValueAt(row, lines.FieldIndex(QStringLiteral("金额"))));
    return amount < 0 ? QColor(Qt::red) : QColor(Qt::black);
}

}  // namespace

TzjxfForm::TzjxfForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TzjxfForm>()), lineColours_(LineColour) {
    ui->setupUi(this);
    ui::MakeDecimalField(ui->Edit2, QStringLiteral("消费数量"));
    goodsModel_.SetDataset(&Goods());
    ui->DBGrid1->setModel(&goodsModel_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    FollowCurrentRow(ui->DBGrid1, &Goods());
    linesModel_.SetDataset(&Lines());
    lineColours_.setSourceModel(&linesModel_);
    ui->DBGrid2->setModel(&lineColours_);
    ui::UseStandardCellPainting(ui->DBGrid2);
    FollowCurrentRow(ui->DBGrid2, &Lines());
    // The icon is parked as a property of the tree, where RebuildTree fetches it for each node;
    // the second pixmap is the one shown while a node is selected.
    QIcon leaf(style()->standardPixmap(QStyle::SP_FileIcon));
    leaf.addPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton), QIcon::Selected);
    ui->TreeView1->setProperty("nodeIcon", leaf);
    // Mouse presses in a tree widget are delivered to its viewport, so a filter on the tree itself
    // would not see them.
    ui->TreeView1->viewport()->installEventFilter(this);

    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TzjxfForm::Edit1Change);
    ui::Connect(ui->DBGrid1, &QTableView::clicked, this, &TzjxfForm::DBGrid1CellClick);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TzjxfForm::DBGrid1DblClick);
    // This handler needs the item that was clicked, so the lambda passes it on and brings its own
    // Guard.
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ui::Guard([&] { TreeView1DblClick(item); }); });
    ui::Connect(ui->BitBtn7, &QPushButton::clicked, this, &TzjxfForm::BitBtn7Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TzjxfForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TzjxfForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TzjxfForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TzjxfForm::BitBtn4Click);
    ui::Connect(ui->BitBtn5, &QPushButton::clicked, this, &TzjxfForm::BitBtn5Click);
    ui::Connect(ui->BitBtn6, &QPushButton::clicked, this, &TzjxfForm::BitBtn6Click);
    FormCreate();
}

TzjxfForm::~TzjxfForm() = default;

void TzjxfForm::FormCreate() { ClearChoice(); }

// An empty ItemCode is the mark for "nothing chosen" that BitBtn7Click tests.
void TzjxfForm::ClearChoice() {
    ItemCode.clear();
    ItemName.clear();
    ItemPrice = 0;
}

// Readies the form for one tag. False means the tag has no open bill; nothing has been changed by
// then, and the form must not be shown.
bool TzjxfForm::Prepare(const QString& tagNo) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    const std::optional<OpenBill> bill = ReadOpenBill(dm, tagNo);
    if (!bill) {
        // Lines booked without a bill number would never reach checkout.
        ui::Warn(QStringLiteral("不能对处于非占用状态的手牌进行此项操作！"));
        return false;
    }
    const QString billNo = bill->billNo;

    // A choice left from the previous tag must not be booked on this one.
    ClearChoice();
    Goods().Close();
    Goods().SetFiltered(false);
    Goods().Open();
    ui->DBGrid1->setColumnHidden(Goods().FieldIndex(QStringLiteral("项目类别")), true);
    ui::SetColumnLayout(ui->DBGrid1, {50, 90, 50, 50});
    RebuildTree();

    // Both keys have to be set before OpenLines, which passes them as the query's parameters.
    OpenBillNo = billNo;
    TagNo = tagNo;
    OpenLines();

    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui::SetPlainText(ui->Label3, tagNo);
    ui::SetPlainText(ui->Panel4, tagNo + QStringLiteral("包间  消费清单"));
    // The slip table starts empty at each opening, so the slip printed by BitBtn4Click holds only
    // what was added since. Its dataset is closed before the rows go.
    dm.ADODS_xzxf.Close();
    db::Run(dm.mainADOC, QStringLiteral("delete from [新增消费]"));
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

// Builds three levels: the root, a node for each category, and a leaf for each of its goods.
void TzjxfForm::RebuildTree() {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    QTreeWidget* tree = ui->TreeView1;
    const QIcon icon = tree->property("nodeIcon").value<QIcon>();
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("全部商品")});
    root->setIcon(0, icon);
    dm.ADODS_listsplb.Close();
    dm.ADODS_listsplb.Open();
    // One query serves all categories; the inner loop reopens it with the next category as its
    // parameter.
    db::Dataset items(&dm.mainADOC, QStringLiteral("select [项目编码],[项目名称],[预设单价] from "
                                                   "[商品信息] where [项目类别]=:sslb"));
    for (; !dm.ADODS_listsplb.Eof(); dm.ADODS_listsplb.Next()) {
        const QString category =
            dm.ADODS_listsplb.FieldByName(QStringLiteral("商品类别")).AsString();
        auto* node = new QTreeWidgetItem(root, {category});
        node->setIcon(0, icon);
        for (db::Reopen(items, {{"sslb", category}}); !items.Eof(); items.Next()) {
            const QString code = items.Fields(0).AsString();
            const QString name = items.Fields(1).AsString();
            const double price = items.Fields(2).AsFloat();
            // The text is for the eye only: code 0101 and name 茶 read "0101:茶 ￥" and the formatted
            // price. The choice is taken from the item data below, so nothing is parsed back out
            // of the text.
            auto* leaf = new QTreeWidgetItem(node, {code + QLatin1Char(':') + name +
                                                    QStringLiteral(" ￥") + money::Format(price)});
            leaf->setIcon(0, icon);
            leaf->setData(0, kCodeRole, code);
            leaf->setData(0, kNameRole, name);
            leaf->setData(0, kPriceRole, price);
        }
    }
    dm.ADODS_listsplb.Close();
    root->setExpanded(true);
}

// Runs in Prepare and again after a change, as an open dataset would not show the new rows by
// itself.
void TzjxfForm::OpenLines() {
    db::Dataset& lines = db::Reopen(Lines(), {{"zdh", OpenBillNo}, {"sph", TagNo}});
    // The line's number is hidden from view but stays in the dataset, where cancelling, giving and
    // moving read it to identify the line.
    ui->DBGrid2->setColumnHidden(lines.FieldIndex(QStringLiteral("编号")), true);
    ui::SetColumnLayout(ui->DBGrid2, {50, 90, 40, 50, 40, 40, 120, 50, 50});
}

void TzjxfForm::Edit1Change() {
    db::Dataset& goods = Goods();
    const QString text = ui->Edit1->text().trimmed();
    // Blank text brings back the whole goods list; otherwise a good stays listed when its code or
    // its name contains the text.
    if (text.isEmpty()) {
        goods.SetFiltered(false);
        return;
    }
    goods.SetFilter(db::FilterContains(QStringLiteral("项目编码"), text) + QStringLiteral(" or ") +
                    db::FilterContains(QStringLiteral("项目名称"), text));
    goods.SetFiltered(true);
}

void TzjxfForm::DBGrid1CellClick() {
    db::Dataset& goods = Goods();
    // A search without a match leaves the grid empty; the earlier choice is then dropped.
    if (!goods.Active() || goods.IsEmpty()) {
        ClearChoice();
        return;
    }
    ItemCode = goods.FieldByName(QStringLiteral("项目编码")).AsString();
    ItemName = goods.FieldByName(QStringLiteral("项目名称")).AsString();
    ItemPrice = goods.FieldByName(QStringLiteral("单价")).AsFloat();
}

void TzjxfForm::TreeView1MouseDown(QTreeWidgetItem* item) {
    // Only a goods leaf passes. The root and filled categories fail by having children, an empty
    // category has neither price sign nor code data, and a press beside the nodes gives a null
    // item. Each of these clears the choice, so an item chosen earlier cannot be booked by
    // mistake.
    if (!item || item->childCount() > 0 || !item->text(0).contains(QStringLiteral("￥")) ||
        !item->data(0, kCodeRole).isValid()) {
        ClearChoice();
        return;
    }
    ItemCode = item->data(0, kCodeRole).toString();
    ItemName = item->data(0, kNameRole).toString();
    ItemPrice = item->data(0, kPriceRole).toDouble();
}

void TzjxfForm::TreeView1DblClick(QTreeWidgetItem* item) {
    // The first press of the double click has already set the choice through eventFilter, so only
    // the booking is left. An empty category also has no children, but its press cleared the
    // choice, and BitBtn7Click then warns.
    if (item && item->childCount() == 0) BitBtn7Click();
}

bool TzjxfForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the viewport, which is what itemAt expects.
        TreeView1MouseDown(ui->TreeView1->itemAt(mouse->position().toPoint()));
    }
    // The press is passed on, so the tree still selects and expands as usual.
    return QDialog::eventFilter(watched, event);
}

// Reads the quantity and checks the amount it leads to. On false the operator stays in the form
// and nothing is booked.
bool TzjxfForm::TakeQuantity(double* quantity) {
    // A blank field counts as 0, so ReadNumber is given a number to read.
    if (ui->Edit2->text().trimmed().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    if (!ui::ReadNumber(ui->Edit2, quantity)) return false;
    const ui::NumberRule line{QStringLiteral("消费金额"), -ui::kMaxAmount, ui::kMaxAmount, true};
    // The bounds apply to the rounded product, not to the quantity: 3 at a price of 12.50 is
    // checked as 37.50. They reach equally far below zero.
    if (ui::CheckBounds(money::Round(*quantity * ItemPrice), line)) return true;
    ui->Edit2->setFocus();
    ui->Edit2->selectAll();
    return false;
}

// Books the chosen item. Whether a technician is needed decides who writes the line: xzjsForm, or
// the transaction further down.
void TzjxfForm::BitBtn7Click() {
    if (ItemCode.isEmpty()) {
        ui::Warn(QStringLiteral("请点击选择消费商品！"));
        return;
    }
    double quantity = 0;
    if (!TakeQuantity(&quantity)) return;
    TzorvmsDMForm& dm = *zorvmsDMForm;
    ConsumptionLine line;
    line.billNo = OpenBillNo;
    line.tagNo = TagNo;
    line.item = ItemName;
    line.price = ItemPrice;
    line.quantity = quantity;
    // Rounded exactly as in TakeQuantity, so the amount booked is the amount that was checked.
    line.amount = money::Round(quantity * ItemPrice);
    QString category;
    bool needsTechnician = false;
    if (!ui::Guard([&] {
            // The choice holds only code, name and price; category and billing mode are looked up
            // by the code at this moment.
            db::Dataset& item = db::Reopen(dm.ADOQ_xmbmxx, {{"xmbm", ItemCode}});
            if (!item.IsEmpty()) {
                category = item.FieldByName(QStringLiteral("项目类别")).AsString();
                line.billingMode = item.FieldByName(QStringLiteral("计费方式")).AsString();
            }
            item.Close();
            // An item that is gone or has no category cannot ask for a technician, so
            // needsTechnician stays false and the line is booked directly.
            if (category.isEmpty()) return;
            needsTechnician =
                db::AsString(db::ReadValue(dm.mainADOC,
                                           QStringLiteral("select [是否需要服务生提供服务] from "
                                                          "[商品类别] where [商品类别]=:splb"),
                                           {{"splb", category}})) == QStringLiteral("需要");
        }))
        return;

    // The slip row and the tag's total go with the line, in the same transaction.
    const auto followUp = [&line] {
        line.time = ui::Now();
        AppendSlipRow(line);
        RecomputeTagTotal(line.billNo, line.tagNo);
    };
    if (needsTechnician) {
        if (!xzjsForm->Prepare(TagNo, category, ItemCode, ItemName, OpenBillNo, line.billingMode,
                               quantity, ItemPrice))
            return;
        // Set only after Prepare has accepted, so that the dialog can run the slip and total steps
        // along with its own write.
        xzjsForm->WriteFollowUp = followUp;
        ui::ShowModal(xzjsForm);
        // The callback refers to the local `line`, so it must be removed before this method
        // returns; a later call would reach a dead object.
        xzjsForm->WriteFollowUp = nullptr;
        if (!xzjsForm->Confirmed) return;
    } else {
        const bool written = ui::Guard([&] {
            db::Transaction t(dm.mainADOC);
            // Set here as well as in followUp, because the line is inserted before followUp runs.
            line.time = ui::Now();
            InsertConsumptionLine(line);
            followUp();
            t.Commit();
        });
        // After a failed write the grid and the main window still show the true state and need no
        // rereading.
        if (!written) return;
        RefreshMainWindow();
    }
    ui::Guard([&] { OpenLines(); });
}

// Gives the current line's item name, or nothing when the action must not go on. A closed or empty
// list ends it silently; the room fee shows the caller's own refusal.
std::optional<QString> TzjxfForm::SelectedItem(const QString& roomFeeRefusal) {
    db::Dataset& lines = Lines();
    if (!lines.Active() || lines.IsEmpty()) return std::nullopt;
    const QString item = Line("消费项目").AsString();
    if (item == kRoomFee) {
        ui::Warn(roomFeeRefusal);
        return std::nullopt;
    }
    return item;
}

void TzjxfForm::BitBtn2Click() {
    const std::optional<QString> selected = SelectedItem(QStringLiteral("此消费项目不能退单！"));
    if (!selected) return;
    const QString& item = *selected;
    // A cancel line or a line of no quantity has nothing to cancel.
    if (Line("数量").AsFloat() <= 0) return;
    gktcForm->Prepare({OpenBillNo, Line("手牌号").AsString(), item, Line("服务生").AsString(),
                       Line("单价").AsFloat(), Line("编号").AsInteger()});
    ui::ShowModal(gktcForm);
    // A dialog closed without confirming leaves the lines as they are, so they are read again only
    // after a confirmed cancel.
    if (gktcForm->Confirmed) OpenLines();
}

void TzjxfForm::BitBtn3Click() {
    const std::optional<QString> selected = SelectedItem(QStringLiteral("此消费项目不能赠单！"));
    if (!selected) return;
    const QString& item = *selected;
    // A quantity below zero marks a cancel line, which cannot be given away.
    if (Line("数量").AsFloat() < 0) {
        ui::Warn(QStringLiteral("此消费项目已经退单！"));
        return;
    }
    // WriteGift appends this suffix to the name, so finding it means the line was given before.
    if (item.contains(kGiftSuffix)) {
        ui::Warn(QStringLiteral("此消费项目已经赠送！"));
        return;
    }
    // Looks for a cancel line of the same item on this bill and tag, matched by name plus suffix.
    // One such line blocks the gift for every line of that item, not only for the one that was
    // cancelled.
    const QVariant cancelled = db::ReadValue(
        zorvmsDMForm->mainADOC,
        QStringLiteral("select count(*) from [顾客消费] where [帐单号]=:zdh and [手牌号]=:bjh "
                       "and [消费项目]=:xfxm"),
        {{"zdh", OpenBillNo}, {"bjh", TagNo}, {"xfxm", item + kCancelSuffix}});
    if (db::AsInteger(cancelled) > 0) {
        ui::Fail(QStringLiteral("此消费项目已经退单！"));
        return;
    }
    if (!ui::Ask(QStringLiteral("赠送此消费项目吗？"))) return;
    // The exception WriteGift throws for a settled line ends up in this Guard; the lines are then
    // not read again.
    if (!ui::Guard([this] { WriteGift(); })) return;
    RefreshMainWindow();
    OpenLines();
}

// Turns the line itself into a gift instead of adding a second one: the name gets the suffix,
// price and amount become 0, and the quantity stays.
void TzjxfForm::WriteGift() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    const qint64 lineId = Line("编号").AsInteger();
    ConsumptionLine slip;
    slip.billNo = OpenBillNo;
    slip.tagNo = TagNo;
    slip.item = Line("消费项目").AsString() + kGiftSuffix;
    slip.quantity = Line("数量").AsFloat();
    db::Transaction t(c);
    // Only an open line is given away: a settled one belongs to its receipt.
    const int given = db::Run(c,
                              QStringLiteral("update [顾客消费] set [消费项目]=:xfxm,[项目单价]=0,"
                                             "[消费金额]=0 where [编号]=:bh and [结帐标志]=0"),
                              {{"xfxm", slip.item}, {"bh", lineId}});
    // The update finds no row when the line was settled or removed meanwhile. Throwing here skips
    // Commit, so neither the slip row nor the total is kept.
    if (given != 1)
        throw std::runtime_error(QStringLiteral("此消费项目已经结帐，不能赠单！").toStdString());
    slip.time = ui::Now();
    AppendSlipRow(slip);
    // Must follow the update, so that the total is formed with the line's amount already at 0.
    RecomputeTagTotal(OpenBillNo, TagNo);
    // Commission rows point to the line through [标记编号]; their amount goes to 0 with it. A line
    // without such rows is no error, so the count is not checked.
    db::Run(c, QStringLiteral("update [员工提成] set [消费金额]=0 where [标记编号]=:bjbh"),
            {{"bjbh", lineId}});
    t.Commit();
}

void TzjxfForm::BitBtn5Click() {
    const std::optional<QString> selected = SelectedItem(QStringLiteral("此消费项目不能转单！"));
    if (!selected) return;
    const QString& item = *selected;
    // Cancel lines are recognised by the suffix in their name here, not by their quantity.
    if (item.contains(kCancelSuffix)) {
        ui::Warn(QStringLiteral("执行过退单操作的项目不能转单！"));
        return;
    }
    xfzdForm->Prepare({OpenBillNo, Line("手牌号").AsString(), item, Line("数量").AsString(),
                       Line("金额").AsString(), Line("金额").AsFloat(), Line("编号").AsInteger()});
    ui::ShowModal(xfzdForm);
    if (xfzdForm->Confirmed) OpenLines();
}

void TzjxfForm::BitBtn4Click() {
    db::Dataset& slip = zorvmsDMForm->ADODS_xzxf;
    // Reopened for each print, so rows appended since the last one are included.
    slip.Close();
    slip.Open();
    if (slip.IsEmpty()) {
        ui::Warn(QStringLiteral("本次消费项目为空！"));
        return;
    }
    xfdjreportForm->SetLabel(QStringLiteral("QRLabel8"), TagNo);
    xfdjreportForm->SetLabel(
        QStringLiteral("QRLabel10"),
        QStringLiteral("消费时间：") + ui::Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    xfdjreportForm->SetLabel(QStringLiteral("QRLabel1"), QStringLiteral("顾客新增消费单"));
    xfdjreportForm->Preview();
}

// Only the datasets are closed; the bill and tag number keep their values until the next Prepare.
void TzjxfForm::FormClose() {
    Goods().SetFiltered(false);
    Goods().Close();
    Lines().Close();
}

void TzjxfForm::BitBtn6Click() {
    // reject() leads to done(), which calls FormClose again, so FormClose has to bear being run
    // twice in a row.
    FormClose();
    reject();
}

void TzjxfForm::done(int result) {
    // The Escape key and the window's close button come through here without BitBtn6Click, and the
    // datasets are closed for them too.
    FormClose();
    QDialog::done(result);
}

void ShowAddConsumption(const QString& tagNo) {
    // Prepare has already told the operator why when it refuses, so the form is simply not shown.
    if (!zjxfForm->Prepare(tagNo)) return;
    ui::ShowModal(zjxfForm);
}
