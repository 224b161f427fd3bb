// zorvms_screens FOLDER [--gtest_filter=...]: runs every scene (or those the filter names) and
// writes their pictures into FOLDER, made when missing. On a machine without a display it runs
// on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "app/forms.h"
#include "screens.h"

namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

}  // namespace

namespace screens {

QString File(const char* name) {
    return QDir(Folder()).filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
}

void SetFolder(const QString& folder) { Folder() = folder; }

void Photograph(QWidget* window, const char* name) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
    QTest::qWait(300);
    EXPECT_TRUE(window->grab().save(File(name), "PNG")) << name;
}

}  // namespace screens

int main(int argc, char** argv) {
    // The folder is the one argument that is no option; the options go to GoogleTest.
    std::vector<char*> args{argv[0]};
    QString folder;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' || !folder.isEmpty())
            args.push_back(argv[i]);
        else
            folder = QString::fromLocal8Bit(argv[i]);
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: %s FOLDER [--gtest_filter=SCENES]\n", argv[0]);
        return 2;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = int(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    InstallComposition();
    screens::SetFolder(QDir(folder).absolutePath());
    ::testing::InitGoogleTest(&count, args.data());
    return RUN_ALL_TESTS();
}
