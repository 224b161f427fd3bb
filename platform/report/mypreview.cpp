#include "platform/report/mypreview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/report/paint.h"
#include "platform/report/preview.h"
#include "platform/report/printqueue.h"
#include "platform/ui/shell.h"
#include "ui_mypreview.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
const QString kNoPrinter = QStringLiteral("系统中没有安装打印机，请先安装打印机！");
const QString kNoPrintService = QStringLiteral("打印服务没有运行，请先启动打印服务！");
const QString kPrintFailed = QStringLiteral("打印机不能开始打印，请检查打印机！");
const QString kQueueStopped = QStringLiteral("打印机暂停或出错：%1\n仍然送出打印吗？");

// The state of a stopped queue in the operator's words: its name, what the system says
// (paper out, paused, in error) and the system's own message.
QString StoppedState(const QString& queue, const report::QueueState& state) {
    static const std::pair<const char*, const char*> kReasons[] = {
        {"paused", "已暂停"},       {"media-empty", "缺纸"},
        {"media-needed", "缺纸"},   {"media-jam", "卡纸"},
        {"cover-open", "机盖打开"}, {"door-open", "机盖打开"},
        {"offline", "脱机"},        {"marker-supply-empty", "缺墨"},
        {"toner-empty", "缺墨"},    {"connecting-to-device", "连接不上打印机"},
    };
    QStringList words;
    for (const QString& reason : state.reasons) {
        // Keywords carry a severity ("media-empty-error"); the words go by the keyword.
        QString key = reason;
        for (const char* s : {"-error", "-warning", "-report"})
            if (key.endsWith(QLatin1String(s))) key.chop(int(qstrlen(s)));
        QString word = key;
        for (const auto& [k, w] : kReasons)
            if (key == QLatin1String(k)) word = QString::fromUtf8(w);
        if (!words.contains(word)) words << word;
    }
    if (words.isEmpty()) words << QStringLiteral("已停止");
    QString text = queue.isEmpty() ? QString() : queue + QLatin1Char(' ');
    text += words.join(QStringLiteral("，"));
    if (!state.message.isEmpty()) text += QStringLiteral("（%1）").arg(state.message);
    return text;
}

// Gives the memory freed back to the system (the C library keeps freed blocks otherwise).
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Qt's page setup starts from the queue's default sheet whatever the printer holds (a 58 mm
// roll's 58 x 200 mm for a 112 mm slip); this puts the sheet the printer holds back in its
// controls: the listed size equal to it, else "Custom" with its width and length.
void StartPageSetupFrom(QPageSetupDialog& dialog, const QPageLayout& sheet) {
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* length = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!sizes || !units || !width || !length) return;
    int custom = -1;
    for (int i = 0; i < sizes->count(); ++i) {
        const QVariant data = sizes->itemData(i);
        if (!data.isValid()) {
            custom = i;
        } else if (qvariant_cast<QPageSize>(data).isEquivalentTo(sheet.pageSize())) {
            sizes->setCurrentIndex(i);
            return;
        }
    }
    if (custom < 0) return;
    sizes->setCurrentIndex(custom);
    const auto unit = qvariant_cast<QPageLayout::Unit>(units->currentData());
    const QSizeF size = sheet.fullRect(unit).size();
    width->setValue(size.width());
    length->setValue(size.height());
}

// A small printer picture; with a sheet and ruler marks for the page setup.
QIcon PrinterIcon(bool setup) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2.5, 10, 8));  // paper in
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));  // paper out
    if (setup) {
        p.setPen(QPen(QColor(30, 90, 200), 1.4));
        for (double y : {17.5, 19.5}) p.drawLine(QPointF(8.5, y), QPointF(15.5, y));
    }
    return QIcon(pm);
}
}  // namespace

TMoraPreview::TMoraPreview(report::PageSet pages, QWidget* parent)
    : QWidget(parent), ui(new Ui::TMoraPreview) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    // Theme pictures where the desktop has them, else the style's own or a drawn printer.
    const auto icon = [this](const char* theme, QStyle::StandardPixmap p) {
        return QIcon::fromTheme(QLatin1String(theme), style()->standardIcon(p));
    };
    ui->ToolButton1->setIcon(icon("zoom-fit-best", QStyle::SP_TitleBarMaxButton));
    ui->ToolButton2->setIcon(icon("zoom-fit-width", QStyle::SP_ToolBarHorizontalExtensionButton));
    ui->ToolButton3->setIcon(icon("zoom-original", QStyle::SP_TitleBarNormalButton));
    ui->ToolButton4->setIcon(icon("go-first", QStyle::SP_MediaSkipBackward));
    ui->ToolButton5->setIcon(icon("go-previous", QStyle::SP_MediaSeekBackward));
    ui->ToolButton6->setIcon(icon("go-next", QStyle::SP_MediaSeekForward));
    ui->ToolButton7->setIcon(icon("go-last", QStyle::SP_MediaSkipForward));
    ui->ToolButton8->setIcon(
        QIcon::fromTheme(QStringLiteral("document-page-setup"), PrinterIcon(true)));
    ui->ToolButton9->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), PrinterIcon(false)));
    ui->ToolButton10->setIcon(icon("window-close", QStyle::SP_DialogCloseButton));

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TMoraPreview::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TMoraPreview::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TMoraPreview::ToolButton3Click);
    connect(ui->TrackBar1, &QSlider::valueChanged, this, &TMoraPreview::TrackBar1Change);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &TMoraPreview::ToolButton4Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TMoraPreview::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &TMoraPreview::ToolButton6Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TMoraPreview::ToolButton7Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &TMoraPreview::ToolButton8Click);
    connect(ui->ToolButton9, &QToolButton::clicked, this, &TMoraPreview::ToolButton9Click);
    connect(ui->ToolButton10, &QToolButton::clicked, this, &TMoraPreview::ToolButton10Click);

    Preview()->SetPages(std::move(pages));
    // The slider starts at a third of its range, 33, which is a zoom of 66%.
    ui->TrackBar1->setValue(ui->TrackBar1->maximum() / 3);
    TrackBar1Change();
}

