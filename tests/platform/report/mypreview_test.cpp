// Preview window: opening zoom, slider and zoom buttons, page navigation, one window per
// preview with its own pages, printing without a printer, and printing on a queue: the
// slip's own length through the print dialog, refused jobs and stopped queues.
#include "platform/report/mypreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <memory>

#include "platform/report/paint.h"
#include "platform/report/preview.h"
#include "platform/report/printqueue.h"
#include "platform/report/reportform.h"
#include "platform/ui/shell.h"
#include "support/controls.h"
#include "support/golden.h"
#include "support/pdfsheets.h"
#include "support/previews.h"
#include "support/queuememory.h"
#include "support/qt_print.h"
#include "support/reportdata.h"

using testsupport::ConsumptionRows;

namespace {

// A print system with the queues a test sets (one roll by default), their sheets and the
// state every queue answers with; it keeps the jobs it is handed.
class FakePrinting : public report::PrintSystem {
public:
    // One accepted job. The PDF is kept as bytes read inside Submit, so a test can examine the
    // document after the call whatever becomes of the file at pdfPath.
    struct Job {
        QString queue;
        QString title;
        report::JobOptions options;
        QByteArray pdf;
    };

    bool Running() override { return running; }
    QStringList Queues() override { return queues; }
    QString DefaultQueue() override { return defaultQueue; }
    // A queue with no entry in the hash answers with a default-constructed QueueSheets, so tests
    // that don't care about paper can leave the hash empty.
    report::QueueSheets Sheets(const QString& queue) override { return sheets.value(queue); }
    // The queue name is ignored: one state answers for all queues, and a test changes it between
    // prints by assigning the field.
    report::QueueState State(const QString&) override { return state; }
    // Returns a job number above zero when the job is taken. A refusal returns 0, stores nothing
    // in jobs and writes the reason only when the caller passed a place for it.
    int Submit(const QString& queue, const QString& pdfPath, const QString& title,
               const report::JobOptions& options, QString* error) override {
        // Counted before the refusal check, so attempts includes refused jobs while jobs holds
        // accepted ones only. A test that expects no submission at all has to look at attempts.
        ++attempts;
        if (refuseJobs) {
            if (error) *error = QStringLiteral("Destination is not accepting jobs.");
            return 0;
        }
        QFile f(pdfPath);
        f.open(QIODevice::ReadOnly);
        jobs.push_back({queue, title, options, f.readAll()});
        // The number is the size of the list after the push, so the first job gets 1 and a success
        // can't be mistaken for the 0 of a refusal. Clearing jobs starts the numbers again.
        return int(jobs.size());
    }

    bool running = true;
    QStringList queues{QStringLiteral("roll58")};
    QString defaultQueue = QStringLiteral("roll58");
    QHash<QString, report::QueueSheets> sheets;
    // A queue ready to print. The table in RefusedJobsAndStoppedQueues uses the same values for
    // its ready row and a default-constructed state for an unknown queue.
    report::QueueState state{true, true, false, {}, {}};
    bool refuseJobs = false;
    int attempts = 0;
    std::vector<Job> jobs;
};

class PreviewTest : public ::testing::Test {
protected:
    // The scripts stand in for the operator: every message is recorded and answered yes, every
    // modal dialog is counted and cancelled, so no test waits for input. Both lambdas capture
    // this, which is why TearDown has to remove them before the fixture is destroyed.
    void SetUp() override {
        ui::SetClock([] { return QDateTime(QDate(2024, 3, 6), QTime(21, 30)); });
        ui::SetMessageScript([this](const ui::MessageRecord& m) {
            messages.push_back(m);
            return true;
        });
        ui::SetModalScript([this](QDialog*) {
            ++modals;
            return int(QDialog::Rejected);
        });
        form.QuickRep1.SetDataSet(&data.rows);
    }
    // Takes back everything global that SetUp or a test body installed. Previews left open go
    // first; the print system is reset because a test may have installed one that lives only in
    // its own body.
    void TearDown() override {
        testsupport::DeletePreviews();
        report::SetPrintSystem(nullptr);
        ui::SetMessageScript({});
        ui::SetModalScript({});
        ui::SetClock({});
    }

