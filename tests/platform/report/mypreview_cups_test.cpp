// Printing from the preview window on real print queues: a CUPS scheduler of the test's own
// with an A4 office printer and a 58 mm roll (cups-pdf queues that hold their jobs), the real
// print dialog confirmed as the operator's OK does. The documents the queues received are read
// back: their sheets, their text (pdftotext) and a picture of the receipt (pdftoppm).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/report/mypreview.h"
#include "platform/report/preview.h"
#include "platform/report/printqueue.h"
#include "platform/report/reportform.h"
#include "platform/ui/shell.h"
#include "support/pdfsheets.h"
#include "support/controls.h"
#include "support/previews.h"
#include "support/queuememory.h"
#include "support/qt_print.h"
#include "support/reportdata.h"
#include "support/scheduler.h"

using testsupport::TestScheduler;

namespace {

// Runs a poppler tool; its output, or an error naming what it said.
struct ToolRun {
    bool ok = false;
    QString out;
    QString err;
};
ToolRun RunTool(const QString& tool, const QStringList& args) {
    ToolRun r;
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000)) {
        r.err = QStringLiteral("%1 did not finish").arg(tool);
        return r;
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

class CupsPrintTest : public ::testing::Test {
protected:
    // An A4 office printer, a 58 mm roll, a queue that refuses jobs and one out of paper.
    virtual std::vector<TestScheduler::Queue> Queues() const {
        return {
            {QStringLiteral("a4"), TestScheduler::A4Driver()},
            {QStringLiteral("roll58"), TestScheduler::RollDriver()},
            {QStringLiteral("refusing"), TestScheduler::RollDriver(),
             QStringLiteral("State Idle\nAccepting No")},
            {QStringLiteral("paused"), TestScheduler::RollDriver(),
             QStringLiteral("State Stopped\nStateMessage Out of paper\nReason paused\n"
                            "Reason media-empty-error\nAccepting Yes")},
        };
    }

    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm", "pdfinfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (Debian package poppler-utils)";
        const std::vector<TestScheduler::Queue> queues = Queues();
        if (!scheduler.Start(queues))
            GTEST_SKIP() << "no CUPS scheduler could be started here, so nothing was printed: "
                         << scheduler.Error().toStdString();
        const QStringList seen = QPrinterInfo::availablePrinterNames();
        for (const auto& q : queues)
            ASSERT_TRUE(seen.contains(q.name))
                << "Qt does not list the queue " << q.name.toStdString();

        ui::SetClock([] { return QDateTime(QDate(2024, 3, 6), QTime(21, 30)); });
        ui::SetMessageScript([this](const ui::MessageRecord& m) {
            messages.push_back(m);
            return answer;
        });
        // The operator picks the queues of `route` in the print dialog, one after the other,
        // and presses OK; the page setup is confirmed as it opens. What each dialog showed
        // first is kept.
        ui::SetModalScript([this](QDialog* d) {
            d->show();
            if (qobject_cast<QPageSetupDialog*>(d)) {
                auto* sizes = d->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                auto* width = d->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
                auto* length = d->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
                auto* landscape = d->findChild<QRadioButton*>(QStringLiteral("landscape"));
                if (!sizes || !width || !length || !landscape) return int(QDialog::Rejected);
                setupShown.push_back({sizes->currentData().isValid() ? sizes->currentText()
                                                                     : QStringLiteral("custom"),
                                      QSizeF(width->value(), length->value()),
                                      landscape->isChecked()});
                d->accept();
                return d->result();
            }
            auto* print = qobject_cast<QPrintDialog*>(d);
            if (!print) return int(QDialog::Rejected);
            auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
            if (!printers) return int(QDialog::Rejected);
            proposed << printers->currentText();
            for (const QString& q : route) printers->setCurrentIndex(printers->findText(q));
            print->accept();
            return print->result();
        });
    }
    void TearDown() override {
        ui::SetMessageScript({});
        ui::SetModalScript({});
        ui::SetClock({});
    }

    // Previews the report and prints it through the queues of the route; with the page
    // setup first when asked.
    void Print(report::ReportForm& form, QStringList through, bool setupFirst = false) {
        route = std::move(through);
        TMoraPreview* w = form.Preview();
        opened.Keep(w);
        if (setupFirst) testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton8"))->click();
        testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton9"))->click();
    }

    // The one job the last print added.
    TestScheduler::Job NewJob(size_t before) {
        const auto jobs = scheduler.Jobs();
        EXPECT_EQ(jobs.size(), before + 1);
        return jobs.empty() ? TestScheduler::Job{} : jobs.back();
    }

    static QByteArray Document(const TestScheduler::Job& job) {
        QFile f(job.document);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The document's text, read as a PDF reader does; a damaged file fails.
    static QString Text(const TestScheduler::Job& job) {
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {job.document});
        EXPECT_TRUE(info.ok && info.err.isEmpty()) << info.err.toStdString();
        const ToolRun text =
            RunTool(QStringLiteral("pdftotext"), {job.document, QStringLiteral("-")});
        EXPECT_TRUE(text.ok) << text.err.toStdString();
        return text.out;
    }

    // What the page setup showed when it opened: the size chosen ("custom" for none of the
    // queue's), width and length in mm, landscape.
    struct Shown {
        QString size;
        QSizeF sheet;
        bool landscape = false;
    };

    TestScheduler scheduler;
    testsupport::Previews opened;
    std::vector<ui::MessageRecord> messages;
    QStringList route;
    QStringList proposed;  // the queue each print dialog proposed
    std::vector<Shown> setupShown;
    bool answer = true;
};