TMoraPreview::~TMoraPreview() {
    // The pages go with the window. A year's list is a hundred megabytes and more in small
    // blocks, which the allocator keeps for the process unless it is asked to hand them back.
    Preview()->SetPages(nullptr);
    ReturnFreedMemory();
    delete ui;
}

report::PreviewView* TMoraPreview::Preview() const { return ui->QRPreview1; }

void TMoraPreview::ShowZoomOnSlider() {
    const QSignalBlocker block(ui->TrackBar1);
    ui->TrackBar1->setValue(qRound(Preview()->Zoom() / 2));
}

void TMoraPreview::ToolButton1Click() {
    Preview()->SetZoom(Preview()->FitPageZoom());
    ShowZoomOnSlider();
}

void TMoraPreview::ToolButton2Click() {
    Preview()->SetZoom(Preview()->FitWidthZoom());
    ShowZoomOnSlider();
}

void TMoraPreview::ToolButton3Click() {
    Preview()->SetZoom(100);
    ShowZoomOnSlider();
}

void TMoraPreview::TrackBar1Change() {
    // Position 0 would hide the page; the view keeps its smallest zoom then.
    Preview()->SetZoom(std::max(ui->TrackBar1->value() * 2.0, report::PreviewView::kMinZoom));
}

void TMoraPreview::ToolButton4Click() { Preview()->SetPageNumber(1); }

void TMoraPreview::ToolButton5Click() { Preview()->SetPageNumber(Preview()->PageNumber() - 1); }

void TMoraPreview::ToolButton6Click() { Preview()->SetPageNumber(Preview()->PageNumber() + 1); }

void TMoraPreview::ToolButton7Click() { Preview()->SetPageNumber(Preview()->PageCount()); }

bool TMoraPreview::PrinterInstalled() const {
    report::PrintSystem& system = report::Printing();
    if (!system.Queues().isEmpty()) return true;
    ui::Warn(system.Running() ? kNoPrinter : kNoPrintService);
    return false;
}

QPrinter& TMoraPreview::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The sheet the operator chose in the page setup, else the report's own paper.
    const report::Pages& pages = Preview()->GetPages();
    if (setupSheet_)
        printer_->setPageLayout(*setupSheet_);
    else if (pages.Count())
        printer_->setPageLayout(report::SheetOf(pages.pages.front()));
    return *printer_;
}

QPrinter& TMoraPreview::ProposedPrinter() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const report::Pages& pages = Preview()->GetPages();
    if (pages.Count()) {
        const QString queue = report::ProposedQueue(report::PaperKindOf(pages.pages.front()));
        if (!queue.isEmpty()) printer_->setPrinterName(queue);
    }
    // A change of queue may round the sheet to whole points; the sheet is set after it.
    return Printer();
}

void TMoraPreview::ToolButton8Click() {
    if (!PrinterInstalled()) return;
    QPrinter& printer = ProposedPrinter();
    QPageSetupDialog dialog(&printer, this);
    StartPageSetupFrom(dialog, printer.pageLayout());
    if (ui::ShowModal(&dialog) == QDialog::Accepted) setupSheet_ = printer.pageLayout();
}

void TMoraPreview::ToolButton9Click() {
    if (!PrinterInstalled()) return;
    const report::Pages& pages = Preview()->GetPages();
    if (!pages.Count()) return;
    QPrinter& printer = ProposedPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages.Count());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ui::ShowModal(&dialog) != QDialog::Accepted) return;
    // The queue confirmed is the one proposed for this paper next time.
    if (report::QueueMemory* memory = report::Memory();
        memory && !report::PrintsToFile(printer) && !printer.printerName().isEmpty())
        memory->Remember(report::PaperKindOf(pages.pages.front()), printer.printerName());
    // The dialog puts the queue's own sheet in place of the report's paper (a 58 mm roll's
    // 200 mm default for a 112 mm slip, a size in whole points after a change of printer);
    // the report's paper, or the sheet chosen in the page setup, holds again.
    Printer();
    int from = 1;
    int to = pages.Count();
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    if (!report::PrintsToFile(printer)) {
        const report::QueueState state = report::Printing().State(printer.printerName());
        if (!state.found || !state.accepting) {
            ui::Fail(kPrintFailed);
            return;
        }
        if (state.stopped &&
            !ui::Ask(kQueueStopped.arg(StoppedState(printer.printerName(), state))))
            return;
    }
    if (!report::Print(pages, printer, from, to, nullptr)) ui::Fail(kPrintFailed);
}

void TMoraPreview::ToolButton10Click() { close(); }
