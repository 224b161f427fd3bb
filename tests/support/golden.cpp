/*
 * Turns laid-out report pages into text and compares it with a stored file, so that a change of
 * layout shows as a changed line. The overload for pages only dumps them and passes the text on;
 * the one for strings does the comparison. With the update variable set to 1 it writes the file
 * and compares nothing.
 */
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// Two fixed decimals, so 10 and 10.0000001 both read 10.00 and tiny floating-point differences do
// not disturb the comparison.
QString Mm(double v) { return QString::number(v, 'f', 2); }

const char* AlignName(report::Align a) {
    switch (a) {
        case report::Align::Center:
            return "center";
        case report::Align::Right:
            return "right";
        case report::Align::Left:
            // Left falls out to the return below. With no default here, a compiler that checks
            // switches can point out an enumerator added later.
            break;
    }
    return "left";
}

const char* StyleName(report::LineStyle s) {
    switch (s) {
        case report::LineStyle::Dash:
            return "dash";
        case report::LineStyle::Dot:
            return "dot";
        case report::LineStyle::DashDot:
            return "dashdot";
        case report::LineStyle::DashDotDot:
            return "dashdotdot";
        case report::LineStyle::Solid:
            break;
    }
    return "solid";
}

}  // namespace

QString DumpPages(const report::Pages& pages) {
    QString out;
    out += QStringLiteral("caption \"%1\", %2 page(s)\n").arg(pages.caption).arg(pages.Count());
    for (int p = 0; p < pages.Count(); ++p) {
        const report::Page& page = pages.pages[p];
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(Mm(page.width), Mm(page.height));
        for (const report::PageItem& it : page.items) {
            const QString where = QStringLiteral("%1,%2 %3x%4")
                                      .arg(Mm(it.rect.x()), Mm(it.rect.y()), Mm(it.rect.width()),
                                           Mm(it.rect.height()));
            // The dash keeps the name's place filled, so an unnamed item's line has as many parts
            // as a named one's.
            const QString name = it.name.isEmpty() ? QStringLiteral("-") : it.name;
            // The item's text goes in with the last arg call, which fills its places in one pass,
            // so a text containing %1 is not taken for a place marker. Its line breaks are escaped
            // to keep each item on one line.
            if (it.kind == report::PageItem::Text)
                out += QStringLiteral("  text  %1 %2 %3pt%4%5 %6 \"%7\"\n")
                           .arg(where, QLatin1String(AlignName(it.align)))
                           .arg(it.fontSize)
                           .arg(it.bold ? QStringLiteral(" bold") : QString(),
                                it.clipped ? QStringLiteral(" clipped") : QString(), name,
                                QString(it.text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
            else
                out += QStringLiteral("  %1 %2 %3 %4 %5\n")
                           .arg(it.kind == report::PageItem::Line ? QStringLiteral("line ")
                                                                  : QStringLiteral("frame"),
                                where, QLatin1String(StyleName(it.style)), Mm(it.pen), name);
        }
    }
    return out;
}

::testing::AssertionResult MatchesGolden(const report::Pages& pages, const QString& name) {
    return MatchesGolden(DumpPages(pages), name);
}

::testing::AssertionResult MatchesGolden(const QString& actual, const QString& name) {
    const QString path = QStringLiteral(ZORV_TEST_SOURCE_DIR "/golden/%1.txt").arg(name);
    // An unset or non-numeric variable reads as 0, so the normal run compares.
    if (qEnvironmentVariableIntValue("ZORV_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(actual.toUtf8());
        return ::testing::AssertionSuccess();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no expected file " << path.toStdString()
                                             << " (run with ZORV_UPDATE_GOLDEN=1 to write it)";
    const QString expected = QString::fromUtf8(f.readAll());
    if (expected == actual) return ::testing::AssertionSuccess();
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    int i = 0;
    while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
    return ::testing::AssertionFailure()
           << path.toStdString() << ", line " << i + 1
           << ":\n  expected: " << (i < e.size() ? e[i] : QStringLiteral("(end)")).toStdString()
           << "\n  actual:   " << (i < a.size() ? a[i] : QStringLiteral("(end)")).toStdString()
           << "\n(run with ZORV_UPDATE_GOLDEN=1 to accept the new pages)";
}

}  // namespace testsupport
