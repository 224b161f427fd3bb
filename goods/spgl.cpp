/*
 * Shows the goods hub and opens the purchasing and stock windows from it. Each button first asks
 * CheckOperatorRight for one named right and does nothing more when that is refused. The four
 * document windows go through OpenDocument, which prepares the form and shows it; most others
 * prepare themselves in their own Launch. The windows are reached through global pointers, so they
 * must have been created before a button is pressed.
 */
#include "goods/spgl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "core/login.h"
#include "goods/bsby.h"
#include "goods/cbfx.h"
#include "goods/cgjh.h"
#include "goods/cgth.h"
#include "goods/cksz.h"
#include "goods/djcx.h"
#include "goods/dqkccx.h"
#include "goods/ghsxx.h"
#include "goods/kcbj.h"
#include "goods/kcdb.h"
#include "platform/ui/shell.h"
#include "settings/launch.h"
#include "ui_spgl.h"

TspglForm* spglForm = nullptr;

namespace {

// The hub's decoration: a shelf of stacked goods boxes.
QPixmap ShelfPicture(const QSize& size) {
    // A new QPixmap of a given size has undefined content, so the gradient has to cover all of it
    // before anything else is drawn.
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(210, 232, 255));
    sky.setColorAt(1, QColor(255, 255, 255));
    p.fillRect(picture.rect(), sky);
    // For the 200 by 180 picture the floor starts at 180 * 4 / 5 = 144, leaving a strip 36 high,
    // and a box is 200 / 5 = 40 wide.
    const int floor = size.height() * 4 / 5;
    p.fillRect(0, floor, size.width(), size.height() - floor, QColor(150, 110, 70));
    const QColor colours[] = {QColor(230, 150, 60), QColor(90, 160, 90), QColor(80, 120, 200)};
    const int box = size.width() / 5;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3 - row; ++col) {
            // Stacks rows of three, two and one. With a box of 40 the bottom row starts at x 20,
            // 73 and 126, the next at 46 and 99, the top at 73, so each upper box straddles the
            // gap below it. The tops lie at y 104, 64 and 24. Multiplying before dividing keeps
            // the integer rounding small.
            const QRect r(box / 2 + col * box * 4 / 3 + row * box * 2 / 3, floor - (row + 1) * box,
                          box, box);
            // Adding row and column shifts the colours by one per row, so neighbours in a row
            // differ.
            p.setBrush(colours[(row + col) % 3]);
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.drawRect(r);
            p.drawLine(r.center().x(), r.top(), r.center().x(), r.top() + box / 3);
        }
    return picture;
}

}  // namespace

TspglForm::TspglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspglForm) {
    ui->setupUi(this);
    // Must follow setupUi, which gives the window the size that is fixed here.
    setFixedSize(size());
    ui->Image1->setPixmap(ShelfPicture(QSize(200, 180)));
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TspglForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TspglForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TspglForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TspglForm::BitBtn4Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TspglForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TspglForm::SpeedButton3Click);
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TspglForm::SpeedButton1Click);
    ui::Connect(ui->BitBtn5, &QPushButton::clicked, this, &TspglForm::BitBtn5Click);
    ui::Connect(ui->BitBtn6, &QPushButton::clicked, this, &TspglForm::BitBtn6Click);
    ui::Connect(ui->BitBtn7, &QPushButton::clicked, this, &TspglForm::BitBtn7Click);
    ui::Connect(ui->BitBtn8, &QPushButton::clicked, this, &TspglForm::BitBtn8Click);
}

TspglForm::~TspglForm() = default;

void TspglForm::OpenDocument(StockDocumentForm* form, const QString& right) {
    // Checked before the form is touched, so a refusal leaves its content as it was.
    if (!CheckOperatorRight(right)) return;
    // The form object is reused for each opening, so it is prepared every time, before it becomes
    // visible.
    form->PrepareEntry();
    ui::ShowModal(form);
}

// The texts here are passed to CheckOperatorRight, so rewording one changes which right is asked
// for, not just a label.
void TspglForm::BitBtn1Click() { OpenDocument(cgjhForm, QStringLiteral("采购进货")); }
void TspglForm::BitBtn2Click() { OpenDocument(cgthForm, QStringLiteral("采购退货")); }
void TspglForm::BitBtn3Click() { OpenDocument(kcdbForm, QStringLiteral("库存调拨")); }
void TspglForm::BitBtn4Click() { OpenDocument(bsbyForm, QStringLiteral("报损报溢")); }

void TspglForm::BitBtn5Click() {
    if (CheckOperatorRight(QStringLiteral("单据查询"))) djcxForm->Launch();
}

void TspglForm::BitBtn6Click() {
    if (CheckOperatorRight(QStringLiteral("库存查询"))) dqkccxForm->Launch();
}

void TspglForm::BitBtn7Click() {
    if (CheckOperatorRight(QStringLiteral("成本分析"))) cbfxForm->Launch();
}

void TspglForm::BitBtn8Click() {
    if (CheckOperatorRight(QStringLiteral("库存报警"))) kcbjForm->Launch();
}

// The system settings window, prepared as from the main window, on "商品项目设置".
void TspglForm::SpeedButton1Click() {
    if (CheckOperatorRight(QStringLiteral("商品设置"))) OpenSystemSettings(SettingsPage::Goods);
}

void TspglForm::SpeedButton2Click() {
    if (CheckOperatorRight(QStringLiteral("供货商信息"))) ghsxxForm->Launch();
}

void TspglForm::SpeedButton3Click() {
    if (CheckOperatorRight(QStringLiteral("仓库设置"))) ckszForm->Launch();
}