    // A preview of the three-page list, shown as the report form shows it.
    TMoraPreview* Open() {
        TMoraPreview* w = form.Preview();
        // Lets the pending show and layout events run, so the viewport sizes that the zoom tests
        // measure are those of the window as shown.
        QCoreApplication::processEvents();
        return w;
    }

    static void Click(QToolButton* b) { b->click(); }
    // A control of a preview window by its name.
    template <class T = QToolButton>
    static T* C(TMoraPreview* w, const char* name) {
        return testsupport::Child<T>(w, QString::fromLatin1(name));
    }

    // Ninety rows fill three pages; the fifty more added in KeepsThePagesItWasOpenedWith bring a
    // fourth. Declared before the form because the form is given a pointer to its rows, and
    // members are destroyed in reverse order.
    ConsumptionRows data{90};
    report::ReportForm form{ConsumptionRows::Layout("list")};
    std::vector<ui::MessageRecord> messages;
    int modals = 0;
};

TEST_F(PreviewTest, OpensMaximisedAtSixtySixPercentWithTheToolbarOfHints) {
    TMoraPreview* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->minimum(), 0);
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->maximum(), 100);
    // The zoom is twice the slider's position, so 33 stands for 66% and the full range of 100 for
    // 200%.
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->value(), 33);
    EXPECT_DOUBLE_EQ(w->Preview()->Zoom(), 66);
    EXPECT_EQ(w->Preview()->PageNumber(), 1);
    EXPECT_EQ(w->Preview()->PageCount(), 3);

    // Left to right, with the dividers after the slider, "最后一页" and "打印".
    const std::pair<const char*, const char*> toolbar[] = {
        {"ToolButton1", "按页面高度显示"},
        {"ToolButton2", "按页面宽度显示"},
        {"ToolButton3", "按实际大小显示"},
        {"TrackBar1", "任意比例调节"},
        {"Line1", ""},
        {"ToolButton4", "第一页"},
        {"ToolButton5", "前一页"},
        {"ToolButton6", "后一页"},
        {"ToolButton7", "最后一页"},
        {"Line2", ""},
        {"ToolButton8", "打印机和页面设置"},
        {"ToolButton9", "打印"},
        {"Line3", ""},
        {"ToolButton10", "关闭"},
    };
    QLayout* bar = C<QFrame>(w, "ToolBar1")->layout();
    int i = 0;
    for (int k = 0; k < bar->count(); ++k) {
        QWidget* c = bar->itemAt(k)->widget();
        // Layout items that hold no widget, such as spacers, return null here. Skipping them
        // without advancing i keeps the table in step with the real controls.
        if (!c) continue;
        // Stops the test before toolbar[i] would be read past its end when the bar has more
        // controls than the table. Too few controls are caught by the count after the loop.
        ASSERT_LT(i, int(std::size(toolbar)));
        EXPECT_EQ(c->objectName(), QString::fromLatin1(toolbar[i].first));
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(toolbar[i].second)) << toolbar[i].first;
        ++i;
    }
    EXPECT_EQ(i, int(std::size(toolbar)));
}

