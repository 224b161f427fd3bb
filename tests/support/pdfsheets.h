// Test helper: the sheets of a PDF file as the program writes it, from its pages' boxes.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <vector>

namespace testsupport {

// The size in mm of every page's sheet ("/MediaBox [x0 y0 x1 y1]" in points).
inline std::vector<QSizeF> PdfSheets(const QByteArray& pdf) {
    static const QRegularExpression box(QStringLiteral(
        "/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"));
    std::vector<QSizeF> sheets;
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const auto pt = [&](int i) { return m.captured(i).toDouble(); };
        sheets.emplace_back((pt(3) - pt(1)) * 25.4 / 72, (pt(4) - pt(2)) * 25.4 / 72);
    }
    return sheets;
}

}  // namespace testsupport
