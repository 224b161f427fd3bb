// Input methods: a field given one switches to it while it has the focus and back after;
// without an offered input method nothing happens.
#include "platform/ui/inputmethod.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Replaces the desktop's input methods with a fake one. The code under test sees the offered list,
// the active name and a switch function, while the tests watch the same state through active and
// switches.
class InputMethodTest : public ::testing::Test {
protected:
    void SetUp() override { Offer({QStringLiteral("pinyin"), QStringLiteral("wubi")}); }
    // The installed functions hold a pointer to this fixture, so they have to be taken out before
    // it is destroyed.
    void TearDown() override { ui::SetInputMethodBackend({}); }
    void Offer(const QStringList& offered) {
        // The list is captured by value because the argument is gone by the time the function is
        // called; active is read through the fixture, so it is current at each call.
        ui::SetInputMethodBackend({[offered] { return offered; }, [this] { return active; },
                                   [this](const QString& name) {
                                       active = name;
                                       switches << name;
                                   }});
    }
    // A window of two fields; the first takes the focus.
    struct Window {
        // The dialog is declared first because both fields take it as parent in their
        // initialisers; it also deletes them.
        QDialog dialog;
        QLineEdit* named = new QLineEdit(&dialog);
        QLineEdit* plain = new QLineEdit(&dialog);
        Window() {
            auto* l = new QVBoxLayout(&dialog);
            l->addWidget(plain);
            l->addWidget(named);
            dialog.show();
            dialog.activateWindow();
            // Qt gives a widget the keyboard focus only in an active window, so the tests' focus
            // changes would have no effect before this wait succeeds.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Starting on the plain field makes the later move to the named field a real change of
            // focus.
            plain->setFocus();
        }
    };
    QString active = QStringLiteral("xkb:us::eng");
    QStringList switches;
};

TEST_F(InputMethodTest, ListsWhatTheDesktopOffersInItsOrder) {
    EXPECT_EQ(ui::InputMethods(), (QStringList{QStringLiteral("pinyin"), QStringLiteral("wubi")}));
    // A second call replaces the whole backend, so the two names from SetUp are gone.
    Offer({});
    EXPECT_TRUE(ui::InputMethods().isEmpty());
}

TEST_F(InputMethodTest, FocusSwitchesToTheFieldsInputMethodAndBack) {
    Window w;
    ui::SetInputMethodName(w.named, QStringLiteral("wubi"));
    EXPECT_EQ(ui::InputMethodName(w.named), QStringLiteral("wubi"));
    w.named->setFocus();
    EXPECT_EQ(active, QStringLiteral("wubi"));
    w.plain->setFocus();
    EXPECT_EQ(active, QStringLiteral("xkb:us::eng"));
    // Two entries in this order show one switch on entering and one on leaving, with no repeated
    // calls that the final value of active would hide.
    EXPECT_EQ(switches, (QStringList{QStringLiteral("wubi"), QStringLiteral("xkb:us::eng")}));
}

TEST_F(InputMethodTest, EmptyOrUnofferedNameChangesNothing) {
    struct Case {
        const char* why;
        QStringList offered;
        QString name;
    };
    const Case cases[] = {
        {"empty name", {QStringLiteral("pinyin")}, QString()},
        {"not installed", {QStringLiteral("pinyin")}, QStringLiteral("cangjie")},
        {"no input-method service", {}, QStringLiteral("pinyin")},
    };
    for (const Case& c : cases) {
        Offer(c.offered);
        // The log is shared by the cases, whereas the window is new for each one; without
        // clearing, a failure in one case would be reported for the next too.
        switches.clear();
        Window w;
        ui::SetInputMethodName(w.named, c.name);
        w.named->setFocus();
        w.plain->setFocus();
        EXPECT_TRUE(switches.isEmpty()) << c.why;
    }
}

}  // namespace