TEST_F(CupsPrintTest, SlipsAndListsReachTheQueuesOnTheirOwnSheets) {
    // A receipt of 26 lines is 232 mm long, the operator first picks the A4 printer and then
    // the roll (a change of printer in the dialog).
    testsupport::SlipLines lines;
    for (int i = 1; i <= 26; ++i)
        lines.Add({QStringLiteral("A%1").arg(i), QStringLiteral("项目%1").arg(i), 1, 10.0 * i});
    report::ReportForm receipt(report::ReportForm::LayoutResource(QStringLiteral("jzdreport")));
    receipt.QuickRep1.SetDataSet(&lines.rows);
    receipt.SetLabel(QStringLiteral("QRLabel1"), QStringLiteral("蓝月亮桑拿"));
    Print(receipt, {QStringLiteral("a4"), QStringLiteral("roll58")});
    EXPECT_TRUE(messages.empty());
    {
        const auto job = NewJob(0);
        EXPECT_EQ(job.queue, QStringLiteral("roll58"));
        EXPECT_EQ(job.title, QStringLiteral("结帐单"));
        EXPECT_EQ(job.media, QStringLiteral("Custom.58x232mm"));
        const auto sheets = testsupport::PdfSheets(Document(job));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_NEAR(sheets[0].width(), 58, 0.001);
        EXPECT_NEAR(sheets[0].height(), 232, 0.001);
        const QString text = Text(job);
        EXPECT_TRUE(text.contains(QStringLiteral("蓝月亮桑拿"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("项目26")));
        EXPECT_TRUE(text.contains(QStringLiteral("谢谢光临，欢迎再次惠顾！")));
    }

    // The receipt of a long item name and a four-digit amount, on the roll the dialog offers
    // first: the name wraps and the slip grows by its further lines.
    testsupport::SlipLines few;
    few.Add({QStringLiteral("A08"), QStringLiteral("泰式古法按摩九十分钟"), 1, 1288,
             QStringLiteral("T07")});
    for (const char* item : {"浴资", "门票", "果盘", "啤酒", "足浴"})
        few.Add({QStringLiteral("A08"), QString::fromUtf8(item), 1, 38});
    report::ReportForm slip(report::ReportForm::LayoutResource(QStringLiteral("jzdreport")));
    slip.QuickRep1.SetDataSet(&few.rows);
    slip.SetLabel(QStringLiteral("QRLabel1"), QStringLiteral("蓝月亮桑拿"));
    slip.SetLabel(QStringLiteral("QRLabel11"), QStringLiteral("合计：1478.00"));
    slip.SetLabel(QStringLiteral("QRLabel13"), QStringLiteral("实收：1478.00"));
    slip.SetLabel(QStringLiteral("QRLabel2"),
                  QStringLiteral("地址：深圳市南山区科技园南区高新南一道88号"));
    Print(slip, {QStringLiteral("roll58")});
    const double length = opened.Last()->Preview()->GetPages().pages[0].height;
    EXPECT_GT(length, 6 * 6 + 76) << "the wrapped name and address lengthen the slip";
    {
        const auto job = NewJob(1);
        EXPECT_EQ(job.media, QStringLiteral("Custom.58x%1mm").arg(length));
        const auto sheets = testsupport::PdfSheets(Document(job));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_NEAR(sheets[0].width(), 58, 0.001);
        EXPECT_NEAR(sheets[0].height(), length, 0.001);
        const QString text = Text(job);
        // The name on lines of its column, four characters a line.
        EXPECT_TRUE(text.contains(QStringLiteral("泰式古法"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\n按摩九十")));
        EXPECT_TRUE(text.contains(QStringLiteral("1288.00")));
        // A picture of the slip as a 203 dpi roll printer would print it.
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("receipt"));
        const ToolRun png =
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("203"),
                     QStringLiteral("-singlefile"), job.document, base});
        ASSERT_TRUE(png.ok) << png.err.toStdString();
        const QImage picture(base + QStringLiteral(".png"));
        EXPECT_NEAR(picture.width(), 58 / 25.4 * 203, 2);
        EXPECT_NEAR(picture.height(), length / 25.4 * 203, 2);
        const QString keep = qEnvironmentVariable("ZORV_RECEIPT_PICTURE");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            EXPECT_TRUE(QFile::copy(base + QStringLiteral(".png"), keep)) << keep.toStdString();
        }
    }

    // A list of three A4 pages on the office printer.
    testsupport::ConsumptionRows data(90);
    report::ReportForm list(testsupport::ConsumptionRows::Layout("list"));
    list.QuickRep1.SetDataSet(&data.rows);
    Print(list, {QStringLiteral("a4")});
    {
        const auto job = NewJob(2);
        EXPECT_EQ(job.queue, QStringLiteral("a4"));
        EXPECT_EQ(job.media, QStringLiteral("A4"));
        const auto sheets = testsupport::PdfSheets(Document(job));
        ASSERT_EQ(sheets.size(), 3u);
        for (const QSizeF& s : sheets) {
            EXPECT_NEAR(s.width(), 210, 0.2);
            EXPECT_NEAR(s.height(), 297, 0.2);
        }
        const QString text = Text(job);
        EXPECT_EQ(text.count(QStringLiteral("消费明细表")), 1);
        EXPECT_TRUE(text.contains(QStringLiteral("项目90")));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CupsPrintTest, RefusingAndStoppedQueues) {
    testsupport::SlipLines lines;
    lines.Add({QStringLiteral("A08"), QStringLiteral("浴资"), 1, 38});
    report::ReportForm receipt(report::ReportForm::LayoutResource(QStringLiteral("jzdreport")));
    receipt.QuickRep1.SetDataSet(&lines.rows);

    Print(receipt, {QStringLiteral("refusing")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("打印机不能开始打印，请检查打印机！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_TRUE(scheduler.Jobs().empty());

    const QString warning =
        QStringLiteral("打印机暂停或出错：paused 已暂停，缺纸（Out of paper）\n仍然送出打印吗？");
    for (const bool send : {false, true}) {
        messages.clear();
        answer = send;
        Print(receipt, {QStringLiteral("paused")});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, warning);
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Question);
        EXPECT_EQ(scheduler.Jobs().size(), send ? 1u : 0u);
    }
    EXPECT_EQ(scheduler.Jobs().at(0).queue, QStringLiteral("paused"));
}

// A house with two printers: the A4 office printer and the 58 mm roll at the till, which is
// the system's default queue.
class TwoPrinterHouseTest : public CupsPrintTest {
protected:
    std::vector<TestScheduler::Queue> Queues() const override {
        return {
            {QStringLiteral("office"), TestScheduler::A4Driver()},
            {QStringLiteral("roll58"), TestScheduler::RollDriver(),
             QStringLiteral("State Idle\nAccepting Yes"), true},
        };
    }

    void SetUp() override {
        CupsPrintTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("roll58"));
        lines.Add({QStringLiteral("A08"), QStringLiteral("浴资"), 1, 38});
        receipt.QuickRep1.SetDataSet(&lines.rows);
        list.QuickRep1.SetDataSet(&rows.rows);
    }

    testsupport::QueueMemory memory;
    testsupport::SlipLines lines;
    report::ReportForm receipt{report::ReportForm::LayoutResource(QStringLiteral("jzdreport"))};
    testsupport::ConsumptionRows rows{9};
    report::ReportForm list{testsupport::ConsumptionRows::Layout("list")};
    report::ReportForm wide{testsupport::ConsumptionRows::Layout("wide")};
};

TEST_F(TwoPrinterHouseTest, ThePrinterFollowsTheReportsPaper) {
    // Nothing remembered: the lists go to the office printer, the slip to the roll; each page
    // setup opens on the report's own paper and, confirmed, leaves it as it is.
    Print(list, {}, true);
    Print(receipt, {}, true);
    Print(wide, {}, true);
    const double slip = receipt.Rendered().pages[0].height;
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("office"), QStringLiteral("roll58"),
                                     QStringLiteral("office")}));
    ASSERT_EQ(setupShown.size(), 3u);
    EXPECT_EQ(setupShown[0].size, QStringLiteral("A4"));
    EXPECT_FALSE(setupShown[0].landscape);
    EXPECT_EQ(setupShown[1].size, QStringLiteral("custom")) << "not the roll's 58 x 200 mm";
    EXPECT_NEAR(setupShown[1].sheet.width(), 58, 0.01);
    EXPECT_NEAR(setupShown[1].sheet.height(), slip, 0.01);
    EXPECT_EQ(setupShown[2].size, QStringLiteral("A4"));
    EXPECT_TRUE(setupShown[2].landscape);
    EXPECT_NEAR(setupShown[2].sheet.width(), 297, 0.01);

    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    struct Expected {
        const char* queue;
        QString media;
        QSizeF sheet;
    };
    const Expected expected[] = {
        {"office", QStringLiteral("A4"), QSizeF(210, 297)},
        {"roll58", QStringLiteral("Custom.58x%1mm").arg(slip), QSizeF(58, slip)},
        {"office", QStringLiteral("A4"), QSizeF(297, 210)},  // A4 turned
    };
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jobs[i].queue, QString::fromLatin1(expected[i].queue));
        EXPECT_EQ(jobs[i].media, expected[i].media);
        const auto sheets = testsupport::PdfSheets(Document(jobs[i]));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_NEAR(sheets[0].width(), expected[i].sheet.width(), 0.2);
        EXPECT_NEAR(sheets[0].height(), expected[i].sheet.height(), 0.2);
    }
    EXPECT_TRUE(messages.empty());
    // What was confirmed is what the next prints propose.
    EXPECT_EQ(memory.kept.value(report::PaperKind::A4), QStringLiteral("office"));
    EXPECT_EQ(memory.kept.value(report::PaperKind::Slip), QStringLiteral("roll58"));
    EXPECT_EQ(memory.kept.value(report::PaperKind::A4Landscape), QStringLiteral("office"));
}