TEST_F(PreviewTest, SliderAndZoomButtonsSetTheZoom) {
    TMoraPreview* w = Open();
    report::PreviewView* v = w->Preview();
    struct Case {
        int position;
        double zoom;
    };
    // Position 0 keeps the smallest zoom that still shows the page.
    for (const Case c : {Case{50, 100}, Case{100, 200}, Case{1, 2}, Case{0, 2}, Case{33, 66}}) {
        // QSlider signals only a changed value, so the order of the cases matters: from the
        // opening 33 the positions go 50, 100, 1, 0, 33, and each step is a real change.
        C<QSlider>(w, "TrackBar1")->setValue(c.position);
        EXPECT_DOUBLE_EQ(v->Zoom(), c.zoom) << c.position;
    }

    Click(C(w, "ToolButton3"));
    EXPECT_DOUBLE_EQ(v->Zoom(), 100);
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->value(), 50) << "the slider follows the zoom";
    // At 100% one millimetre takes logical dpi / 25.4 pixels, for example 96 / 25.4 = 3.78 on a 96
    // dpi screen.
    EXPECT_NEAR(v->PixelsPerMm(), v->logicalDpiX() / 25.4, 1e-9) << "100% is the paper's size";

    // Measured before the width fit, because a page fitted to the width can be taller than the
    // window and bring up a vertical scroll bar that narrows the viewport. The whole-page fit
    // below is judged against this full room.
    const QSize room = v->viewport()->size();
    Click(C(w, "ToolButton2"));
    QCoreApplication::processEvents();
    // The pages are A4, so 210 mm times the current scale is the page's width on screen in pixels.
    const double width = 210 * v->PixelsPerMm();
    EXPECT_LE(width, v->viewport()->width());
    EXPECT_GT(width, v->viewport()->width() - 50) << "the page's width fills the window";
    // In a wide window the fitted zoom may pass 200%, where the slider can only rest at its end: a
    // zoom of 230 would ask for 115 and gets 100.
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->value(), std::min(100, qRound(v->Zoom() / 2)));

    Click(C(w, "ToolButton1"));
    QCoreApplication::processEvents();
    const QSizeF page(210 * v->PixelsPerMm(), 297 * v->PixelsPerMm());
    EXPECT_LE(page.width(), room.width());
    EXPECT_LE(page.height(), room.height());
    EXPECT_GT(page.height(), room.height() - 50) << "the whole page fits, as large as it can";
    EXPECT_FALSE(v->verticalScrollBar()->isVisible());
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->value(), qRound(v->Zoom() / 2));
}

TEST_F(PreviewTest, NavigationStaysWithinThePages) {
    TMoraPreview* w = Open();
    struct Step {
        const char* button;
        int page;
    };
    // The steps run in one window, each starting from the page the last one left: 1, 1, 2, 3, 3,
    // 1, 3, 2. Reordering them changes the expected pages.
    const Step steps[] = {
        {"ToolButton5", 1},  // 前一页 on the first page stays there
        {"ToolButton6", 2}, {"ToolButton6", 3},
        {"ToolButton6", 3},  // 后一页 on the last page stays there
        {"ToolButton4", 1}, {"ToolButton7", 3},
        {"ToolButton5", 2},
    };
    int n = 0;
    for (const Step& s : steps) {
        Click(C(w, s.button));
        EXPECT_EQ(w->Preview()->PageNumber(), s.page) << "step " << ++n;
    }
}

TEST_F(PreviewTest, EachPreviewIsItsOwnWindowAndClosingOneLeavesTheOther) {
    // QPointer turns null when its window is destroyed, which lets the test see the deletion; a
    // plain pointer would be left dangling.
    QPointer<TMoraPreview> first = Open();
    QPointer<TMoraPreview> second = Open();
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    Click(C(first, "ToolButton10"));
    // A window with WA_DeleteOnClose is deleted through a deferred-delete event, which
    // processEvents leaves in the queue. Sending that event type explicitly is what makes the
    // deletion happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed preview frees itself";
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    // Being visible is not enough: the remaining window must still turn its own pages and zoom,
    // here to 40 x 2 = 80%.
    Click(C(second, "ToolButton7"));
    EXPECT_EQ(second->Preview()->PageNumber(), 3);
    C<QSlider>(second, "TrackBar1")->setValue(40);
    EXPECT_DOUBLE_EQ(second->Preview()->Zoom(), 80);
}

