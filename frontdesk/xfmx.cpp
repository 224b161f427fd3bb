/*
 * Shows what has been consumed on the open bill of an occupied tag, and writes nothing to the
 * database. LaunchGuestConsumption checks the tag and hands it to Launch, which builds the tree,
 * loads the lines and only then opens the modal window. From there a click in the tree and Enter
 * in the edit field both lead to ShowLines, which reopens the shared dataset ADOQ_xfmx behind the
 * grid. The printed list reads that same dataset, so it holds the lines of whichever tag was
 * loaded last.
 */
#include "frontdesk/xfmx.h"

#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

#include "core/tagrow.h"
#include "core/tagtotal.h"
#include "core/zorvmsDM.h"
#include "frontdesk/xfmxreport.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_xfmx.h"

TxfmxForm* xfmxForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// The first node of the tree, at any level, whose text is exactly the text.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text) {
    // Tags sit one level below the room types, so without the recursive flag the search would see
    // only the types. Exact matching keeps 10 from finding 101.
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

TxfmxForm::TxfmxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxfmxForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &zorvmsDMForm->ADOQ_xfmx);
    // Every node shows picture 0, and picture 1 while it is selected.
    ui->TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::Connect(ui->TreeView1, &QTreeWidget::itemClicked, this, &TxfmxForm::TreeView1Click);
    ui::Connect(ui->Edit1, &QLineEdit::returnPressed, this, &TxfmxForm::Edit1KeyPress);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxfmxForm::BitBtn1Click);
}

TxfmxForm::~TxfmxForm() = default;

// QDialog sends accept, reject and the window's close button through here, so the dataset is
// closed on each way out.
void TxfmxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TxfmxForm::FormClose() { zorvmsDMForm->ADOQ_xfmx.Close(); }

// Runs one tag query per room type. The type list is closed and reopened first, so the tree is
// built from types read at this moment.
void TxfmxForm::BuildTree() {
    QIcon icon;
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    ui->TreeView1->clear();
    db::Dataset& types = zorvmsDMForm->ADODS_listfjlx;
    types.Close();
    types.Open();
    for (types.First(); !types.Eof(); types.Next()) {
        const QString name = types.FieldByName(S("项目名称")).AsString();
        const QString nature = types.FieldByName(S("项目性质")).AsString();
        auto* type = new QTreeWidgetItem(ui->TreeView1);
        // The nature follows in brackets unless it is 无: type X of nature Y reads X(Y), and X of
        // nature 无 reads just X.
        type->setText(
            0, nature == S("无") ? name : name + QLatin1Char('(') + nature + QLatin1Char(')'));
        type->setIcon(0, icon);
        const QStringList tags = db::ReadTexts(
            Db(),
            S("select [编号] from [手牌房间] where [名称]=:mc and [性质]=:xz and [状态]=:zt "
              "order by [编号]"),
            {{"mc", name}, {"xz", nature}, {"zt", kTagOccupied}});
        for (const QString& tag : tags) {
            auto* node = new QTreeWidgetItem(type, QStringList{tag});
            node->setIcon(0, icon);
        }
    }
    types.Close();
    ui->TreeView1->expandAll();
}

void TxfmxForm::SelectNode(QTreeWidgetItem* node) {
    ui->TreeView1->setCurrentItem(node);
    ui->TreeView1->scrollToItem(node);
}

bool TxfmxForm::ShowLines(const QString& tagNo) {
    const std::optional<OpenBill> bill = ReadOpenBill(tagNo);
    // An open row may still carry no bill number, and then there is nothing to select lines by.
    // Both cases leave before the grid and labels are touched.
    if (!bill || bill->billNo.isNull()) return false;
    const QString billNo = bill->billNo;
    // The tag's open lines: a settled visit that shares the bill number stays out.
    const double total = OpenTagTotal(billNo, tagNo);
    db::Reopen(zorvmsDMForm->ADOQ_xfmx, {{"zdh", billNo}, {"sph", tagNo}});
    ui::LayoutGrid(ui->DBGrid1, {70, 90, 60, 60, 60, 60, 120, 60, 60}, {},
                   {S("项目单价"), S("消费金额")});
    ui::SetPlainText(ui->Label2, S("消费合计：￥") + money::Format(total));
    ui::SetPlainText(ui->Label3, S("所在包间：") + tagNo);
    return true;
}

void TxfmxForm::Launch(const QString& tagNo) {
    // count over a column skips nulls, so an open row without a tag number is not counted as a
    // guest.
    const qint64 guests = db::AsInteger(
        db::ReadValue(Db(), S("select count([手牌号]) from [顾客开单] where [结帐标志]=0")));
    BuildTree();
    if (QTreeWidgetItem* node = FindNode(ui->TreeView1, tagNo)) SelectNode(node);
    // Selecting a node from code emits no itemClicked, so the lines have to be loaded here.
    if (!ShowLines(tagNo)) return;
    ui->Edit1->setText(tagNo);
    ui::SetPlainText(ui->Panel4, S("在店宾客人数：") + QString::number(guests) + S("个"));
    ui::ShowModal(this);
}

void TxfmxForm::ShowNode(QTreeWidgetItem* node) {
    // A room type's node has its tags under it and shows nothing.
    if (!node || node->childCount() > 0) return;
    ShowLines(node->text(0));
}

void TxfmxForm::TreeView1Click() { ShowNode(ui->TreeView1->currentItem()); }

// Searches the tree and not the database: a tag that became occupied after the tree was built is
// not found, and the window stays as it is.
void TxfmxForm::Edit1KeyPress() {
    const QString tagNo = ui->Edit1->text().trimmed();
    if (tagNo.isEmpty()) return;
    QTreeWidgetItem* node = FindNode(ui->TreeView1, tagNo);
    if (!node) return;
    SelectNode(node);
    ShowNode(node);
}

void TxfmxForm::BitBtn1Click() {
    // The time is taken at the click, so it can be later than the moment the lines were read.
    xfmxreportForm->SetLabel(
        QStringLiteral("QRLabel2"),
        S("截止时间：") + ui::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    xfmxreportForm->Preview();
}

void LaunchGuestConsumption(const QString& tagNo) {
    if (tagNo.isEmpty()) {
        ui::Warn(S("请选择手牌后查看消费明细！"));
        return;
    }
    if (ReadTagRow(tagNo).state != kTagOccupied) {
        ui::Warn(S("不能对处于非占用状态的手牌进行此项操作！"));
        return;
    }
    // An occupied tag without an open bill passes both checks above; Launch then returns without a
    // window or a message.
    xfmxForm->Launch(tagNo);
}
