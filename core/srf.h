// Input method: the dialog that picks the input method for the text fields where names and
// notes are typed, and the start-up step that gives those fields the chosen one.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Ui {
class TsrfForm;
}

class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);
    ~TsrfForm() override;

    void BitBtn1Click();  // "确定": stores the choice for the next start
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TsrfForm> ui;
};

extern TsrfForm* srfForm;

// The text fields that take the configured input method: form class and field names.
struct InputMethodFields {
    const char* formClass;
    QStringList fields;
};
const std::vector<InputMethodFields>& InputMethodFieldTable();

// Gives the input method to exactly the fields of the table on the forms that exist (and
// touches nothing else). An empty name keeps the desktop's own behaviour.
void ApplyInputMethod(const QString& name);
