/*
 * Draws the business-query hub and opens the window behind each of its buttons. The constructor
 * holds one table of button, icon and handler and wires it in a loop. Seven of the handlers pass a
 * function name and an opener to OpenWithRight, which runs the opener when the operator's right is
 * granted; fcShapeBtn6Click hands straight over to the front desk. The background is painted here,
 * behind the styled buttons.
 */
#include "reports/yycx.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <functional>

#include "checkout/launch.h"
#include "core/login.h"
#include "frontdesk/launch.h"
#include "platform/ui/shell.h"
#include "reports/bkxfmx.h"
#include "reports/fwstccx.h"
#include "reports/jzdcx.h"
#include "reports/spxftj.h"
#include "reports/symxcx.h"
#include "reports/yybb.h"
#include "ui_yycx.h"

TyycxForm* yycxForm = nullptr;

namespace {

// The hub's buttons: rounded (corner radius 15), raised by a light-to-dark fill, their glyph
// and caption centred.
const char* const kButtonStyle = R"(
QPushButton {
    border: 1px solid #1f4e79; border-radius: 15px; color: #0f2f4f; font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #ffffff, stop:0.45 #dcebf8, stop:1 #9fc3e6);
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #ffffff, stop:0.45 #eaf4fc, stop:1 #b7d4ef);
}
QPushButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #9fc3e6, stop:0.55 #dcebf8, stop:1 #ffffff);
}
QPushButton:disabled {
    color: #8896a6; border-color: #9aa8b8; background: #dfe5ec;
}
)";

// Prepares and shows a window when the operator has the right of its function.
void OpenWithRight(const char* function, const std::function<void()>& open) {
    // The text is what the right is looked up by, not a caption: changing it changes which right
    // is tested. Without the right, the opener is not run.
    if (CheckOperatorRight(QString::fromUtf8(function))) open();
}

}  // namespace

TyycxForm::TyycxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyycxForm) {
    ui->setupUi(this);
    setFixedSize(342, 234);
    // setWindowFlags replaces the whole set, so the dialog type and each title bar item wanted
    // must be listed again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The style sheet passes down to the child buttons. Its selectors name only QPushButton, so
    // the form's own background stays with paintEvent.
    setStyleSheet(QString::fromLatin1(kButtonStyle));

    const struct {
        QPushButton* button;
        QStyle::StandardPixmap glyph;
        void (TyycxForm::*handler)();
    } buttons[] = {
        {ui->fcShapeBtn1, QStyle::SP_FileDialogDetailedView, &TyycxForm::fcShapeBtn1Click},
        {ui->fcShapeBtn2, QStyle::SP_FileDialogListView, &TyycxForm::fcShapeBtn2Click},
        {ui->fcShapeBtn3, QStyle::SP_FileDialogContentsView, &TyycxForm::fcShapeBtn3Click},
        {ui->fcShapeBtn4, QStyle::SP_DialogApplyButton, &TyycxForm::fcShapeBtn4Click},
        {ui->fcShapeBtn5, QStyle::SP_DriveHDIcon, &TyycxForm::fcShapeBtn5Click},
        {ui->fcShapeBtn6, QStyle::SP_DirHomeIcon, &TyycxForm::fcShapeBtn6Click},
        {ui->fcShapeBtn7, QStyle::SP_FileDialogInfoView, &TyycxForm::fcShapeBtn7Click},
        {ui->fcShapeBtn8, QStyle::SP_DialogSaveButton, &TyycxForm::fcShapeBtn8Click},
    };
    for (const auto& b : buttons) {
        b.button->setIcon(style()->standardIcon(b.glyph));
        // The buttons can be reached with the Tab key, but a mouse click does not move the focus
        // to them.
        b.button->setFocusPolicy(Qt::TabFocus);
        if (b.handler) ui::Connect(b.button, &QPushButton::clicked, this, b.handler);
    }
}

TyycxForm::~TyycxForm() = default;

void TyycxForm::Launch() { ui::ShowModal(this); }

// Qt paints the form before its children, so the buttons lie on top of this picture. Sizes come
// from width() and height().
void TyycxForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(28, 74, 122));
    sky.setColorAt(0.6, QColor(62, 128, 170));
    sky.setColorAt(1, QColor(150, 200, 215));
    p.fillRect(rect(), sky);
    // Soft waves across the lower half, as of warm water.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // At the fixed height of 234 the waves start at about 129, 164 and 199 pixels from the
        // top.
        const double base = height() * (0.55 + 0.15 * i);
        wave.moveTo(0, base);
        // One control point lies 22 pixels above the base and one 22 below, which gives a crest
        // followed by a trough. The right end sits 6 pixels higher than the left.
        wave.cubicTo(width() * 0.3, base - 22, width() * 0.6, base + 22, width(), base - 6);
        // Running through both bottom corners closes the shape, so the fill covers everything
        // under the curve.
        wave.lineTo(width(), height());
        wave.lineTo(0, height());
        wave.closeSubpath();
        // The alpha is 28, 40 and 52. Each wave also covers the ones before it, so the picture
        // grows lighter towards the bottom.
        p.fillPath(wave, QColor(255, 255, 255, 28 + 12 * i));
    }
}

void TyycxForm::fcShapeBtn1Click() {
    // The opener reads the global form pointer when it runs, not when the hub is built, so the hub
    // does not depend on the order in which the windows are made.
    OpenWithRight("收银明细查询", [] { symxcxForm->Launch(); });
}
void TyycxForm::fcShapeBtn2Click() {
    OpenWithRight("宾客消费明细", [] { bkxfmxForm->Launch(); });
}
void TyycxForm::fcShapeBtn3Click() {
    OpenWithRight("结帐单查询", [] { jzdcxForm->Launch(); });
}
void TyycxForm::fcShapeBtn4Click() {
    OpenWithRight("服务生提成查询", [] { fwstccxForm->Launch(); });
}
void TyycxForm::fcShapeBtn5Click() {
    OpenWithRight("商品消费统计", [] { spxftjForm->Launch(); });
}
// The guest information window of the front desk, behind its own right.
void TyycxForm::fcShapeBtn6Click() { OpenGuestInformation(); }
void TyycxForm::fcShapeBtn7Click() {
    OpenWithRight("营业报表", [] { yybbForm->Launch(); });
}
void TyycxForm::fcShapeBtn8Click() { OpenWithRight("挂帐单查询", ShowHungBills); }
