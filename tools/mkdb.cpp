// Database building tool: writes a new keyed database file with every table and the shipped
// rows. Usage: zorvms_mkdb OUTPUT. An existing OUTPUT is replaced only once the new file is
// complete.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvms_mkdb OUTPUT\n");
        return 2;
    }
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString temp = output + QStringLiteral(".new");
    try {
        if (!QDir().mkpath(QFileInfo(output).absolutePath()))
            throw std::runtime_error("cannot create the folder of " + output.toStdString());
        if (QFile::exists(temp) && !QFile::remove(temp))
            throw std::runtime_error("cannot remove " + temp.toStdString());
        CreateDatabase(temp, DatabaseKey(), InitialAdminPassword());
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(output.toStdU16String()));
    } catch (const std::exception& e) {
        QFile::remove(temp);
        std::fprintf(stderr, "zorvms_mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