TEST_F(PreviewTest, APreviewOpenedFromAModalDialogIsNotBlockedByIt) {
    QPointer<TMoraPreview> plain = Open();
    EXPECT_EQ(plain->windowModality(), Qt::NonModal);

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, where exec() would hold the test in the dialog's own event loop. The
    // modality set beforehand still makes the dialog block other windows.
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    // The same call that gave a non-modal window above must give a modal one while a modal dialog
    // is up, since a non-modal window would be blocked by it.
    QPointer<TMoraPreview> fromDialog = Open();
    EXPECT_EQ(QApplication::activeModalWidget(), fromDialog.data())
        << "the preview, not the dialog under it, takes the operator's input";
    Click(C(fromDialog, "ToolButton10"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fromDialog.isNull());
    // With the preview gone, the modal state falls back to the dialog, which was never closed.
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    dialog.close();
}

TEST_F(PreviewTest, KeepsThePagesItWasOpenedWith) {
    form.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期：2024-03-05"));
    TMoraPreview* before = Open();
    // Label and rows both change while the first preview is open. A preview that read the form
    // afresh instead of keeping its pages would show the new date and a fourth page.
    form.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期：2024-03-06"));
    data.Add(50);
    TMoraPreview* after = Open();

    // Text of the first item named QRLabel2 on the first page. If there is none the result is an
    // empty string, which fails the comparisons below instead of passing unnoticed.
    const auto label = [](TMoraPreview* w) {
        for (const report::PageItem& it : w->Preview()->GetPages().pages[0].items)
            if (it.name == QStringLiteral("QRLabel2")) return it.text;
        return QString();
    };
    EXPECT_EQ(before->Preview()->PageCount(), 3);
    EXPECT_EQ(label(before), QStringLiteral("统计日期：2024-03-05"));
    EXPECT_EQ(after->Preview()->PageCount(), 4);
    EXPECT_EQ(label(after), QStringLiteral("统计日期：2024-03-06"));
}

// The form lays its report out once per preview and hands the pages over: the preview holds
// the one page set, the form none of its own, and the pages go when the window goes, however
// it is closed.
TEST_F(PreviewTest, HoldsThePagesOfItsFormAloneAndFreesThemWhenClosed) {
    struct Case {
        const char* how;
        std::function<void(TMoraPreview*)> close;
    };
    // Two ways go through close() and end in a deferred delete; the third destroys the window
    // directly, so freeing the pages can't depend on the close event.
    const Case cases[] = {
        {"关闭", [](TMoraPreview* w) { Click(C(w, "ToolButton10")); }},
        {"the close box", [](TMoraPreview* w) { w->close(); }},
        {"deleted with the program's windows", [](TMoraPreview* w) { delete w; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QPointer<TMoraPreview> w = Open();
        // A reference to the preview's own shared pointer, not a copy: a copy would raise
        // use_count to 2 and keep the pages alive after the window is gone. It must not be used
        // once c.close has run.
        const report::PageSet& held = w->Preview()->SharedPages();
        ASSERT_EQ(held->Count(), 3);
        EXPECT_EQ(&form.Rendered(), held.get()) << "the form's pages are the preview's, not a copy";
        EXPECT_EQ(held.use_count(), 1) << "only the preview holds them";
        // A weak pointer watches the pages without owning them, so expired() tells whether the
        // last owner has let go.
        const std::weak_ptr<const report::Pages> pages = held;

        QPointer<TMoraPreview> other = Open();
        const std::weak_ptr<const report::Pages> otherPages = other->Preview()->SharedPages();
        EXPECT_NE(otherPages.lock(), pages.lock()) << "each preview has a run of its own";

        c.close(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(pages.expired()) << "the closed preview's pages are freed";
        ASSERT_FALSE(otherPages.expired()) << "the open one keeps its own";
        // The form refers to its latest run, which belongs to the second preview, so closing the
        // first one leaves Rendered() unchanged.
        EXPECT_EQ(&form.Rendered(), otherPages.lock().get());

        // Deleted within the pass, so the next way of closing starts with no pages held anywhere.
        delete other.data();
        EXPECT_TRUE(otherPages.expired());
        EXPECT_EQ(form.Rendered().Count(), 0) << "the form keeps no pages once they are closed";
    }
}

// What the preview paints from the pages it shares is what the pages laid out as a plain copy
// paint, page by page, and their text is the same.
TEST_F(PreviewTest, PaintsTheSharedPagesAsTheirLaidOutCopy) {
    TMoraPreview* w = Open();
    const report::Pages& shown = w->Preview()->GetPages();
    // Prepare lays the same report out again and returns a page set of its own, independent of the
    // window.
    const report::Pages copy = form.QuickRep1.Prepare();
    EXPECT_EQ(testsupport::DumpPages(shown), testsupport::DumpPages(copy));
    const auto picture = [](const report::Page& page) {
        // A4 at two pixels per millimetre: 210 x 2 = 420 and 297 x 2 = 594, so the page is scaled
        // evenly in both directions.
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is returned; an image should not
            // be handed on while a painter is still active on it.
            QPainter p(&image);
            report::PaintPage(p, page, QRectF(0, 0, image.width(), image.height()));
        }
        return image;
    };
    // An assertion rather than an expectation, because the loop indexes both page sets with the
    // count of the first.
    ASSERT_EQ(shown.Count(), copy.Count());
    for (int i = 0; i < shown.Count(); ++i) {
        const QImage painted = picture(shown.pages[i]);
        EXPECT_EQ(painted, picture(copy.pages[i])) << "page " << i + 1;
        // Two empty pictures would also be equal, so each page is compared with a white image to
        // show that something was painted.
        QImage blank(painted.size(), painted.format());
        blank.fill(Qt::white);
        EXPECT_NE(painted, blank) << "page " << i + 1 << " has ink";
    }
}

TEST_F(PreviewTest, WithoutAQueuePrintingOnlyExplainsWhy) {
    FakePrinting printing;
    // The empty list stands for a system without printers. DefaultQueue still names roll58, so the
    // list of queues is what has to decide.
    printing.queues.clear();
    report::SetPrintSystem(&printing);
    struct Case {
        const char* what;
        bool running;
        QString message;
    };
    const Case cases[] = {
        {"no printer installed", true, QStringLiteral("系统中没有安装打印机，请先安装打印机！")},
        {"print service not running", false,
         QStringLiteral("打印服务没有运行，请先启动打印服务！")},
    };
    TMoraPreview* w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed while the preview is already open: the state is looked up when a button is
        // pressed, not when the window opens.
        printing.running = c.running;
        for (QToolButton* b : {C(w, "ToolButton9"), C(w, "ToolButton8")}) {
            messages.clear();
            Click(b);
            ASSERT_EQ(messages.size(), 1u) << b->toolTip().toStdString();
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        }
    }
    // Checked once after all four presses, two buttons in two cases, since modals is never reset
    // in between.
    EXPECT_EQ(modals, 0) << "no dialog opens";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Preview()->PageCount(), 3);
}

// The job as text: its options and the sheets of the document sent, in mm.
QString DumpJob(const FakePrinting::Job& job) {
    QString out = QStringLiteral("job \"%1\"").arg(job.title);
    for (const auto& [name, value] : job.options)
        out += QStringLiteral(" %1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(value));
    out += QLatin1Char('\n');
    for (const QSizeF& s : testsupport::PdfSheets(job.pdf))
        out += QStringLiteral("sheet %1 x %2 mm\n")
                   .arg(QString::number(s.width(), 'f', 3), QString::number(s.height(), 'f', 3));
    return out;
}

// Value of the first option with this name, or an empty string when the job carries none, so a
// missing option fails a comparison with the expected value.
QString Option(const FakePrinting::Job& job, const char* name) {
    for (const auto& [n, v] : job.options)
        if (n == name) return QString::fromUtf8(v);
    return {};
}

// The receipt of a settled bill, printed from its preview on a 58 mm roll whose print dialog
// offers the roll's own 58 x 200 mm sheet.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetClock([] { return QDateTime(QDate(2024, 3, 6), QTime(21, 30)); });
        ui::SetMessageScript([this](const ui::MessageRecord& m) {
            messages.push_back(m);
            // Read when the message appears, not when the script is installed, so a test can
            // switch between yes and no from one print to the next.
            return answer;
        });
        ui::SetModalScript([this](QDialog* d) { return Confirm(d); });
        report::SetPrintSystem(&printing);
        receipt.QuickRep1.SetDataSet(&lines.rows);
        receipt.SetLabel(QStringLiteral("QRLabel1"), QStringLiteral("蓝月亮桑拿"));
        receipt.SetLabel(QStringLiteral("QRLabel5"), QStringLiteral("结帐单号：ZD202403060001"));
    }
    void TearDown() override {
        report::SetPrintSystem(nullptr);
        ui::SetMessageScript({});
        ui::SetModalScript({});
        ui::SetClock({});
    }

    // Confirms the dialog as the operator's OK does: the print dialog, like the real one on
    // that queue, first puts the roll's default sheet on the printer; the page setup puts the
    // sheet the test chose.
    int Confirm(QDialog* d) {
        // Stands in for both dialogs, told apart by type; any other dialog is accepted untouched.
        // The 200 mm sheet set here is the trap in these tests: the code under test must not let
        // it replace the slip's own length or a sheet chosen earlier.
        if (auto* print = qobject_cast<QPrintDialog*>(d)) {
            ++printDialogs;
            print->printer()->setPageSize(
                QPageSize(QSizeF(58, 200), QPageSize::Millimeter, QStringLiteral("58x200mm")));
            // Giving the printer an output file is what picking "print to file" does; an empty
            // toFile leaves the job to go to the queue.
            if (!toFile.isEmpty()) print->printer()->setOutputFileName(toFile);
        }
        if (auto* setup = qobject_cast<QPageSetupDialog*>(d))
            setup->printer()->setPageSize(setupSheet);
        return QDialog::Accepted;
    }

    void AddLines(int n) {
        // Numbering goes on from the lines already there, so topping up 6 lines by 20 adds A7 to
        // A26 and repeats no number.
        for (int i = added + 1; i <= added + n; ++i)
            lines.Add({QStringLiteral("A%1").arg(i), QStringLiteral("项目%1").arg(i), 1, i * 10.0});
        added += n;
    }

    // Opens the receipt's preview and presses "打印".
    TMoraPreview* Print() {
        // Each call opens a new preview and so lays the receipt out again with the lines added
        // since the last one.
        TMoraPreview* w = receipt.Preview();
        opened.Keep(w);
        testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton9"))->click();
        return w;
    }

    testsupport::SlipLines lines;
    report::ReportForm receipt{report::ReportForm::LayoutResource(QStringLiteral("jzdreport"))};
    FakePrinting printing;
    testsupport::Previews opened;
    std::vector<ui::MessageRecord> messages;
    bool answer = true;
    int printDialogs = 0;
    int added = 0;
    QString toFile;
    QPageSize setupSheet{QPageSize::A4};
};

