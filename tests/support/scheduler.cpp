#include "support/scheduler.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace testsupport {

namespace {

// The queues' DeviceURI cups-pdf:/ names this backend by its file name.
const char* const kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";

// A port on 127.0.0.1 that nothing listens on just now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    // The zeroed addr leaves sin_port at 0, so bind makes the kernel choose an unused port and
    // getsockname tells which one. If either call fails, the result stays 0, which Start takes as
    // having no port.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool WriteFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

QString Tail(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    // The last 600 bytes hold the newest log lines, which keeps the error text short; the cut may
    // fall in the middle of a line.
    return QString::fromUtf8(all.right(600)).trimmed();
}

}  // namespace

QString TestScheduler::A4Driver() {
    return QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
}

QString TestScheduler::RollDriver() {
    return QStringLiteral(ZORV_TEST_SOURCE_DIR "/platform/report/roll58.ppd");
}

TestScheduler::~TestScheduler() {
    if (pointed_) {
        if (oldServer_.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", oldServer_);
        cupsSetServer(nullptr);  // back to what the environment and client files say
    }
    Stop();
}

void TestScheduler::Stop() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(2000);
    }
}

bool TestScheduler::Start(const std::vector<Queue>& queues) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the scheduler");
        return false;
    }
    if (!QFileInfo::exists(QString::fromLatin1(kCupsPdfBackend)) ||
        !QFileInfo::exists(A4Driver())) {
        error_ =
            QStringLiteral("cups-pdf is not installed (Debian package printer-driver-cups-pdf)");
        return false;
    }
    // FreePort closes its socket before cupsd binds, so another process can take the port in
    // between. A new port is tried for that case, up to three attempts; other failures end the
    // loop at once with their reason in error_.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int port = FreePort();
        if (port == 0) {
            error_ = QStringLiteral("no free port on 127.0.0.1");
            return false;
        }
        if (StartOn(port, queues)) return true;
        if (!error_.contains(QLatin1String("Address already in use"))) return false;
    }
    return false;
}

