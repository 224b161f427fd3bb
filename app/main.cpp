// The program's entry point: everything else lives in the zorv library.
#include <QApplication>

#include "app/forms.h"
#include "core/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallComposition();
    return RunProgram(app);
}