TEST_F(PrintTest, TheSlipKeepsItsOwnLengthThroughThePrintDialog) {
    struct Case {
        int lines;
        double length;  // 6 mm a line + 76
    };
    // The lengths lie on both sides of the dialog's 200 mm sheet: 6 x 6 + 76 = 112 and 26 x 6 + 76
    // = 232. A slip that took the dialog's sheet would be padded in the first case and cut in the
    // second.
    for (const Case c : {Case{6, 112}, Case{26, 232}}) {
        SCOPED_TRACE(c.length);
        printing.jobs.clear();
        printDialogs = 0;
        // Tops the receipt up to the wanted count: 6 lines in the first pass, 20 more in the
        // second.
        AddLines(c.lines - added);
        TMoraPreview* w = Print();
        EXPECT_EQ(printDialogs, 1);
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // message to read.
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        ASSERT_EQ(printing.jobs.size(), 1u);
        const FakePrinting::Job& job = printing.jobs[0];
        EXPECT_EQ(Option(job, "media"), QStringLiteral("Custom.58x%1mm").arg(c.length));
        const auto sheets = testsupport::PdfSheets(job.pdf);
        ASSERT_EQ(sheets.size(), 1u);
        // 58 mm is 164.41 points. Rounded to 164 it would come out 0.14 mm narrow, far outside
        // this tolerance.
        EXPECT_NEAR(sheets[0].width(), 58, 0.001) << "not 164 whole points (57.86 mm)";
        EXPECT_NEAR(sheets[0].height(), c.length, 0.001);
        EXPECT_TRUE(testsupport::MatchesGolden(
            DumpJob(job) + testsupport::DumpPages(w->Preview()->GetPages()),
            QStringLiteral("print_receipt%1").arg(c.length)));
    }
}