bool TestScheduler::StartOn(int port, const std::vector<Queue>& queues) {
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        error_ = QStringLiteral("the CUPS scheduler cupsd is not installed (Debian package cups)");
        return false;
    }
    const QString root = dir_.path();
    for (const char* sub : {"etc/ppd", "state", "cache", "spool", "tmp", "log"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    const QString etc = root + QStringLiteral("/etc");
    // Only this process's own connections, no sharing, no browsing, no web pages; anyone
    // on 127.0.0.1 may do anything, which is all the tests need.
    const QString cupsdConf = QStringLiteral(
                                  "Listen 127.0.0.1:%1\n"
                                  "ServerName 127.0.0.1\n"
                                  "LogLevel warn\n"
                                  "Browsing No\n"
                                  "BrowseLocalProtocols none\n"
                                  "DefaultAuthType None\n"
                                  "WebInterface No\n"
                                  "<Policy default>\n"
                                  "  JobPrivateAccess default\n"
                                  "  JobPrivateValues default\n"
                                  "  SubscriptionPrivateAccess default\n"
                                  "  SubscriptionPrivateValues default\n"
                                  "  <Limit All>\n"
                                  "    Order deny,allow\n"
                                  "  </Limit>\n"
                                  "</Policy>\n")
                                  .arg(port);
    const QString filesConf = QStringLiteral(
                                  "ServerRoot %1/etc\n"
                                  "StateDir %1/state\n"
                                  "CacheDir %1/cache\n"
                                  "RequestRoot %1/spool\n"
                                  "TempDir %1/tmp\n"
                                  "ErrorLog %1/log/error_log\n"
                                  "AccessLog %1/log/access_log\n"
                                  "PageLog %1/log/page_log\n"
                                  "Printcap %1/printcap\n")
                                  .arg(root);
    QString printers;
    for (const Queue& q : queues) {
        QFile::remove(etc + QStringLiteral("/ppd/%1.ppd").arg(q.name));
        if (!QFile::copy(q.ppd, etc + QStringLiteral("/ppd/%1.ppd").arg(q.name))) {
            error_ = QStringLiteral("cannot read the driver file %1").arg(q.ppd);
            return false;
        }
        // Jobs are held for ever: the documents stay in the spool, cups-pdf never runs.
        printers += QStringLiteral(
                        "<%3 %1>\nInfo %1\nDeviceURI cups-pdf:/\n%2\nShared No\n"
                        "Option job-hold-until indefinite\n</%3>\n")
                        .arg(q.name, q.state,
                             q.isDefault ? QStringLiteral("DefaultPrinter")
                                         : QStringLiteral("Printer"));
    }
    if (!WriteFile(etc + QStringLiteral("/cupsd.conf"), cupsdConf) ||
        !WriteFile(etc + QStringLiteral("/cups-files.conf"), filesConf) ||
        !WriteFile(etc + QStringLiteral("/printers.conf"), printers)) {
        error_ = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }
    QFile::remove(root + QStringLiteral("/log/error_log"));

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd,
                 {QStringLiteral("-f"), QStringLiteral("-c"), etc + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("-s"), etc + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) {
        error_ = QStringLiteral("cupsd did not start: %1").arg(cupsd_.errorString());
        return false;
    }
    const QByteArray host = QByteArrayLiteral("127.0.0.1");
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (cupsd_.state() == QProcess::NotRunning) break;
        if (http_t* http = httpConnect2(host.constData(), port, nullptr, AF_INET,
                                        HTTP_ENCRYPTION_NEVER, 1, 500, nullptr)) {
            cups_dest_t* dests = nullptr;
            const int n = cupsGetDests2(http, &dests);
            cupsFreeDests(n, dests);
            httpClose(http);
            if (n == int(queues.size())) {
                server_ = QStringLiteral("127.0.0.1:%1").arg(port);
                if (qEnvironmentVariableIsSet("CUPS_SERVER")) oldServer_ = qgetenv("CUPS_SERVER");
                qputenv("CUPS_SERVER", server_.toLatin1());
                cupsSetServer(server_.toLatin1().constData());
                pointed_ = true;
                return true;
            }
        }
        QThread::msleep(100);
    }
    const QString said = QString::fromLocal8Bit(cupsd_.readAll()).trimmed();
    error_ = QStringLiteral("cupsd on 127.0.0.1:%1 did not come up: %2 %3")
                 .arg(port)
                 .arg(said, Tail(root + QStringLiteral("/log/error_log")));
    cupsd_.kill();
    cupsd_.waitForFinished(2000);
    return false;
}

std::vector<TestScheduler::Job> TestScheduler::Jobs() const {
    std::vector<Job> out;
    cups_job_t* jobs = nullptr;
    // The 0 asks for jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones. A failed
    // request gives no positive count, so the list comes back empty.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i) {
        Job job;
        job.id = jobs[i].id;
        job.queue = QString::fromUtf8(jobs[i].dest);
        job.title = QString::fromUtf8(jobs[i].title);
        // The spool file is named by the job id padded to five digits and the document number: job
        // 7 gives spool/d00007-001, its first document.
        job.document =
            dir_.filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
        // cups_job_t has no media field, so each job costs one more request for its attributes.
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/jobs/%d", job.id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        // cupsDoRequest frees the request itself, so just the response is deleted here.
        if (ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
            // IPP_TAG_ZERO matches a value of whatever type; without the attribute, job.media
            // stays empty.
            if (ipp_attribute_t* media = ippFindAttribute(response, "media", IPP_TAG_ZERO))
                job.media = QString::fromUtf8(ippGetString(media, 0, nullptr));
            ippDelete(response);
        }
        out.push_back(job);
    }
    cupsFreeJobs(n, jobs);
    // Job ids grow as jobs are created, so sorting by id puts the oldest first.
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

}  // namespace testsupport
