// Preview window: opening zoom, slider and zoom buttons, page navigation, one window per
// preview with its own pages, and printing without a printer.
#include "platform/report/mypreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include "platform/report/preview.h"
#include "platform/report/reportform.h"
#include "platform/ui/shell.h"
#include "support/previews.h"
#include "support/controls.h"
#include "support/qt_print.h"
#include "support/reportdata.h"

using testsupport::ConsumptionRows;

namespace {

class PreviewTest : public ::testing::Test {
protected:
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
    void TearDown() override {
        testsupport::DeletePreviews();
        ui::SetMessageScript({});
        ui::SetModalScript({});
        ui::SetClock({});
    }

    // A preview of the three-page list, shown as the report form shows it.
    TMoraPreview* Open() {
        TMoraPreview* w = form.Preview();
        QCoreApplication::processEvents();
        return w;
    }

    static void Click(QToolButton* b) { b->click(); }
    // A control of a preview window by its name.
    template <class T = QToolButton>
    static T* C(TMoraPreview* w, const char* name) {
        return testsupport::Child<T>(w, QString::fromLatin1(name));
    }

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
        if (!c) continue;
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
        C<QSlider>(w, "TrackBar1")->setValue(c.position);
        EXPECT_DOUBLE_EQ(v->Zoom(), c.zoom) << c.position;
    }

    Click(C(w, "ToolButton3"));
    EXPECT_DOUBLE_EQ(v->Zoom(), 100);
    EXPECT_EQ(C<QSlider>(w, "TrackBar1")->value(), 50) << "the slider follows the zoom";
    EXPECT_NEAR(v->PixelsPerMm(), v->logicalDpiX() / 25.4, 1e-9) << "100% is the paper's size";

    const QSize room = v->viewport()->size();
    Click(C(w, "ToolButton2"));
    QCoreApplication::processEvents();
    const double width = 210 * v->PixelsPerMm();
    EXPECT_LE(width, v->viewport()->width());
    EXPECT_GT(width, v->viewport()->width() - 50) << "the page's width fills the window";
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
    QPointer<TMoraPreview> first = Open();
    QPointer<TMoraPreview> second = Open();
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    Click(C(first, "ToolButton10"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed preview frees itself";
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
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
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QPointer<TMoraPreview> fromDialog = Open();
    EXPECT_EQ(QApplication::activeModalWidget(), fromDialog.data())
        << "the preview, not the dialog under it, takes the operator's input";
    Click(C(fromDialog, "ToolButton10"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fromDialog.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    dialog.close();
}

TEST_F(PreviewTest, KeepsThePagesItWasOpenedWith) {
    form.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期：2024-03-05"));
    TMoraPreview* before = Open();
    form.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期：2024-03-06"));
    data.Add(50);
    TMoraPreview* after = Open();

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

TEST_F(PreviewTest, WithoutAPrinterPrintingOnlyExplains) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
    TMoraPreview* w = Open();
    for (QToolButton* b : {C(w, "ToolButton9"), C(w, "ToolButton8")}) {
        messages.clear();
        Click(b);
        ASSERT_EQ(messages.size(), 1u) << b->toolTip().toStdString();
        EXPECT_EQ(messages[0].text, QStringLiteral("系统中没有安装打印机，请先安装打印机！"));
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    }
    EXPECT_EQ(modals, 0) << "no dialog opens";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Preview()->PageCount(), 3);
}

}  // namespace