TEST_F(PrintTest, ASheetChosenInThePageSetupHolds) {
    AddLines(6);
    TMoraPreview* w = receipt.Preview();
    opened.Keep(w);
    // The setup must come before the print: its A4 sheet has to survive the print dialog, which
    // puts 58 x 200 mm on the printer again.
    testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton8"))->click();
    testsupport::Child<QToolButton>(w, QStringLiteral("ToolButton9"))->click();
    ASSERT_EQ(printing.jobs.size(), 1u);
    EXPECT_EQ(Option(printing.jobs[0], "media"), QStringLiteral("A4"));
    const auto sheets = testsupport::PdfSheets(printing.jobs[0].pdf);
    ASSERT_EQ(sheets.size(), 1u);
    // The tolerance is wider than for a slip because A4 in whole points, 595 x 842, is 209.90 x
    // 297.04 mm.
    EXPECT_NEAR(sheets[0].width(), 210, 0.2);
    EXPECT_NEAR(sheets[0].height(), 297, 0.2);
}

TEST_F(PrintTest, PrintingToAFileWritesTheSlipAtItsOwnLength) {
    AddLines(6);
    QTemporaryDir dir;
    // The temporary folder is removed with dir at the end of the test, so the PDF has to be read
    // back before then.
    toFile = dir.filePath(QStringLiteral("receipt.pdf"));
    // This is the state that counts as an unknown queue in RefusedJobsAndStoppedQueues and raises
    // an error there. No message here therefore shows that the queue's state plays no part in
    // printing to a file.
    printing.state = {};  // no queue is asked
    Print();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(printing.attempts, 0);
    QFile f(toFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto sheets = testsupport::PdfSheets(f.readAll());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].width(), 58, 0.001);
    EXPECT_NEAR(sheets[0].height(), 112, 0.001);
}

