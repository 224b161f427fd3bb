// Test helper: a CUPS scheduler of the test's own, with its own configuration folder and a
// port of its own on 127.0.0.1 only, and cups-pdf queues. Every queue holds its jobs, so what
// was sent stays in the spool to be read and nothing is ever printed or written elsewhere.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

class TestScheduler {
public:
    struct Queue {
        QString name;
        QString ppd;  // the queue's driver file
        // printers.conf lines of its state: "State Idle" and "Accepting Yes" unless given
        QString state = QStringLiteral("State Idle\nAccepting Yes");
        bool isDefault = false;  // the system's default queue
    };
    struct Job {
        int id = 0;
        QString queue;
        QString title;
        QString media;     // the job's "media" as the scheduler recorded it
        QString document;  // the file the scheduler received
    };

    // The driver files of the two printers of a house: cups-pdf's own for an A4 office
    // printer, and a 58 mm roll with 58 x 100/200/297 mm sheets (200 mm its default) and
    // custom lengths.
    static QString A4Driver();
    static QString RollDriver();

    TestScheduler() = default;
    // Stops the scheduler and points this process's print client back where it was.
    ~TestScheduler();
    TestScheduler(const TestScheduler&) = delete;
    TestScheduler& operator=(const TestScheduler&) = delete;

    // Starts the scheduler with these queues and points this process's print client (and
    // Qt's printer list) at it. Returns false, with the reason in Error(), where it cannot
    // start: no scheduler or cups-pdf installed, no port, a sandbox that forbids it.
    bool Start(const std::vector<Queue>& queues);
    const QString& Error() const { return error_; }

    // Every job the scheduler holds, oldest first.
    std::vector<Job> Jobs() const;

    // Stops the scheduler, its queues configured as before: the print client still points at
    // it and finds nothing answering, as on a machine whose print service is not running.
    void Stop();

private:
    bool StartOn(int port, const std::vector<Queue>& queues);

    QTemporaryDir dir_;
    QProcess cupsd_;
    QString error_;
    QString server_;
    bool pointed_ = false;
    QByteArray oldServer_;
};

}  // namespace testsupport
