// Test helper: makes a file or a folder read-only for this process until the helper goes. Its
// write permissions are taken away; where the process may write regardless (it runs as root),
// it is also marked immutable, which only works on Linux with the right to do so. A folder
// made read-only takes no new file and loses none, while the files in it stay writable.
// Effective() tells whether it really cannot be written; a test skips when it cannot.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace testsupport {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : path_(path), folder_(QFileInfo(path).isDir()), permissions_(QFile::permissions(path)) {
        QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                      QFile::WriteGroup | QFile::WriteOther));
        if (!Writable()) return;
        immutable_ = SetImmutable(true);
    }
    ~ReadOnlyFile() {
        if (immutable_) SetImmutable(false);
        QFile::setPermissions(path_, permissions_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Effective() const { return !Writable(); }

private:
    bool Writable() const {
#ifdef __linux__
        if (folder_) {
            // A folder is writable when a new file can be made in it.
            const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/.write-probe"));
            const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) return false;
            ::close(fd);
            ::unlink(probe.constData());
            return true;
        }
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
        if (fd < 0) return false;
        ::close(fd);
        return true;
#else
        return QFileInfo(path_).isWritable();
#endif
    }
    bool SetImmutable(bool on) const {
#ifdef __linux__
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
#else
        (void)on;
        return false;
#endif
    }

    QString path_;
    bool folder_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
};

}  // namespace testsupport
