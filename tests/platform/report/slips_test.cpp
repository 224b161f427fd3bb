// The program's 58 mm slips with the longest values their columns hold: every text stays
// readable (none cut, none under 6 pt) and inside the paper, and texts side by side keep
// apart.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/dataset.h"
#include "platform/report/paint.h"
#include "platform/report/reportform.h"
#include "platform/ui/shell.h"
#include "support/golden.h"
#include "support/qt_print.h"
#include "support/reportdata.h"

using report::PageItem;

namespace {

// Six slip layouts are filled with long texts and checked for legibility. The table gives for each
// slip its unit, its label texts and whether it takes the shared lines as its dataset. The test
// builds a form from the unit's layout resource, sets labels and data, and prepares the page. Ink
// then turns each text into rectangles measured from the text itself, not from its box. These are
// held against the paper edges and against the ink already placed, and at the end the page is
// compared with its stored expectation.
struct Slip {
    const char* unit;
    std::vector<std::pair<const char*, const char*>> labels;
    bool listsLines;  // the slip has a detail band over the lines
};

// Where the ink of each line of a text lies on the page.
std::vector<QRectF> Ink(const PageItem& it) {
    std::vector<QRectF> out;
    const QStringList lines = it.text.split(QLatin1Char('\n'));
    const double pitch = report::LineHeight(it.fontSize);
    for (int i = 0; i < lines.size(); ++i) {
        const double w = report::TextWidth(lines[i], it.fontSize, it.bold);
        double x = it.rect.left();
        if (it.align == report::Align::Right) x = it.rect.right() - w;
        if (it.align == report::Align::Center) x = it.rect.center().x() - w / 2;
        const double ascent = report::TextAscent(it.fontSize, it.bold);
        // The height is capped at the pitch so that a line does not reach into the next line of
        // the same text, which would then count as running into it.
        out.emplace_back(x, it.rect.top() + i * pitch, w, std::min(pitch, ascent * 1.2));
    }
    return out;
}

TEST(SlipLayouts, LongestValuesStayReadableAndInsideTheSlip) {
    ui::SetClock([] { return QDateTime(QDate(2024, 3, 6), QTime(21, 30)); });
    testsupport::SlipLines lines;
    lines.Add({QStringLiteral("VIP888"), QStringLiteral("泰式古法按摩九十分钟"), 12, 12888,
               QStringLiteral("欧阳娜娜")});
    lines.Add({QStringLiteral("A1001"), QStringLiteral("浴资"), 999, 38});
    lines.Add({QStringLiteral("A1002"), QStringLiteral("豪华包间（含果盘茶水）(赠)"), 1.5, 99999.99,
               QStringLiteral("1001号技师")});
    // Totals are wider than their parts and are given at that width: 39999999.96 is four times
    // 9999999.99. The negative amount adds room for its sign.
    const Slip slips[] = {
        {"jzdreport",
         {{"QRLabel1", "蓝月亮桑拿洗浴休闲娱乐会所（总店）"},
          {"QRLabel25", "收银时间：24-03-06 21:30"},
          {"QRLabel5", "结帐单号：ZD202403069999"},
          {"QRLabel6", "收 银 员：前台收银员欧阳娜娜"},
          {"QRLabel3", "宾客姓名：欧阳娜娜\\VIP20240306001"},
          {"QRLabel11", "合计：99999.99"},
          {"QRLabel27", "押金：99999.99"},
          {"QRLabel12", "优惠：99999.99"},
          {"QRLabel13", "实收：99999.99"},
          {"QRLabel14", "卡内余额：999999.99"},
          {"QRLabel15", "电话：0755-88888888 / 13800138000"},
          {"QRLabel2", "地址：深圳市南山区科技园南区高新南一道88号创维大厦A座十八楼"}},
         true},
        {"xfdjreport", {{"QRLabel8", "VIP888"}, {"QRLabel10", "消费时间：24-03-06 21:30"}}, true},
        {"kdxxreport",
         {{"QRLabel2", "主单手牌：VIP888"},
          {"QRLabel3", "其它手牌：A1001;A1002;A1003;A1004;A1005;A1006;A1007;A1008;A1009;A1010;"},
          {"QRLabel4", "押金总额：99999.99"},
          {"QRLabel5", "进店时间：2024-03-06 21:30:00"}},
         false},
        {"hyczreport",
         {{"QRLabel9", "VIP20240306001"},
          {"QRLabel10", "欧阳娜娜娜娜"},
          {"QRLabel11", "24-03-06 21:30"},
          {"QRLabel12", "99999.99"},
          {"QRLabel13", "199999.98"},
          {"QRLabel14", "9999999.99"},
          {"QRLabel15", "前台收银员欧阳娜娜"}},
         false},
        {"xfzdreport",
         {{"QRLabel10", "VIP888"},
          {"QRLabel11", "A1002"},
          {"QRLabel7", "豪华包间（含果盘茶水）(赠)"},
          {"QRLabel8", "9999"},
          {"QRLabel9", "99999999.99"},
          {"QRLabel12", "打印时间：24-03-06 21:30"}},
         false},
        {"jbxxreport",
         {{"QRLabel17", "24-03-06 08:00"},
          {"QRLabel18", "24-03-06 21:30"},
          {"QRLabel19", "9999999.99"},
          {"QRLabel20", "9999999.99"},
          {"QRLabel21", "9999999.99"},
          {"QRLabel22", "9999999.99"},
          {"QRLabel23", "9999999.99"},
          {"QRLabel24", "39999999.96"},
          {"QRLabel25", "9999999.99"},
          {"QRLabel26", "9999999.99"},
          {"QRLabel27", "9999999.99"},
          {"QRLabel28", "9999999.99"},
          {"QRLabel29", "-9999999.99"},
          {"QRLabel30", "前台收银员欧阳娜娜"},
          {"QRLabel31", "24-03-06 21:30"}},
         false},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.unit);
        report::ReportForm form(report::ReportForm::LayoutResource(QString::fromUtf8(slip.unit)));
        for (const auto& [name, text] : slip.labels)
            form.SetLabel(QString::fromUtf8(name), QString::fromUtf8(text));
        // Slips without a detail band get no dataset and print from their labels alone.
        if (slip.listsLines) form.QuickRep1.SetDataSet(&lines.rows);
        const report::Pages pages = form.QuickRep1.Prepare();
        ASSERT_EQ(pages.Count(), 1);
        const report::Page& page = pages.pages[0];
        EXPECT_DOUBLE_EQ(page.width, 58);
        EXPECT_GE(page.height, form.QuickRep1.PageLength()) << "the slip grows, never shrinks";

        // Holds the ink of the lines handled so far on this page, so each pair of lines is
        // compared once, including two lines of the same text.
        std::vector<std::pair<QString, QRectF>> ink;
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Text) continue;
            const std::string name = it.name.toStdString();
            EXPECT_FALSE(it.clipped) << name << " is cut: " << it.text.toStdString();
            EXPECT_GE(it.fontSize, 6) << name;
            for (const QRectF& r : Ink(it)) {
                EXPECT_GE(r.left(), 0) << name;
                EXPECT_LE(r.right(), page.width) << name;
                EXPECT_LE(r.bottom(), page.height) << name;
                // Texts on the same line keep apart, so that "1288.00" and "T07" never read
                // as one.
                for (const auto& [other, o] : ink) {
                    // The shared height of the two rectangles: from 10 to 13 and from 12 to 15
                    // share 1 mm and count as one line. Stacked lines that merely touch share 0
                    // and do not.
                    const bool sameLine =
                        std::min(r.bottom(), o.bottom()) - std::max(r.top(), o.top()) > 0.05;
                    // One of the two differences is the space between the texts, whichever stands
                    // on the left. Ink from 5 to 20 beside ink from 25 to 40 gives 5; ink from 18
                    // to 30 gives -2, an overlap.
                    const double gap = std::max(o.left() - r.right(), r.left() - o.right());
                    EXPECT_FALSE(sameLine && gap < 0.2)
                        << name << " runs into " << other.toStdString() << " (" << gap << " mm)";
                }
                // Added after the comparison, so a line is not measured against itself.
                ink.emplace_back(it.name, r);
            }
        }
        EXPECT_TRUE(testsupport::MatchesGolden(pages, QStringLiteral("long_") + slip.unit));
    }
    ui::SetClock({});
}

}  // namespace