TEST_F(TwoPrinterHouseTest, TheQueueLastConfirmedForAPaperIsProposedForIt) {
    // The operator sends an A4 list to the roll once, then back to the office printer.
    Print(list, {QStringLiteral("roll58")});
    Print(list, {QStringLiteral("office")});
    Print(list, {});
    Print(wide, {});
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("office"), QStringLiteral("roll58"),
                                     QStringLiteral("office"), QStringLiteral("office")}));
    // A queue remembered that is gone no longer counts.
    memory.kept[report::PaperKind::Slip] = QStringLiteral("old");
    Print(receipt, {});
    EXPECT_EQ(proposed.last(), QStringLiteral("roll58"));
    QStringList queues;
    for (const auto& job : scheduler.Jobs()) queues << job.queue;
    EXPECT_EQ(queues, (QStringList{QStringLiteral("roll58"), QStringLiteral("office"),
                                   QStringLiteral("office"), QStringLiteral("office"),
                                   QStringLiteral("roll58")}));
}

TEST_F(TwoPrinterHouseTest, WithThePrintServiceStoppedPrintingSaysSo) {
    scheduler.Stop();
    TMoraPreview* w = opened.Keep(list.Preview());
    testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton9"))->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("打印服务没有运行，请先启动打印服务！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    EXPECT_TRUE(proposed.empty()) << "no print dialog opens";
}

}  // namespace
