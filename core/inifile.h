// The program's INI file beside the program: the input method's name and the print queue
// last confirmed for each paper, all in section "zorvms".
#pragma once

#include <QString>

#include "platform/report/printqueue.h"

// The INI file of a program file: same folder, the file's name with its extension replaced
// by ".INI" (zorvms -> zorvms.INI, zorvms.exe -> zorvms.INI).
QString IniFilePath(const QString& programFile);
// Section "zorvms", key "Input"; a missing file, section or key reads as empty.
QString ReadInputMethodName(const QString& iniFile);
// Writes the key, creating the file when missing; throws std::runtime_error when it cannot.
void WriteInputMethodName(const QString& iniFile, const QString& name);
// Section "zorvms", keys "SlipPrinter", "A4Printer" and "A4LandscapePrinter": the queue last
// confirmed in the print dialog for the paper. Read and written as the input method's name.
QString ReadPrinterQueue(const QString& iniFile, report::PaperKind paper);
void WritePrinterQueue(const QString& iniFile, report::PaperKind paper, const QString& queue);

// The print dialog's memory in the INI file iniFile. A file that cannot be written keeps
// nothing: the print goes on, and the next one proposes a queue as if none had been chosen.
class IniQueueMemory : public report::QueueMemory {
public:
    QString iniFile;

    QString Remembered(report::PaperKind paper) override;
    void Remember(report::PaperKind paper, const QString& queue) override;
};