TEST_F(PrintTest, RefusedJobsAndStoppedQueues) {
    const QString failed = QStringLiteral("打印机不能开始打印，请检查打印机！");
    // The question lists the translated reasons, with the queue's own message in brackets after
    // them: paused gives 已暂停 and media-empty-error gives 缺纸.
    const QString stopped =
        QStringLiteral("打印机暂停或出错：已暂停，缺纸（Out of paper）\n仍然送出打印吗？");
    report::QueueState ready{true, true, false, {}, {}};
    report::QueueState refusing = ready;
    refusing.accepting = false;
    report::QueueState paperOut = ready;
    paperOut.stopped = true;
    paperOut.reasons = QStringList{QStringLiteral("paused"), QStringLiteral("media-empty-error")};
    paperOut.message = QStringLiteral("Out of paper");
    struct Case {
        const char* what;
        report::QueueState state;
        // Makes Submit return 0 although the queue's state looks ready, which is a later failure
        // than a queue that says beforehand it accepts no jobs. Both must end in the same error
        // text.
        bool jobFails;
        bool answer;
        QString message;  // empty: none
        ui::MsgStyle style;
        size_t jobs;
    };
    const Case cases[] = {
        {"ready", ready, false, true, {}, ui::MsgStyle::Warning, 1},
        {"queue refusing jobs", refusing, false, true, failed, ui::MsgStyle::Error, 0},
        {"unknown queue", report::QueueState{}, false, true, failed, ui::MsgStyle::Error, 0},
        {"job not created", ready, true, true, failed, ui::MsgStyle::Error, 0},
        {"stopped, sent anyway", paperOut, false, true, stopped, ui::MsgStyle::Question, 1},
        {"stopped, not sent", paperOut, false, false, stopped, ui::MsgStyle::Question, 0},
    };
    AddLines(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printing.state = c.state;
        printing.refuseJobs = c.jobFails;
        printing.jobs.clear();
        messages.clear();
        answer = c.answer;
        Print();
        // Counts accepted jobs, so a job that was submitted and refused gives 0 just like one that
        // was never sent.
        EXPECT_EQ(printing.jobs.size(), c.jobs);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
            // A row without a message ends here, so the style given in the ready row is only a
            // filler and is never compared.
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, c.style);
    }
}

