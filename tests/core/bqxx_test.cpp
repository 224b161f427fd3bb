// About window: its caption and texts, and the addresses that open when clicked.
#include "core/bqxx.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "platform/ui/shellopen.h"
#include "support/controls.h"
#include "support/qt_print.h"

namespace {

// Holds one About window and records in opened what it asks the system to open. The script set in
// SetUp takes the place of the real shell, so no browser or mail program starts; it captures this,
// so TearDown has to remove it before the fixture goes.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetShellOpenScript([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    void TearDown() override { ui::SetShellOpenScript({}); }

    // Sends a full press and release straight to the widget, at a point just inside its corner.
    // The release carries no held buttons, as Qt reports it for a real click.
    static void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }

    // A control of the window by its name.
    template <class T = QLabel>
    T* C(const char* name) {
        return testsupport::Child<T>(&form, QString::fromLatin1(name));
    }

    TbqxxForm form;
    QStringList opened;
};

TEST_F(AboutTest, ShowsTheMakerAndItsAddresses) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("版权信息"));
    EXPECT_FALSE(C("Image1")->pixmap().isNull()) << "the picture is in the resources";
    for (QLabel* l : {C("Label1"), C("Label2"), C("Label3"), C("Label4")})
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(C<QPlainTextEdit>("Memo1")->isReadOnly());
    EXPECT_FALSE(C<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
}

TEST_F(AboutTest, AClickOnAnAddressOpensIt) {
    // Label4 leads to a web page and Label5 to Label8 to mail addresses, which need the mailto:
    // prefix to reach a mail program.
    const std::pair<QLabel*, const char*> cases[] = {
        {C("Label4"), "http://www.example.com"},     {C("Label5"), "mailto:sales@example.com"},
        {C("Label6"), "mailto:support@example.com"}, {C("Label7"), "mailto:service@example.com"},
        {C("Label8"), "mailto:info@example.com"},
    };
    for (const auto& [label, target] : cases) {
        // Emptied for each label, so the comparison also shows that one click opens exactly one
        // target.
        opened.clear();
        Click(label);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(target)});
    }
    opened.clear();
    Click(C("Label5"), Qt::RightButton);
    Click(C("Label1"));
    EXPECT_TRUE(opened.isEmpty()) << "only a left click on an address opens anything";
}

}  // namespace
