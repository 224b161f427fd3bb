/*
 * Switches the input method as focus enters and leaves fields that carry a method name. The name
 * is kept as a property on the widget, and one shared event filter reads it on each focus change.
 * Listing, reading and activating go through a replaceable backend, and a function it leaves unset
 * falls back to the ibus command. The list of methods and the one to return to are cached until
 * the backend is replaced.
 */
#include "platform/ui/inputmethod.h"

#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace ui {

namespace {

const char kNameProperty[] = "zorvInputMethod";

// Runs "ibus <arguments>" (no shell; every argument passed as it is) and returns its output,
// or nothing when IBus is missing, fails or takes too long.
std::optional<QString> RunIbus(const QStringList& arguments) {
    const QString ibus = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (ibus.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(ibus, arguments);
    if (!p.waitForFinished(3000)) {
        p.kill();
        // Gives the killed process up to a second to end before the QProcess is destroyed.
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "ibus list-engine" prints "language: ..." headers and indented "name - description" lines.
QStringList IbusEngines() {
    const auto out = RunIbus({QStringLiteral("list-engine")});
    QStringList names;
    if (!out) return names;
    for (const QString& line : out->split(QLatin1Char('\n'))) {
        // Headers start in the first column and are skipped; an indented "abc - Some text" yields
        // "abc".
        if (line.isEmpty() || !line.at(0).isSpace()) continue;
        const QString entry = line.trimmed();
        const int dash = entry.indexOf(QStringLiteral(" - "));
        const QString name = (dash < 0 ? entry : entry.left(dash)).trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

// Empty when the command fails, in which case the filter has nothing to switch back to on focus
// out.
QString IbusCurrent() {
    const auto out = RunIbus({QStringLiteral("engine")});
    return out ? out->trimmed() : QString();
}

void IbusActivate(const QString& name) {
    const QString ibus = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    // Started without waiting, so a focus change is not held up by the command.
    if (!ibus.isEmpty()) QProcess::startDetached(ibus, {QStringLiteral("engine"), name});
}

InputMethodBackend& Backend() {
    static InputMethodBackend b;
    return b;
}

struct Cache {
    // Unset means not asked yet; an empty list is a kept answer, so a failed query is not repeated
    // at each focus change.
    std::optional<QStringList> offered;
    std::optional<QString> before;  // the input method active before a field switched it
};
Cache& State() {
    static Cache c;
    return c;
}

void Activate(const QString& name) {
    if (Backend().activate)
        Backend().activate(name);
    else
        IbusActivate(name);
}

QString Current() { return Backend().current ? Backend().current() : IbusCurrent(); }

// Switches on focus in, and back on focus out, for every field given a name.
class Switcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        const QString name = watched->property(kNameProperty).toString();
        if (name.isEmpty() || !InputMethods().contains(name)) return false;
        Cache& c = State();
        if (event->type() == QEvent::FocusIn) {
            // Read once and then kept. With "a" active before and a field named "b", focus in
            // activates "b" and focus out "a"; going straight to a field named "c" activates "a",
            // then "c".
            if (!c.before) c.before = Current();
            if (*c.before != name) Activate(name);
        } else if (c.before && !c.before->isEmpty() && *c.before != name) {
            Activate(*c.before);
        }
        // The event is passed on in every case, since the field still needs it for its own focus
        // handling.
        return false;
    }
};

Switcher* TheSwitcher() {
    static Switcher* s = new Switcher;
    return s;
}

}  // namespace

QStringList InputMethods() {
    Cache& c = State();
    if (!c.offered) c.offered = Backend().list ? Backend().list() : IbusEngines();
    return *c.offered;
}

void SetInputMethodName(QWidget* field, const QString& name) {
    field->setProperty(kNameProperty, name);
    // A name that is not offered stays readable through InputMethodName but gets no filter, so the
    // field never switches.
    if (!name.isEmpty() && InputMethods().contains(name))
        field->installEventFilter(TheSwitcher());
    else
        field->removeEventFilter(TheSwitcher());
}

QString InputMethodName(const QWidget* field) { return field->property(kNameProperty).toString(); }

void SetInputMethodBackend(InputMethodBackend backend) {
    Backend() = std::move(backend);
    // Drops the old backend's list and remembered method, so both are asked for afresh.
    State() = Cache{};
}

}  // namespace ui
