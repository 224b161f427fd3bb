// Test runner: one QApplication for every test, on Qt's offscreen platform unless the
// environment names another, with the program's list of forms and launcher wiring.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/forms.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallComposition();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
