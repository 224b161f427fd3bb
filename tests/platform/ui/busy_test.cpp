// The busy cursor over a stretch of work.
#include "platform/ui/busy.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

namespace {

// Guards nest on Qt's stack of override cursors: each one adds a wait cursor and takes it off when
// destroyed, and Busy looks at the top.
bool Busy() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

TEST(BusyCursor, ShowsTheHourglassWhileItLivesAndClearsItAlsoOnAnException) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor busy;
        EXPECT_TRUE(Busy());
        {
            ui::BusyCursor inner;
            EXPECT_TRUE(Busy());
        }
        EXPECT_TRUE(Busy()) << "an inner guard leaves the outer one's cursor";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Unwinding destroys the guard before EXPECT_THROW catches the exception, so the cursor must
    // already be gone afterwards.
    EXPECT_THROW(
        {
            ui::BusyCursor busy;
            throw std::runtime_error("rebuild failed");
        },
        std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
