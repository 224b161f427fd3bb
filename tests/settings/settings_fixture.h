// Test support of the system settings window: every form created, the window opened as the
// toolbar opens it, its dialogs run through the modal script, and the board read back.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "core/board.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/ui/number.h"
#include "settings/launch.h"
#include "settings/xtsz.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class SettingsFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }

    // The window on a page; its own modal show returns at once, leaving it loaded.
    void OpenSettings(SettingsPage page = SettingsPage::Basic) {
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        OpenSystemSettings(page);
    }
    // Clicks a button of the window (or of a form given) that opens a dialog, and runs the
    // steps inside the dialog; returns the dialog's result.
    int InDialog(const char* button, const std::function<void()>& steps, QWidget* form = nullptr) {
        int result = -1;
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            steps();
            result = d->result();
            return result;
        });
        Press(button, form);
        return result;
    }
    void Press(const char* button, QWidget* form = nullptr) {
        Child<QPushButton>(form ? form : xtszForm, QString::fromLatin1(button))->click();
    }
    QLineEdit* Edit(QWidget* form, const char* name) {
        return Child<QLineEdit>(form, QString::fromLatin1(name));
    }
    QCheckBox* Box(QWidget* form, const char* name) {
        return Child<QCheckBox>(form, QString::fromLatin1(name));
    }
    QComboBox* Combo(QWidget* form, const char* name) {
        return Child<QComboBox>(form, QString::fromLatin1(name));
    }
    ui::CurrencyEdit* Money(QWidget* form, const char* name) {
        return Child<ui::CurrencyEdit>(form, QString::fromLatin1(name));
    }

    int Count(const QString& table, const QString& where = {}) {
        QString sql = QStringLiteral("select count(*) from [%1]").arg(table);
        if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
        return Scalar(sql).toInt();
    }
    // One column of a table, every row in table order.
    QStringList Texts(const QString& sql) { return db::ReadTexts(Db(), sql); }
    // The visible rows of a dataset in one column.
    static QStringList Column(db::Dataset& ds, const QString& field) {
        QStringList out;
        const int c = ds.FieldIndex(field);
        for (int row = 0; row < ds.RecordCount(); ++row) out << db::AsString(ds.ValueAt(row, c));
        return out;
    }
    // Makes the row whose field holds the value the dataset's current row.
    static void Select(db::Dataset& ds, const QString& field, const QString& value) {
        ASSERT_TRUE(ds.Locate(field, value)) << value.toStdString();
    }

    // The board: page captions in order, and the tile captions of one page.
    static QStringList Pages() {
        QStringList out;
        for (int i = 0; i < mainForm->PageControl1->count(); ++i)
            out << mainForm->PageControl1->tabText(i);
        return out;
    }
    static QStringList Tiles(const QString& caption) {
        for (BoardView* view : BoardViews()) {
            QTabWidget* pages = mainForm->PageControl1;
            if (pages->tabText(pages->indexOf(view)) != caption) continue;
            QStringList out;
            for (int i = 0; i < view->count(); ++i) out << view->item(i)->text();
            return out;
        }
        return {QStringLiteral("<no page>")};
    }
    // The five counters: all, "占用", "可供", "预订", "停用".
    static QStringList Counters() {
        return {mainForm->Label22->text(), mainForm->Label23->text(), mainForm->Label24->text(),
                mainForm->Label25->text(), mainForm->Label26->text()};
    }

    void AddRoomType(const QString& name, const QString& nature, const QString& billing = {}) {
        seed::RoomType(name).Nature(nature).Billing(billing).Insert(Db());
    }
    void AddTag(const QString& number, const QString& name, const QString& nature,
                const QString& state = QStringLiteral("可供")) {
        seed::Tag(number).Type(name).Nature(nature).State(state).Insert(Db());
    }
};

}  // namespace testsupport
