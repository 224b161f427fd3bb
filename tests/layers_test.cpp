// The include rule of the source tree: platform/ <- core/ <- the feature folders <- app/. A
// file includes headers of its own folder and of lower folders only; a feature folder reaches
// another feature folder only through that folder's opener header, launch.h. The writes that
// run a feature's transaction include none of its windows, and no two units include each
// other.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <optional>

namespace {

// The folders of the program and their layer; a folder may include only its own and lower
// layers. The feature folders share one layer. Tests, benchmarks and tools sit above the
// program: nothing in it includes them.
const struct {
    const char* name;
    int layer;
} kFolders[] = {
    {"platform", 0}, {"core", 1},     {"frontdesk", 2}, {"checkout", 2},
    {"members", 2},  {"settings", 2}, {"goods", 2},     {"reports", 2},
    {"app", 3},      {"tests", 4},    {"bench", 4},     {"tools", 4},
};
const int kFeatureLayer = 2;
const int kAppLayer = 3;

std::optional<int> LayerOf(const QString& folder) {
    for (const auto& f : kFolders)
        if (folder == QLatin1String(f.name)) return f.layer;
    return std::nullopt;
}

// Whether a file of the folder `from` may include `header` (a path as written in the
// include). Headers outside the program's folders (Qt, generated layouts) are always allowed.
bool MayInclude(const QString& from, const QString& header) {
    if (!header.contains(QLatin1Char('/'))) return true;
    const QString to = header.section(QLatin1Char('/'), 0, 0);
    const std::optional<int> target = LayerOf(to);
    if (!target || to == from) return true;
    const int own = *LayerOf(from);
    if (*target < own) return true;
    return *target == kFeatureLayer && own == kFeatureLayer &&
           header == to + QStringLiteral("/launch.h");
}

// Every include of the program's sources that breaks the rule, as "file:line includes header".
QStringList LayerViolations(const QDir& root) {
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    QStringList found;
    for (const auto& folder : kFolders) {
        if (folder.layer > kAppLayer) continue;
        const QString name = QLatin1String(folder.name);
        QDirIterator it(root.filePath(name), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << root.relativeFilePath(path) + QStringLiteral(": cannot be read");
                continue;
            }
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line) {
                const auto m = include.match(in.readLine());
                if (m.hasMatch() && !MayInclude(name, m.captured(1)))
                    found << QStringLiteral("%1:%2 includes %3")
                                 .arg(root.relativeFilePath(path))
                                 .arg(line)
                                 .arg(m.captured(1));
            }
        }
    }
    return found;
}

TEST(Layers, EveryIncludeGoesToItsOwnOrALowerFolder) {
    const QDir root(QStringLiteral(ZORV_TEST_SOURCE_DIR "/.."));
    ASSERT_TRUE(root.exists(QStringLiteral("core/main.h"))) << root.absolutePath().toStdString();
    const QStringList wrong = LayerViolations(root);
    EXPECT_TRUE(wrong.isEmpty()) << "includes against the layers:\n"
                                 << wrong.join(QLatin1Char('\n')).toStdString();
}

// Whether a header of the program declares a window: a dialog, a widget, a main window or a
// report form.
bool DeclaresWindow(const QDir& root, const QString& header) {
    static const QRegularExpression window(
        QStringLiteral(R"(:\s*public\s+(QDialog|QWidget|QMainWindow)\b|^\s*REPORT_FORM\s*\()"),
        QRegularExpression::MultilineOption);
    QFile file(root.filePath(header));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    return window.match(QString::fromUtf8(file.readAll())).hasMatch();
}

// The writes that run a feature's transaction apart from its windows: each unit (header and
// source) includes no window of the feature folders, no opener of one and no designer layout.
TEST(Layers, TheWritesOfTheFeaturesIncludeNoWindow) {
    const QDir root(QStringLiteral(ZORV_TEST_SOURCE_DIR "/.."));
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    const char* const units[] = {"checkout/settle", "goods/stockdoc", "frontdesk/servicebooking",
                                 "frontdesk/openorder", "members/storedvalue"};
    QStringList wrong;
    for (const char* unit : units)
        for (const char* suffix : {".h", ".cpp"}) {
            const QString path = QLatin1String(unit) + QLatin1String(suffix);
            QFile file(root.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
            auto it = include.globalMatch(QString::fromUtf8(file.readAll()));
            while (it.hasNext()) {
                const QString header = it.next().captured(1);
                const std::optional<int> layer = LayerOf(header.section(QLatin1Char('/'), 0, 0));
                const bool feature = layer && *layer == kFeatureLayer;
                if (header.startsWith(QLatin1String("ui_")) ||
                    (feature &&
                     (header.endsWith(QLatin1String("/launch.h")) || DeclaresWindow(root, header))))
                    wrong << path + QStringLiteral(" includes ") + header;
            }
        }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Two units (a header with its source, e.g. members/hygl) that include each other's headers,
// as "a <-> b", over core and the feature folders: a dialog reaches the window that opens it
// only through the refresh the window hands in.
QStringList IncludeCircles(const QDir& root) {
    static const QRegularExpression include(QStringLiteral(R"(#include "([^"]+)\.h")"));
    QMap<QString, QSet<QString>> includes;  // unit -> the units whose headers it includes
    for (const auto& folder : kFolders) {
        if (folder.layer < 1 || folder.layer > kFeatureLayer) continue;
        QDirIterator it(root.filePath(QLatin1String(folder.name)),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
            const QString rel = root.relativeFilePath(path);
            const QString unit = rel.left(rel.lastIndexOf(QLatin1Char('.')));
            auto m = include.globalMatch(QString::fromUtf8(file.readAll()));
            while (m.hasNext()) includes[unit].insert(m.next().captured(1));
        }
    }
    QStringList found;
    for (auto a = includes.cbegin(); a != includes.cend(); ++a)
        for (const QString& b : a.value())
            if (a.key() < b && includes.value(b).contains(a.key()))
                found << a.key() + QStringLiteral(" <-> ") + b;
    found.sort();
    return found;
}

TEST(Layers, NoTwoUnitsIncludeEachOther) {
    const QDir root(QStringLiteral(ZORV_TEST_SOURCE_DIR "/.."));
    ASSERT_TRUE(root.exists(QStringLiteral("core/main.h"))) << root.absolutePath().toStdString();
    const QStringList circles = IncludeCircles(root);
    EXPECT_TRUE(circles.isEmpty()) << "units that include each other:\n"
                                   << circles.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheRuleAllowsDownwardsOwnFolderAndOpenersOnly) {
    const struct {
        const char* from;
        const char* header;
        bool allowed;
    } cases[] = {
        {"core", "platform/db/dataset.h", true},
        {"platform", "platform/ui/shell.h", true},
        {"members", "members/hycz.h", true},
        {"checkout", "core/card.h", true},
        {"app", "members/hygl.h", true},
        {"core", "ui_main.h", true},
        {"checkout", "members/launch.h", true},
        {"platform", "core/zorvmsDM.h", false},
        {"core", "frontdesk/txck.h", false},
        {"core", "frontdesk/launch.h", false},
        {"checkout", "members/hycz.h", false},
        {"members", "app/forms.h", false},
        {"core", "tests/support/fixture.h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayInclude(QLatin1String(c.from), QLatin1String(c.header)), c.allowed)
            << c.from << " -> " << c.header;
}

}  // namespace
