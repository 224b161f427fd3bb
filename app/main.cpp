// The program's entry point: everything else lives in the zorv library.
#include <QApplication>

#include "core/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunProgram(app);
}