// The queue the print dialog proposes for each paper, from the queues' sheets and what was
// confirmed before.
TEST(ProposedQueue, FollowsThePaper) {
    using report::PaperKind;
    // ExactMatch keeps the size as given; the default fuzzy matching may replace it with a
    // standard size that lies close by.
    const auto mm = [](double w, double h) {
        return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    const QPageSize a4(QPageSize::A4);
    const QPageSize letter(QPageSize::Letter);
    // Each entry holds the queue's default sheet, then the list of sheets it offers. The two may
    // disagree on purpose: the letter queue defaults to Letter but lists A4, and rollA4 defaults
    // to a roll sheet but lists A4 too.
    const QHash<QString, report::QueueSheets> house = {
        {QStringLiteral("roll58"), {mm(58, 200), {mm(58, 100), mm(58, 200), mm(58, 297)}}},
        {QStringLiteral("roll80"), {mm(80, 200), {mm(80, 200)}}},
        {QStringLiteral("office"), {a4, {letter, a4}}},
        {QStringLiteral("letter"), {letter, {letter, a4}}},
        {QStringLiteral("label"), {mm(100, 150), {mm(100, 150)}}},
        {QStringLiteral("rollA4"), {mm(58, 200), {mm(58, 200), a4}}},  // a roll listing A4
    };
    struct Case {
        const char* what;
        QStringList queues;
        const char* defaultQueue;
        PaperKind paper;
        QHash<PaperKind, QString> remembered;
        const char* proposed;
    };
    const QStringList two = {QStringLiteral("office"), QStringLiteral("roll58")};
    // The rows fix an order of choice. A queue confirmed for this very paper wins even if the
    // paper doesn't suit it, as long as it still exists; then comes a queue that takes the paper;
    // then the default, which may be empty.
    const Case cases[] = {
        {"slip, the roll the default", two, "roll58", PaperKind::Slip, {}, "roll58"},
        {"A4 list, the roll the default", two, "roll58", PaperKind::A4, {}, "office"},
        {"landscape list, the roll the default", two, "roll58", PaperKind::A4Landscape, {},
         "office"},
        {"slip, the office printer the default", two, "office", PaperKind::Slip, {}, "roll58"},
        {"A4 list, the office printer the default", two, "office", PaperKind::A4, {}, "office"},
        {"slip on an 80 mm roll", {QStringLiteral("office"), QStringLiteral("roll80")}, "office",
         PaperKind::Slip, {}, "roll80"},
        {"no roll for a slip: the default", {QStringLiteral("office"), QStringLiteral("label")},
         "label", PaperKind::Slip, {}, "label"},
        {"A4 on a Letter printer that takes A4",
         {QStringLiteral("roll58"), QStringLiteral("letter")}, "roll58", PaperKind::A4, {},
         "letter"},
        {"a roll listing A4 takes no list", {QStringLiteral("rollA4"), QStringLiteral("office")},
         "rollA4", PaperKind::A4, {}, "office"},
        {"nothing takes A4: the default", {QStringLiteral("rollA4"), QStringLiteral("label")},
         "label", PaperKind::A4, {}, "label"},
        {"no default queue, nothing fits", {QStringLiteral("label")}, "", PaperKind::A4, {}, ""},
        {"the queue confirmed for the paper",
         two, "roll58", PaperKind::A4, {{PaperKind::A4, QStringLiteral("roll58")}}, "roll58"},
        {"a queue confirmed for another paper",
         two, "roll58", PaperKind::A4Landscape, {{PaperKind::A4, QStringLiteral("roll58")}},
         "office"},
        {"a confirmed queue no longer there",
         two, "roll58", PaperKind::A4, {{PaperKind::A4, QStringLiteral("old")}}, "office"},
    };
    FakePrinting printing;
    // The sheets of all six queues stay loaded throughout; a case offers only those named in its
    // own queue list.
    printing.sheets = house;
    report::SetPrintSystem(&printing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printing.queues = c.queues;
        printing.defaultQueue = QString::fromLatin1(c.defaultQueue);
        // Lives for one pass only, so a queue remembered in one case can't affect the next.
        testsupport::QueueMemory memory;
        memory.kept = c.remembered;
        EXPECT_EQ(report::ProposedQueue(c.paper), QString::fromLatin1(c.proposed));
    }
    // Without a memory nothing is remembered.
    printing.queues = two;
    // The same setting as the row "A4 list, the roll the default", so the answer must match what
    // an empty memory gives.
    printing.defaultQueue = QStringLiteral("roll58");
    EXPECT_EQ(report::ProposedQueue(PaperKind::A4), QStringLiteral("office"));
    // This test has no fixture to clean up after it, and printing is a local about to be
    // destroyed, so the global pointer has to be cleared here.
    report::SetPrintSystem(nullptr);
}

}  // namespace
