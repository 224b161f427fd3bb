// Test helper: the queues last confirmed per paper, kept in the test instead of the INI file;
// in use from its making to its end.
#pragma once

#include <QHash>

#include "platform/report/printqueue.h"

namespace testsupport {

class QueueMemory : public report::QueueMemory {
public:
    QueueMemory() { report::SetQueueMemory(this); }
    ~QueueMemory() override { report::SetQueueMemory(nullptr); }
    QueueMemory(const QueueMemory&) = delete;
    QueueMemory& operator=(const QueueMemory&) = delete;

    QString Remembered(report::PaperKind paper) override { return kept.value(paper); }
    void Remember(report::PaperKind paper, const QString& queue) override { kept[paper] = queue; }

    QHash<report::PaperKind, QString> kept;
};

}  // namespace testsupport
