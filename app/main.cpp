// The program's entry point: everything else lives in the zorv library.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("澜岳桑拿洗浴管理系统"));
    return 0;
}
