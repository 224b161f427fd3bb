// Scenes of the platform's own windows: the question box with Qt's texts in Chinese.
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/askbox.h"
#include "platform/ui/translation.h"
#include "screens.h"

namespace {

// question.png.
TEST(QtTranslation, QuestionBox) {
    ASSERT_TRUE(ui::LoadQtTranslations());
    testsupport::AskAndCheck([&](QMessageBox* box) {
        QTest::qWait(200);
        EXPECT_TRUE(box->grab().save(screens::File("question"), "PNG"));
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace
